// How a file operation ended, shared by the file layer and the format readers.
//
// One convention for every failure the window and the tool report: a system
// call's error number, a refusal of our own (a device where a file must be, a
// file too large), or content that is not what its format allows. Content
// problems carry their own text, "line N: reason", so the caller shows it as
// it shows the system's texts.
#pragma once

#include <string>

namespace vetrolia {

enum class FileProblem {
    None,
    System,         // a system call failed; code holds its errno
    NotRegularFile, // a device, FIFO, socket... where only a regular file will do
    UnsafeLink,     // a link the protected-symlinks rule would not follow
    TooLarge,       // more bytes than the caller reads whole
    Malformed,      // content its format does not allow; detail says where and why
};

struct IoResult {
    FileProblem problem = FileProblem::None;
    int code = 0;       // errno when problem is System
    std::string detail; // "line N: reason" when problem is Malformed

    static IoResult systemError(int code) { return {FileProblem::System, code, {}}; }
    static IoResult malformed(std::string detail) { return {FileProblem::Malformed, 0, std::move(detail)}; }

    bool ok() const { return problem == FileProblem::None; }
    // The file is not there at all (as opposed to there but unusable).
    bool missing() const;
    // Why it failed, in English: the system's text or ours.
    std::string reason() const;
};

} // namespace vetrolia
