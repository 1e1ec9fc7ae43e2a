/*
 * Answers mode, flag and settings-number lookups from DisplayModeTable, whose rows must stay in
 * enum order because displayModeInfo indexes it by the mode's value.
 */
#include "core/DisplayModes.h"

namespace vetrolia {

const DisplayModeInfo &displayModeInfo(DisplayMode mode) { return DisplayModeTable[static_cast<int>(mode)]; }

std::optional<DisplayMode> activeDisplayMode(const DisplayModes &modes)
{
    for (const DisplayModeInfo &info : DisplayModeTable)
        if (modes.*info.flag)
            return info.mode;
    return std::nullopt;
}

std::optional<DisplayMode> displayModeFromSettings(int number)
{
    for (const DisplayModeInfo &info : DisplayModeTable)
        if (info.settingsNumber == number)
            return info.mode;
    return std::nullopt;
}

void setDisplayMode(DisplayModes &modes, DisplayMode mode)
{
    // Without this, a flag left on earlier in the table would win in activeDisplayMode.
    MindenClick_False(modes);
    modes.*displayModeInfo(mode).flag = true;
}

} // namespace vetrolia
