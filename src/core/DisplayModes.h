// The four display modes. The mode commands keep at most one flag set; the
// generation step still honours several at once, in a fixed order.
#pragma once

namespace vetrolia {

struct DisplayModes {
    bool ColorMode = false;
    bool BinMode = false;
    bool ChessMode = false;
    bool SmileMode = false;

    bool writesTexts() const { return BinMode || ChessMode || SmileMode; }
};

// Clears every display-mode flag.
inline void MindenClick_False(DisplayModes &modes) { modes = DisplayModes{}; }

} // namespace vetrolia
