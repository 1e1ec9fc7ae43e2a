// Between the window's file names and the file layer.
//
// Qt holds file names as QString and decodes them from the file system as
// UTF-8; a name whose bytes are not UTF-8 comes out with U+FFFD in place of
// the bytes it could not decode, and encoding it back gives another name. The
// file layer works on the bytes, so the window finds the bytes of such a name
// again by looking the undecodable parts up in their folders.
#pragma once

#include "storage/FileIO.h"

#include <QString>

#include <cstdint>
#include <string>

namespace vetrolia {

// The bytes that name the file on disk. A part with U+FFFD stands for the one
// entry of its folder that decodes to it; when none or several do, the
// encoded text is returned and the system reports the name as missing.
std::string nativeFileName(const QString &name);

// Whether the name leads to anything at all, through links.
bool fileExists(const QString &name);

// A size limit in the largest unit that divides it: "16 MiB", "64 KiB", "100 bájt".
QString sizeText(std::uint64_t bytes);

// The reason of a failed read or write, for a message to the user: in
// Hungarian, as ProblemTexts.h words it.
QString fileProblemText(const vetrolia::IoResult &result);

} // namespace vetrolia
