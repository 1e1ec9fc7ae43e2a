#include "app/WindowSettings.h"

#include "app/LocalFiles.h"
#include "app/PaletteFrame.h"
#include "app/TMainForm.h"
#include "dialogs/StyleBooks.h"
#include "storage/FileIO.h"
#include "view/BoardGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QThread>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace vetrolia {

namespace {

// Far beyond any settings file the program writes, small enough to hold in memory.
constexpr std::size_t SettingsFileSizeLimit = 64 << 20;

// Spin box values are whole numbers; the fields that hold them may be floats.
int rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

void reportProblem(const TMainForm &window, const QString &what, const QString &reason)
{
    std::cerr << qPrintable(QStringLiteral("Vetrolia: %1: %2: %3\n")
                                .arg(what, QDir::toNativeSeparators(window.IniFile), reason))
              << std::flush;
}

void applySettings(TMainForm &w, const Settings &s, const SettingsReadResult &read)
{
    w.ColCount = s.ColCount;
    w.ColCountSpinBox->setValue(s.ColCount);
    w.RowCount = s.RowCount;
    w.RowCountSpinBox->setValue(s.RowCount);
    w.RowHeight = static_cast<float>(s.RowHeight);
    w.RowHeightSpinBox->setValue(s.RowHeight);
    w.ColWidth = static_cast<float>(s.CoWidth);
    w.ColWidthSpinBox->setValue(s.CoWidth);
    w.Timer1Speed = s.Speed;
    w.Timer1SpinBox->setValue(s.Speed);
    w.InverseCheckBox->setChecked(s.InverseCheckBox);
    w.ActionProgramStart = s.ActionProgramStart;
    w.StringGridUjOszlopUjrarajzol(w.ColCount, w.RowCount, w.ColWidth, w.RowHeight);
    w.PresetMarker = static_cast<std::uint8_t>(s.Mit);
    w.chooseStyleBook(read.styleApplied ? s.Style : NoStyleBook);
    w.top = s.Top;
    w.left = s.Left;
    w.setWindowState(Qt::WindowNoState);
    w.resize(s.Width, s.Height);
    w.paletteFrame().fitSizeToScreen();
    for (int i = 0; i < read.coloursRead; ++i) {
        w.ColorString[i] = s.ColorString[i];
        w.LColorMainForm[i] = s.LColorMainForm[i];
    }
    w.StringGrid1->requestRepaint();
    if (read.coloursRead == ColourCount)
        w.StringGrid1->setTextColor(QColor::fromRgba(w.LColorMainForm[6]));
}

// Why the file can neither be used nor kept, or nothing when it can (a
// missing file can: exit creates it).
QString unusableReason(const TextRead &file)
{
    if (!file.result.ok())
        return file.result.missing() ? QString() : fileProblemText(file.result);
    if (!settingsTextIsKeepable(file.text))
        return QStringLiteral("A fájl NUL bájtot vagy UTF-16 szöveget tartalmaz, "
                              "amelyet a program nem tud változatlanul megtartani.");
    return {};
}

// The window an abrupt exit() writes; it clears itself as the window is destroyed.
QPointer<TMainForm> windowAtExit;

} // namespace

void setUpSettingsFolder(TMainForm &window)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    window.IniFilePath = QDir::toNativeSeparators(base + QStringLiteral("/Morvaki"));
    window.IniFile = QDir::toNativeSeparators(window.IniFilePath + QStringLiteral("/beallit.ini"));
    std::error_code error;
    const std::filesystem::path folder = window.IniFilePath.toStdString();
    // Parents are made too: a fresh account may have no configuration folder yet.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        throw std::runtime_error("cannot create the settings folder " + folder.string() + ": " +
                                 (error ? error.message() : std::string("not a folder")));
}

bool readWindowSettings(TMainForm &window)
{
    const TextRead file = readWholeFile(nativeFileName(window.IniFile), SettingsFileSizeLimit);
    // A file that exit will leave alone is not half applied now either: it
    // counts as absent, and the reason is given once, here.
    if (const QString reason = unusableReason(file); !reason.isEmpty()) {
        reportProblem(window, QStringLiteral("A beállítások nem olvashatók, és kilépéskor sem lesznek mentve"),
                      reason);
        window.settingsProblemReported = reason;
        return false;
    }
    if (!file.result.ok())
        return false;
    ScreenSize screen;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = {s->size().width(), s->size().height()};
    const SettingsReadResult read = readSettings(file.text, currentSettings(window), screen);
    applySettings(window, read.settings, read);
    // The population window opens with the main window, as it was left.
    if (readExtraSettings(file.text).populationWindowOpen)
        QMetaObject::invokeMethod(&window, [&window] { window.PopulationActionExecute(); }, Qt::QueuedConnection);
    return true;
}

Settings currentSettings(const TMainForm &w)
{
    Settings s;
    s.Style = w.Stylebookszama;
    s.Mit = w.PresetMarker;
    s.Top = w.top;
    s.Left = w.left;
    s.Width = w.width();
    s.Height = w.height();
    s.ColCount = w.ColCount;
    s.RowCount = w.RowCount;
    s.RowHeight = rounded(w.RowHeight);
    s.CoWidth = rounded(w.ColWidth);
    s.Speed = w.Timer1Speed;
    s.InverseCheckBox = w.InverseCheckBox->isChecked();
    s.ActionProgramStart = w.ActionProgramStart;
    s.LColorMainForm = w.LColorMainForm;
    return s;
}

// The user's file is never written back with less than it held: a file that
// cannot be read whole and kept byte for byte is left as it is.
void writeWindowSettings(TMainForm &window)
{
    for (int i = 0; i < ColourCount; ++i)
        window.ColorString[i] = colorText(window.LColorMainForm[i]);
    const std::string path = nativeFileName(window.IniFile);
    const TextRead existing = readWholeFile(path, SettingsFileSizeLimit);
    const QString notSaved = QStringLiteral("A beállítások nem lettek mentve");
    if (const QString reason = unusableReason(existing); !reason.isEmpty()) {
        if (reason != window.settingsProblemReported)
            reportProblem(window, notSaved, reason);
        return;
    }
    const std::string text = writeExtraSettings(writeSettings(existing.text, currentSettings(window)),
                                                {window.populationWindowOpen()});
    const IoResult written = writeFileAtomically(path, text);
    if (!written.ok())
        reportProblem(window, notSaved, fileProblemText(written));
}

void writeWindowSettingsAtAbruptExit(TMainForm &window)
{
    // Registered once, after Qt's own statics exist, so it runs before they go.
    static const bool registered = std::atexit([] {
        TMainForm *window = windowAtExit.data();
        if (window && window->thread() == QThread::currentThread())
            writeWindowSettings(*window);
    }) == 0;
    if (registered)
        windowAtExit = &window;
}

} // namespace vetrolia
