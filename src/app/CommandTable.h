// The window's commands, one row each: the action's object name, text and
// shortcut, the handler it runs, its menu entry and its toolbar button.
//
// The actions are built from the table and belong to the window, so their
// shortcuts work while the menu bar is hidden; menu entries and toolbar
// buttons run their action. A button with a click handler of its own on
// TMainForm (StartSpeedButtonClick, ...) runs that handler, which runs the
// action. A new command is one new row here and one handler on TMainForm.
#pragma once

#include "core/DisplayModes.h"

#include <QKeySequence>

#include <span>

class QAction;
class QActionGroup;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace vetrolia {

class TMainForm;

struct Command {
    const char *name; // the action's object name
    const char *text;
    QKeyCombination shortcut;
    void (TMainForm::*handler)();
    // The menu's and the toolbar's texts are Hungarian, translated as they are shown.
    const char *menu = nullptr;     // the menu's title, "&" before its Alt key; null: no menu entry
    const char *menuText = nullptr; // the entry's text; null: the action's text
    bool separatorBefore = false;
    const char *button = nullptr; // the toolbar button's object name; null: no button
    const char *buttonText = nullptr;
    const char *hint = nullptr; // the button's tool tip
    int buttonX = 0;            // the button's place on the toolbar strip
    void (TMainForm::*buttonHandler)() = nullptr; // the button's own click handler; null: it runs the action
    bool checkMark = false; // an option: the action and its menu entry are checked while it is on
};

std::span<const Command> commandTable();

// The object name of the action that switches to a display mode.
const char *displayModeAction(DisplayMode mode);

// Whether a key pressed in a control that edits text (a spin box) is a
// window command with Ctrl or Alt, which the window must get first.
bool overridesCommand(const QWidget &window, const QKeyEvent &key);

// Builds the actions on the window, their menu entries on the bar and their
// buttons on the toolbar strip. The four display-mode actions form one
// exclusive group.
void buildCommands(TMainForm &window, QMenuBar &menuBar, QWidget &toolBarStrip);

// Gives the menus, their entries and the buttons' hints the texts of the
// language in use (after buildCommands). The actions keep their English names.
void retranslateCommands(TMainForm &window, QMenuBar &menuBar, QWidget &toolBarStrip);

// Lends the window's actions to another window of the program (after
// buildCommands), so that their shortcuts work while that one is active too.
// Exit stays behind: Alt+F4 in another window means closing that window.
void shareCommands(const TMainForm &window, QWidget &other);

} // namespace vetrolia
