/*
 * Builds the main window's actions, menu entries and toolbar buttons from one constant table, and
 * later finds them again by name. buildCommands goes through the rows once: it makes the action
 * first, then the menu entry and the button that lead to it, and last puts the display-mode
 * actions in a group. Object names are the link between the steps: retranslateCommands and
 * shareCommands look up by name what buildCommands made, so both need it to have run. Texts are
 * translated at the moment they are set, so a change of language needs retranslateCommands.
 */
#include "app/CommandTable.h"

#include "app/TMainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>

namespace vetrolia {

namespace {

using F = TMainForm;
constexpr QKeyCombination ctrl(Qt::Key key) { return Qt::CTRL | key; }

// Rows in menu order; the menus appear in the order of their first row.
constexpr Command Commands[] = {
    // name, text, shortcut, handler, menu, menu text, separator, button, button text, hint, x
    {"ActionOpen", "Open", ctrl(Qt::Key_O), &F::ActionOpenExecute, QT_TRANSLATE_NOOP("CommandTable", "&Fájl"),
     QT_TRANSLATE_NOOP("CommandTable", "Megnyitás"), false, "LoadSpeedButton", "📤",
     QT_TRANSLATE_NOOP("CommandTable", "Beolvasás"), 990},
    {"ActionReload", "Reload", ctrl(Qt::Key_R), &F::ActionReloadExecute, QT_TRANSLATE_NOOP("CommandTable", "&Fájl"),
     QT_TRANSLATE_NOOP("CommandTable", "Újrabetölt"), false, "ReloadSpeedButton", "🔄",
     QT_TRANSLATE_NOOP("CommandTable", "Újrabeolvas"), 1030, &F::ReloadSpeedButtonClick},
    {"SaveAction", "Save", ctrl(Qt::Key_S), &F::SaveActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Fájl"),
     QT_TRANSLATE_NOOP("CommandTable", "Mentés"), false, "SpeedButton1", "📥",
     QT_TRANSLATE_NOOP("CommandTable", "Mentés"), 950},
    {"ExportAction", "Export", Qt::CTRL | Qt::SHIFT | Qt::Key_S, &F::ExportActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Fájl"), QT_TRANSLATE_NOOP("CommandTable", "Exportálás…")},
    {"PictureAction", "Picture", ctrl(Qt::Key_I), &F::PictureActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Fájl"),
     QT_TRANSLATE_NOOP("CommandTable", "Kép mentése…")},
    {"AnimationAction", "Animation", Qt::CTRL | Qt::SHIFT | Qt::Key_I, &F::AnimationActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Fájl"), QT_TRANSLATE_NOOP("CommandTable", "Animáció mentése…")},
    {"CopyAction", "Copy", ctrl(Qt::Key_C), &F::CopyActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Fájl"),
     QT_TRANSLATE_NOOP("CommandTable", "Másolás"), true},
    {"PasteAction", "Paste", ctrl(Qt::Key_V), &F::PasteActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Fájl"),
     QT_TRANSLATE_NOOP("CommandTable", "Beillesztés")},
    {"ExitAction", "Exit", Qt::ALT | Qt::Key_F4, &F::ExitActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Fájl"),
     QT_TRANSLATE_NOOP("CommandTable", "Kiépés"), true},

    {"StartStopAction", "Start/Stop", QKeyCombination(Qt::Key_F3), &F::StartStopActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), nullptr, false, "StartSpeedButton", "🕛",
     QT_TRANSLATE_NOOP("CommandTable", "Start/Stop"), 750, &F::StartSpeedButtonClick},
    {"StepAction", "Step", QKeyCombination(Qt::Key_Space), &F::StepActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Léptetés")},
    {"PopulationAction", "Population", QKeyCombination(Qt::Key_F2), &F::PopulationActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Népesség")},
    {"ZoomActionPlus", "Zoom+", QKeyCombination(Qt::Key_F4), &F::ZoomActionPlusExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Nagyítás")},
    {"Zoom_Action_minus", "Zoom-", QKeyCombination(Qt::Key_F5), &F::Zoom_Action_minusExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Kicsinyítés")},
    {"ClearAction", "Clear", QKeyCombination(Qt::Key_F12), &F::ClearActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Cellák törlése"), true,
     "ClearSpeedButton", "❎", QT_TRANSLATE_NOOP("CommandTable", "Cellák törlése"), 1070},
    {"ActionBordersStilusValto", "FULL Screen", QKeyCombination(Qt::Key_F1), &F::ActionBordersStilusValtoExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Teljes képernyő")},
    {"ActionClickEnable", "Click Enabled", QKeyCombination(Qt::Key_E), &F::ActionClickEnableExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Egérkattintás cellába enged"),
     false, "EnabledSpeedButton", "👆", QT_TRANSLATE_NOOP("CommandTable", "Kattintási engedély"), 1110},
    {"UndoAction", "Undo", ctrl(Qt::Key_Z), &F::UndoActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Nézet"),
     QT_TRANSLATE_NOOP("CommandTable", "Visszavonás")},
    {"BackAction", "Back", QKeyCombination(Qt::Key_Backspace), &F::BackActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Nézet"), QT_TRANSLATE_NOOP("CommandTable", "Vissza egy lépést"), true},
    {"ForwardAction", "Forward", ctrl(Qt::Key_Y), &F::ForwardActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Nézet"),
     QT_TRANSLATE_NOOP("CommandTable", "Előre egy lépést")},
    {.name = "StopOnRepeatAction",
     .text = "Stop on repeat",
     .shortcut = ctrl(Qt::Key_M),
     .handler = &F::StopOnRepeatActionExecute,
     .menu = QT_TRANSLATE_NOOP("CommandTable", "&Nézet"),
     .menuText = QT_TRANSLATE_NOOP("CommandTable", "Megállás ismétlődéskor"),
     .checkMark = true},
    {.name = "WrapAction",
     .text = "Wrap around",
     .shortcut = ctrl(Qt::Key_T),
     .handler = &F::WrapActionExecute,
     .menu = QT_TRANSLATE_NOOP("CommandTable", "&Nézet"),
     .menuText = QT_TRANSLATE_NOOP("CommandTable", "Körbeérő szélek"),
     .checkMark = true},
    {.name = "NeighboursAction",
     .text = "Neighbour counts",
     .shortcut = QKeyCombination(Qt::Key_N),
     .handler = &F::NeighboursActionExecute,
     .menu = QT_TRANSLATE_NOOP("CommandTable", "&Nézet"),
     .menuText = QT_TRANSLATE_NOOP("CommandTable", "Szomszédszámok"),
     .separatorBefore = true,
     .checkMark = true},
    {.name = "NextGenerationAction",
     .text = "Next generation",
     .shortcut = QKeyCombination(Qt::Key_K),
     .handler = &F::NextGenerationActionExecute,
     .menu = QT_TRANSLATE_NOOP("CommandTable", "&Nézet"),
     .menuText = QT_TRANSLATE_NOOP("CommandTable", "Következő generáció"),
     .checkMark = true},

    {"SetAction", "Config", ctrl(Qt::Key_G), &F::SetActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Beállítások"),
     QT_TRANSLATE_NOOP("CommandTable", "Beállít")},

    {"GosperAction", "Gosper Glider Gun", QKeyCombination(Qt::Key_F8), &F::GosperActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"), QT_TRANSLATE_NOOP("CommandTable", "Vízszintes fegyver")},
    {"CovidaAction", "Random", QKeyCombination(Qt::Key_F9), &F::CovidaActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"), QT_TRANSLATE_NOOP("CommandTable", "Véletlen")},
    {"FullAction", "Full Shapes", QKeyCombination(Qt::Key_F10), &F::FullActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"), QT_TRANSLATE_NOOP("CommandTable", "Összes cella")},
    {"VerticlaGuns", "Vertical Gun", QKeyCombination(Qt::Key_F11), &F::VerticlaGunsExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"), QT_TRANSLATE_NOOP("CommandTable", "Függőleges fegyver")},
    {"ActionSmile", "Smile", ctrl(Qt::Key_F), &F::ActionSmileExecute, QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"),
     QT_TRANSLATE_NOOP("CommandTable", "Emoji"), false, "SmileSpeedButton", "☺ ☹",
     QT_TRANSLATE_NOOP("CommandTable", "Emoji"), 910},
    {"BinAction", "Bin", ctrl(Qt::Key_B), &F::BinActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"),
     QT_TRANSLATE_NOOP("CommandTable", "Számok"), false, "BinSpeedButton", "10101",
     QT_TRANSLATE_NOOP("CommandTable", "Számok"), 830, &F::BinSpeedButtonClick},
    {"ColorAction", "Colors", ctrl(Qt::Key_A), &F::ColorActionExecute, QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"),
     QT_TRANSLATE_NOOP("CommandTable", "Színes négyzetek"), false, "ColorsSpeedButton", "🌈",
     QT_TRANSLATE_NOOP("CommandTable", "Színes cellák"), 790, &F::ColorsSpeedButtonClick},
    {"ActionChess", "Chess", ctrl(Qt::Key_E), &F::ActionChessExecute, QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"),
     QT_TRANSLATE_NOOP("CommandTable", "Sakk"), false, "ChessSpeedButton", "♔ ♕",
     QT_TRANSLATE_NOOP("CommandTable", "Sakk figurák"), 870},
    {"TurnAction", "Turn", QKeyCombination(Qt::Key_R), &F::TurnActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"), QT_TRANSLATE_NOOP("CommandTable", "Forgatás"), true},
    {"MirrorAction", "Mirror", QKeyCombination(Qt::Key_T), &F::MirrorActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Alakzatok"), QT_TRANSLATE_NOOP("CommandTable", "Tükrözés")},

    {"indexAction", "Help", QKeyCombination(Qt::Key_F6), &F::indexActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Segítség"), QT_TRANSLATE_NOOP("CommandTable", "Index")},
    {"AboutAction", "About", QKeyCombination(Qt::Key_F7), &F::AboutActionExecute,
     QT_TRANSLATE_NOOP("CommandTable", "&Segítség"), QT_TRANSLATE_NOOP("CommandTable", "Névjegy")},
};

// In the order of DisplayMode.
constexpr const char *DisplayModeActions[] = {"ColorAction", "BinAction", "ActionChess", "ActionSmile"};

// Makes the action of one row as a child of the window, which therefore owns it. The text is used
// as it stands in the table, untranslated. The handler takes no argument, so the checked state
// that triggered carries is dropped; a handler that needs it has to ask the action.
QAction *makeAction(TMainForm &window, const Command &command)
{
    auto *action = new QAction(QString::fromUtf8(command.text), &window);
    action->setObjectName(command.name);
    action->setShortcut(QKeySequence(command.shortcut));
    action->setShortcutContext(Qt::WindowShortcut);
    // False for the display-mode rows too; buildCommands makes those checkable afterwards.
    action->setCheckable(command.checkMark);
    QObject::connect(action, &QAction::triggered, &window, command.handler);
    window.addAction(action); // shortcuts work with the menu bar hidden too
    return action;
}

// The table's texts are Hungarian; the program's translation gives them in
// the language in use.
QString translated(const char *text) { return QCoreApplication::translate("CommandTable", text); }

// Menus are known by their untranslated title, which stays the same in every language.
constexpr const char *MenuTitleProperty = "vetroliaMenuTitle";

// Joins the label and the shortcut with a tab, which makes a Qt menu show what follows it in the
// shortcut column. PasteAction gives "Beillesztés", a tab and Ctrl+V; StartStopAction has no menu
// text, so the action's own "Start/Stop" is used, followed by F3. The entry gets no real shortcut:
// the same key on two actions of a window would be ambiguous to Qt, and neither would be
// triggered.
QString menuEntryText(const Command &command, const QAction &target)
{
    QString label = command.menuText ? translated(command.menuText) : target.text();
    if (!target.shortcut().isEmpty())
        label += QLatin1Char('\t') + target.shortcut().toString(QKeySequence::NativeText);
    return label;
}

// Compares the title kept as a property, by content, not the title on show. A search by the shown
// title would fail once the menus have been translated. Returns null when no row has created the
// menu yet.
QMenu *findMenu(const QMenuBar &menuBar, const char *title)
{
    for (QAction *existing : menuBar.actions())
        if (existing->menu() && existing->property(MenuTitleProperty).toByteArray() == title)
            return existing->menu();
    return nullptr;
}

// A menu entry shows its own text and runs its action; the shortcut is shown
// beside it but stays with the action.
void addMenuEntry(QMenuBar &menuBar, const Command &command, QAction *target)
{
    // The first row that names a menu creates it; the later ones find it here. Rows of one menu
    // must therefore spell the title alike, "&" included, or a second menu appears.
    QMenu *menu = findMenu(menuBar, command.menu);
    if (!menu) {
        menu = menuBar.addMenu(translated(command.menu));
        menu->menuAction()->setProperty(MenuTitleProperty, QByteArray(command.menu));
    }
    if (command.separatorBefore)
        menu->addSeparator();
    QAction *item = menu->addAction(menuEntryText(command, *target));
    // WrapAction's entry becomes "WrapActionItem". retranslateCommands searches for this name, so
    // the suffix must be the same in both places.
    item->setObjectName(target->objectName() + QStringLiteral("Item"));
    // An option's entry shows its check mark, whoever switches it.
    if (command.checkMark) {
        item->setCheckable(true);
        // toggled reports changes alone, so the state at this moment has to be copied by hand.
        item->setChecked(target->isChecked());
        // A click on the entry flips its own mark first and then triggers the action, which flips
        // too. The toggled signal then sets the mark the entry already has, so the two end up
        // equal and no loop starts.
        QObject::connect(target, &QAction::toggled, item, &QAction::setChecked);
    }
    QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
}

// Places one button on the strip by hand, without a layout. The click goes either to the row's own
// handler on the window or straight to the action, never to both, so a handler of its own has to
// run the action itself.
void addToolButton(TMainForm &window, QWidget &strip, const Command &command, QAction *target)
{
    auto *button = new QToolButton(&strip);
    button->setObjectName(command.button);
    button->setText(QString::fromUtf8(command.buttonText));
    button->setToolTip(translated(command.hint));
    // The buttons are 40 wide and the table's positions 40 apart, from 750 to 1110, so they stand
    // side by side without gaps. A new button at the right end would go to 1150; one in between
    // means moving its neighbours.
    button->setGeometry(command.buttonX, 12, 40, 22);
    button->setAutoRaise(true);
    if (command.buttonHandler)
        QObject::connect(button, &QToolButton::clicked, &window, command.buttonHandler);
    else
        QObject::connect(button, &QToolButton::clicked, target, &QAction::trigger);
}

} // namespace

// The table is constant and lives as long as the program, so the span never dangles.
std::span<const Command> commandTable() { return Commands; }

// The mode's number is the index, without a range check: the modes must run from 0 to 3 in the
// order of the array. Reordering one means reordering the other.
const char *displayModeAction(DisplayMode mode) { return DisplayModeActions[static_cast<int>(mode)]; }

// Looks through the actions attached to the given window, so it also works for a window that got
// them from shareCommands. A disabled action does not count, which leaves its key to the control.
bool overridesCommand(const QWidget &window, const QKeyEvent &key)
{
    // Keys without Ctrl or Alt stay with the control, although some are commands: Backspace, for
    // example, steps the board back but must delete a digit in a spin box.
    if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The whole combination is compared: Ctrl+Z matches UndoAction, while Ctrl+Shift+Z matches no
    // row.
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction *> actions = window.actions();
    return std::any_of(actions.cbegin(), actions.cend(),
                       [&](const QAction *a) { return a->isEnabled() && a->shortcut() == pressed; });
}

// Meant to run once for a window: a second run would add every action, entry and button again
// under the same names. The order within a row matters, as the entry and the button are connected
// to the action and the entry takes its shortcut text from it.
void buildCommands(TMainForm &window, QMenuBar &menuBar, QWidget &toolBarStrip)
{
    auto *modes = new QActionGroup(&window);
    // Checking one mode unchecks the others. Triggering the mode that is already checked leaves it
    // checked but still runs its handler.
    modes->setExclusive(true);
    for (const Command &command : Commands) {
        QAction *action = makeAction(window, command);
        if (command.menu)
            addMenuEntry(menuBar, command, action);
        if (command.button)
            addToolButton(window, toolBarStrip, command, action);
        // Compares the characters, since equal literals need not share an address. A renamed mode
        // row that no longer matches DisplayModeActions would silently stay out of the group.
        for (const char *mode : DisplayModeActions)
            if (qstrcmp(mode, command.name) == 0) {
                // This comes after the menu entry was made, and these rows do not set checkMark,
                // so their entries show no mark. No mode is checked yet when the loop ends.
                action->setCheckable(true);
                modes->addAction(action);
            }
    }
}

// Sets the new texts on the existing objects instead of building them anew, so connections, check
// marks and positions stay as they are. The new translation must be installed before the call.
// Button captions are symbols or digits and are left alone; their hints are what changes.
void retranslateCommands(TMainForm &window, QMenuBar &menuBar, QWidget &toolBarStrip)
{
    for (const Command &command : Commands) {
        const QAction *action = window.action(QString::fromUtf8(command.name));
        if (command.menu) {
            // Found by the untranslated title, whatever language the menu shows now. The result is
            // used unchecked, which relies on buildCommands having made the menu on this same bar.
            QMenu *menu = findMenu(menuBar, command.menu);
            // Runs again for each row of the menu with the same text, which changes nothing after
            // the first time.
            menu->setTitle(translated(command.menu));
            // The whole label is rebuilt, because setting the translated text alone would lose the
            // tab and the shortcut behind it.
            if (auto *item = menu->findChild<QAction *>(action->objectName() + QStringLiteral("Item")))
                item->setText(menuEntryText(command, *action));
        }
        if (command.button)
            if (auto *button = toolBarStrip.findChild<QToolButton *>(QLatin1String(command.button)))
                button->setToolTip(translated(command.hint));
    }
}

// The other window gets the same action objects, not copies: they still belong to the main window
// and run its handlers, and their enabled and checked states are shared. Adding an action to a
// widget does not hand over ownership.
void shareCommands(const TMainForm &window, QWidget &other)
{
    for (const Command &command : Commands)
        if (qstrcmp(command.name, "ExitAction") != 0)
            other.addAction(window.action(QString::fromUtf8(command.name)));
}

} // namespace vetrolia
