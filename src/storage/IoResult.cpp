#include "storage/IoResult.h"

#include <cerrno>
#include <cstring>

namespace vetrolia {

bool IoResult::missing() const { return problem == FileProblem::System && code == ENOENT; }

std::string IoResult::reason() const
{
    switch (problem) {
    case FileProblem::None:
        return {};
    case FileProblem::System:
        return std::strerror(code);
    case FileProblem::NotRegularFile:
        return "not a regular file";
    case FileProblem::UnsafeLink:
        return "a symbolic link in a shared sticky folder, owned by another user; not followed";
    case FileProblem::TooLarge:
        return "too large";
    case FileProblem::Malformed:
        return detail;
    }
    return {};
}

} // namespace vetrolia
