// File access for board and settings files, on top of Qt Core.
//
// Whole-file writes go through QSaveFile: the new content is written beside
// the target and renamed over it only when complete, so a failed write (no
// permission, full disk) leaves any existing file as it was.
#pragma once

#include "Board.h"

#include <optional>
#include <string>
#include <string_view>

namespace vetrolia {

struct IoResult {
    bool ok = true;
    std::string error; // why it failed, for a message to the user
};

// Reads a board file for a board of the given size; nullopt when the file
// cannot be opened or read (a folder counts as unreadable).
std::optional<FOMATRIX> readBoardFile(const std::string &path, BoardSize size);

// Reads a small text file whole (at most maxBytes); nullopt when unreadable.
std::optional<std::string> readTextFile(const std::string &path, std::size_t maxBytes = 1 << 20);

// Replaces the file's content atomically.
IoResult writeFileAtomically(const std::string &path, std::string_view content);

} // namespace vetrolia
