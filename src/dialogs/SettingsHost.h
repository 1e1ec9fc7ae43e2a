// What the settings dialog needs from the main window, so the dialog does
// not depend on the window class above it.
#pragma once

#include "core/Language.h"
#include "core/Rule.h"

#include <array>
#include <cstdint>

namespace vetrolia {

class TSetForm;

class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // The main window's seven colours, which the dialog edits in place:
    // 0..5 cell colours, 6 the text colour.
    virtual std::array<std::uint32_t, 7> &colours() = 0;
    // Sets the board grid's text colour.
    virtual void setBoardTextColour(std::uint32_t argb) = 0;
    virtual void repaintBoard() = 0;
    // Gives the main window the style book of that number (0..8) and keeps
    // the number for the settings file.
    virtual void chooseStyleBook(int number) = 0;
    // The rule the board runs by, and a new one from now on.
    virtual LifeRule rule() const = 0;
    virtual void chooseRule(const LifeRule &rule) = 0;
    // The language of the program's texts, and another one from now on.
    virtual Language programLanguage() const = 0;
    virtual void chooseLanguage(Language language) = 0;
    // Start-up hand-over of the stored style and colours to the dialog.
    virtual void Indulaskori_beallitasok(TSetForm &dialog) = 0;
    // The board's cell-height change handler; it also starts the simulation.
    virtual void RowHeightSpinBoxChange() = 0;
};

} // namespace vetrolia
