/*
 * Hands the command line, minus the program name, to runCli and returns its status.
 */
#include "cli/Cli.h"
#include "storage/FileIO.h"

#include <iostream>

int main(int argc, char *argv[])
{
    std::ios::sync_with_stdio(false);
    vetrolia::reportFailedWritesAsErrors();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vetrolia::runCli(args, std::cout, std::cerr);
}
