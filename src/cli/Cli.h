// vetrolia-cli: the headless companion that runs the program's engine on
// board files, for scripts, experiments and tests.
//
// Options are checked first and applied afterwards in the order given, so a
// mistake anywhere on the command line is reported before anything is loaded,
// computed or written.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vetrolia {

// Exit statuses.
inline constexpr int CliOk = 0;
inline constexpr int CliFileError = 1;
inline constexpr int CliUsageError = 2;
inline constexpr int CliNoRepeat = 3; // --until-stable found no repeat within --max-steps

// Runs the tool on args (without the program name). The board goes to out when
// it is not saved to a file; errors, --population lines and what
// --until-stable finds go to err.
int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace vetrolia
