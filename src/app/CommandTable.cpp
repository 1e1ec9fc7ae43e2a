#include "app/CommandTable.h"

#include "app/TMainForm.h"

#include <QAction>
#include <QActionGroup>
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
    {"ActionOpen", "Open", ctrl(Qt::Key_O), &F::ActionOpenExecute, "&Fájl", "Megnyitás", false,
     "LoadSpeedButton", "📤", "Beolvasás", 990},
    {"ActionReload", "Reload", ctrl(Qt::Key_R), &F::ActionReloadExecute, "&Fájl", "Újrabetölt", false,
     "ReloadSpeedButton", "🔄", "Újrabeolvas", 1030, &F::ReloadSpeedButtonClick},
    {"SaveAction", "Save", ctrl(Qt::Key_S), &F::SaveActionExecute, "&Fájl", "Mentés", false, "SpeedButton1", "📥",
     "Mentés", 950},
    {"ExportAction", "Export", Qt::CTRL | Qt::SHIFT | Qt::Key_S, &F::ExportActionExecute, "&Fájl", "Exportálás…"},
    {"PictureAction", "Picture", ctrl(Qt::Key_I), &F::PictureActionExecute, "&Fájl", "Kép mentése…"},
    {"AnimationAction", "Animation", Qt::CTRL | Qt::SHIFT | Qt::Key_I, &F::AnimationActionExecute, "&Fájl",
     "Animáció mentése…"},
    {"CopyAction", "Copy", ctrl(Qt::Key_C), &F::CopyActionExecute, "&Fájl", "Másolás", true},
    {"PasteAction", "Paste", ctrl(Qt::Key_V), &F::PasteActionExecute, "&Fájl", "Beillesztés"},
    {"ExitAction", "Exit", Qt::ALT | Qt::Key_F4, &F::ExitActionExecute, "&Fájl", "Kiépés", true},

    {"StartStopAction", "Start/Stop", QKeyCombination(Qt::Key_F3), &F::StartStopActionExecute, "&Nézet", nullptr,
     false, "StartSpeedButton", "🕛", "Start/Stop", 750, &F::StartSpeedButtonClick},
    {"StepAction", "Step", QKeyCombination(Qt::Key_Space), &F::StepActionExecute, "&Nézet", "Léptetés"},
    {"PopulationAction", "Population", QKeyCombination(Qt::Key_F2), &F::PopulationActionExecute, "&Nézet",
     "Népesség"},
    {"ZoomActionPlus", "Zoom+", QKeyCombination(Qt::Key_F4), &F::ZoomActionPlusExecute, "&Nézet", "Nagyítás"},
    {"Zoom_Action_minus", "Zoom-", QKeyCombination(Qt::Key_F5), &F::Zoom_Action_minusExecute, "&Nézet",
     "Kicsinyítés"},
    {"ClearAction", "Clear", QKeyCombination(Qt::Key_F12), &F::ClearActionExecute, "&Nézet", "Cellák törlése", true,
     "ClearSpeedButton", "❎", "Cellák törlése", 1070},
    {"ActionBordersStilusValto", "FULL Screen", QKeyCombination(Qt::Key_F1), &F::ActionBordersStilusValtoExecute,
     "&Nézet", "Teljes képernyő"},
    {"ActionClickEnable", "Click Enabled", QKeyCombination(Qt::Key_E), &F::ActionClickEnableExecute, "&Nézet",
     "Egérkattintás cellába enged", false, "EnabledSpeedButton", "👆", "Kattintási engedély", 1110},
    {"UndoAction", "Undo", ctrl(Qt::Key_Z), &F::UndoActionExecute, "&Nézet", "Visszavonás"},
    {"BackAction", "Back", QKeyCombination(Qt::Key_Backspace), &F::BackActionExecute, "&Nézet", "Vissza egy lépést",
     true},
    {"ForwardAction", "Forward", ctrl(Qt::Key_Y), &F::ForwardActionExecute, "&Nézet", "Előre egy lépést"},
    {.name = "StopOnRepeatAction", .text = "Stop on repeat", .shortcut = ctrl(Qt::Key_M),
     .handler = &F::StopOnRepeatActionExecute, .menu = "&Nézet", .menuText = "Megállás ismétlődéskor",
     .checkMark = true},
    {.name = "WrapAction", .text = "Wrap around", .shortcut = ctrl(Qt::Key_T), .handler = &F::WrapActionExecute,
     .menu = "&Nézet", .menuText = "Körbeérő szélek", .checkMark = true},
    {.name = "NeighboursAction", .text = "Neighbour counts", .shortcut = QKeyCombination(Qt::Key_N),
     .handler = &F::NeighboursActionExecute, .menu = "&Nézet", .menuText = "Szomszédszámok", .separatorBefore = true,
     .checkMark = true},
    {.name = "NextGenerationAction", .text = "Next generation", .shortcut = QKeyCombination(Qt::Key_K),
     .handler = &F::NextGenerationActionExecute, .menu = "&Nézet", .menuText = "Következő generáció",
     .checkMark = true},

    {"SetAction", "Config", ctrl(Qt::Key_G), &F::SetActionExecute, "&Beállítások", "Beállít"},

    {"GosperAction", "Gosper Glider Gun", QKeyCombination(Qt::Key_F8), &F::GosperActionExecute, "&Alakzatok",
     "Vízszintes fegyver"},
    {"CovidaAction", "Random", QKeyCombination(Qt::Key_F9), &F::CovidaActionExecute, "&Alakzatok", "Véletlen"},
    {"FullAction", "Full Shapes", QKeyCombination(Qt::Key_F10), &F::FullActionExecute, "&Alakzatok",
     "Összes cella"},
    {"VerticlaGuns", "Vertical Gun", QKeyCombination(Qt::Key_F11), &F::VerticlaGunsExecute, "&Alakzatok",
     "Függőleges fegyver"},
    {"ActionSmile", "Smile", ctrl(Qt::Key_F), &F::ActionSmileExecute, "&Alakzatok", "Emoji", false,
     "SmileSpeedButton", "☺ ☹", "Emoji", 910},
    {"BinAction", "Bin", ctrl(Qt::Key_B), &F::BinActionExecute, "&Alakzatok", "Számok", false, "BinSpeedButton",
     "10101", "Számok", 830, &F::BinSpeedButtonClick},
    {"ColorAction", "Colors", ctrl(Qt::Key_A), &F::ColorActionExecute, "&Alakzatok", "Színes négyzetek", false,
     "ColorsSpeedButton", "🌈", "Színes cellák", 790, &F::ColorsSpeedButtonClick},
    {"ActionChess", "Chess", ctrl(Qt::Key_E), &F::ActionChessExecute, "&Alakzatok", "Sakk", false,
     "ChessSpeedButton", "♔ ♕", "Sakk figurák", 870},
    {"TurnAction", "Turn", QKeyCombination(Qt::Key_R), &F::TurnActionExecute, "&Alakzatok", "Forgatás", true},
    {"MirrorAction", "Mirror", QKeyCombination(Qt::Key_T), &F::MirrorActionExecute, "&Alakzatok", "Tükrözés"},

    {"indexAction", "Help", QKeyCombination(Qt::Key_F6), &F::indexActionExecute, "&Segítség", "Index"},
    {"AboutAction", "About", QKeyCombination(Qt::Key_F7), &F::AboutActionExecute, "&Segítség", "Névjegy"},
};

// In the order of DisplayMode.
constexpr const char *DisplayModeActions[] = {"ColorAction", "BinAction", "ActionChess", "ActionSmile"};

QAction *makeAction(TMainForm &window, const Command &command)
{
    auto *action = new QAction(QString::fromUtf8(command.text), &window);
    action->setObjectName(command.name);
    action->setShortcut(QKeySequence(command.shortcut));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(command.checkMark);
    QObject::connect(action, &QAction::triggered, &window, command.handler);
    window.addAction(action); // shortcuts work with the menu bar hidden too
    return action;
}

// A menu entry shows its own text and runs its action; the shortcut is shown
// beside it but stays with the action.
void addMenuEntry(QMenuBar &menuBar, const Command &command, QAction *target)
{
    const QString title = QString::fromUtf8(command.menu);
    QMenu *menu = nullptr;
    for (QAction *existing : menuBar.actions())
        if (existing->menu() && existing->text() == title)
            menu = existing->menu();
    if (!menu)
        menu = menuBar.addMenu(title);
    if (command.separatorBefore)
        menu->addSeparator();
    QString label = command.menuText ? QString::fromUtf8(command.menuText) : target->text();
    if (!target->shortcut().isEmpty())
        label += QLatin1Char('\t') + target->shortcut().toString(QKeySequence::NativeText);
    QAction *item = menu->addAction(label);
    item->setObjectName(target->objectName() + QStringLiteral("Item"));
    // An option's entry shows its check mark, whoever switches it.
    if (command.checkMark) {
        item->setCheckable(true);
        item->setChecked(target->isChecked());
        QObject::connect(target, &QAction::toggled, item, &QAction::setChecked);
    }
    QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
}

void addToolButton(TMainForm &window, QWidget &strip, const Command &command, QAction *target)
{
    auto *button = new QToolButton(&strip);
    button->setObjectName(command.button);
    button->setText(QString::fromUtf8(command.buttonText));
    button->setToolTip(QString::fromUtf8(command.hint));
    button->setGeometry(command.buttonX, 12, 40, 22);
    button->setAutoRaise(true);
    if (command.buttonHandler)
        QObject::connect(button, &QToolButton::clicked, &window, command.buttonHandler);
    else
        QObject::connect(button, &QToolButton::clicked, target, &QAction::trigger);
}

} // namespace

std::span<const Command> commandTable() { return Commands; }

const char *displayModeAction(DisplayMode mode) { return DisplayModeActions[static_cast<int>(mode)]; }

bool overridesCommand(const QWidget &window, const QKeyEvent &key)
{
    if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction *> actions = window.actions();
    return std::any_of(actions.cbegin(), actions.cend(),
                       [&](const QAction *a) { return a->isEnabled() && a->shortcut() == pressed; });
}

void buildCommands(TMainForm &window, QMenuBar &menuBar, QWidget &toolBarStrip)
{
    auto *modes = new QActionGroup(&window);
    modes->setExclusive(true);
    for (const Command &command : Commands) {
        QAction *action = makeAction(window, command);
        if (command.menu)
            addMenuEntry(menuBar, command, action);
        if (command.button)
            addToolButton(window, toolBarStrip, command, action);
        for (const char *mode : DisplayModeActions)
            if (qstrcmp(mode, command.name) == 0) {
                action->setCheckable(true);
                modes->addAction(action);
            }
    }
}

void shareCommands(const TMainForm &window, QWidget &other)
{
    for (const Command &command : Commands)
        if (qstrcmp(command.name, "ExitAction") != 0)
            other.addAction(window.action(QString::fromUtf8(command.name)));
}

} // namespace vetrolia
