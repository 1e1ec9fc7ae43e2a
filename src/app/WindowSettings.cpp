#include "app/WindowSettings.h"

#include "app/LocalFiles.h"
#include "storage/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace vetrolia {

namespace {

// Far beyond any settings file the program writes, small enough to hold in memory.
constexpr std::size_t SettingsFileSizeLimit = 64 << 20;

void reportProblem(const QString &file, const QString &what, const QString &reason)
{
    std::cerr << qPrintable(QStringLiteral("Vetrolia: %1: %2: %3\n").arg(what, QDir::toNativeSeparators(file), reason))
              << std::flush;
}

// Why the file can neither be used nor kept, or nothing when it can (a
// missing file can: exit creates it).
QString unusableReason(const TextRead &file)
{
    if (!file.result.ok())
        return file.result.missing() ? QString() : fileProblemText(file.result);
    if (!settingsTextIsKeepable(file.text))
        return QCoreApplication::translate("WindowSettings", "A fájl NUL bájtot vagy UTF-16 szöveget tartalmaz, "
                                                             "amelyet a program nem tud változatlanul megtartani.");
    return {};
}

// What an abrupt exit() writes; it is forgotten as its window is destroyed.
// A global, so it outlives the handler registered during the run.
struct AbruptExitWrite {
    QPointer<QObject> window;
    std::function<void()> write;
} abruptExitWrite;

} // namespace

SettingsLocation setUpSettingsFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    SettingsLocation location;
    location.folder = QDir::toNativeSeparators(base + QStringLiteral("/Morvaki"));
    location.file = QDir::toNativeSeparators(location.folder + QStringLiteral("/beallit.ini"));
    std::error_code error;
    const std::filesystem::path folder = location.folder.toStdString();
    // Parents are made too: a fresh account may have no configuration folder yet.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        throw std::runtime_error("cannot create the settings folder " + folder.string() + ": " +
                                 (error ? error.message() : std::string("not a folder")));
    return location;
}

StoredSettings readWindowSettings(const QString &file, const Settings &current)
{
    StoredSettings stored;
    const TextRead read = readWholeFile(nativeFileName(file), SettingsFileSizeLimit);
    // A file that exit will leave alone is not half applied now either: it
    // counts as absent, and the reason is given once, here.
    stored.problem = unusableReason(read);
    if (!stored.problem.isEmpty()) {
        reportProblem(file,
                      QCoreApplication::translate("WindowSettings",
                                                  "A beállítások nem olvashatók, és kilépéskor sem lesznek mentve"),
                      stored.problem);
        return stored;
    }
    if (!read.result.ok())
        return stored;
    ScreenSize screen;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = {s->size().width(), s->size().height()};
    stored.usable = true;
    stored.read = readSettings(read.text, current, screen);
    stored.extra = readExtraSettings(read.text);
    return stored;
}

// The user's file is never written back with less than it held: a file that
// cannot be read whole and kept byte for byte is left as it is.
void writeWindowSettings(const QString &file, const Settings &values, const ExtraSettings &extra,
                         const QString &reportedAtStart)
{
    const std::string path = nativeFileName(file);
    const TextRead existing = readWholeFile(path, SettingsFileSizeLimit);
    const QString notSaved = QCoreApplication::translate("WindowSettings", "A beállítások nem lettek mentve");
    if (const QString reason = unusableReason(existing); !reason.isEmpty()) {
        if (reason != reportedAtStart)
            reportProblem(file, notSaved, reason);
        return;
    }
    const std::string text = writeExtraSettings(writeSettings(existing.text, values), extra);
    const IoResult written = writeFileAtomically(path, text);
    if (!written.ok())
        reportProblem(file, notSaved, fileProblemText(written));
}

void writeSettingsAtAbruptExit(QObject &window, std::function<void()> write)
{
    // Registered once, after Qt's own statics exist, so it runs before they go.
    static const bool registered = std::atexit([] {
        if (abruptExitWrite.window && abruptExitWrite.window->thread() == QThread::currentThread())
            abruptExitWrite.write();
    }) == 0;
    if (registered)
        abruptExitWrite = {&window, std::move(write)};
}

} // namespace vetrolia
