// Files written from the window: boards, exports, population series.
//
// A regular file is replaced at once. A FIFO, a device or a pipe the program
// was started with takes its content only as fast as its reader reads, and a
// reader may never read; the window must not freeze meanwhile. Such a write
// goes on in steps whenever the other end takes more, while the event loop
// turns behind a modal progress dialog with "Mégse", and is given up when
// the other end has taken nothing for the stall limit. A write that did not
// finish is reported as such, with how much got through.
#pragma once

#include "storage/IoResult.h"

#include <QString>

#include <chrono>
#include <string>

class QWidget;

namespace vetrolia {

inline constexpr std::chrono::milliseconds StreamStallLimit{5000};

// Writes content under fileName; the dialog, if one is needed, belongs to parent.
IoResult writeFileFromWindow(QWidget *parent, const QString &fileName, std::string content,
                             std::chrono::milliseconds stallLimit = StreamStallLimit);

} // namespace vetrolia
