// What the main window asks of the desktop around it: running a file dialog,
// telling the user that a command failed, opening an address in the browser,
// reading the clipboard's text. Tests give the window a Desktop of their own
// that answers dialogs and records messages without showing them.
//
// The window's error policy: where each problem is told.
//  - A message box (showFailure), over the window whose command failed: a
//    command the user gave that did not happen (load, save, export, paste,
//    the population's CSV, help, a file dialog that could not run). It says
//    what failed, on which file, and the reason the layer below returned,
//    worded by app/ProblemTexts; the board, the file and the labels stay as
//    they were.
//  - The status bar: what the user should know without being stopped. A
//    pattern's cells that did not fit (for 10 s); a settings file that can
//    neither be used nor kept byte for byte (from start-up until a board file
//    loads; the program then runs on a first start's values and leaves the
//    file alone); a board that has settled into a cycle (until the next
//    edit); a step back or forward with nowhere to go.
//  - Standard error only, where no one is looking or no window is left: the
//    settings file's problems (at start-up too, and at exit only there), a
//    generation step that fails (that step ends; the next tick goes on), an
//    exception that escapes an event handler (VetroliaApplication::notify:
//    the window then closes its normal way, so the settings are written),
//    and a start-up that cannot make the settings folder (the program ends
//    with status 1).
// The headless tool words its own failures in English on standard error.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFileDialog;
class QUrl;
class QWidget;

namespace vetrolia {

class Desktop {
public:
    virtual ~Desktop() = default;

    // How a file dialog ended: confirmed, cancelled, or not run at all, with
    // the reason taken where it failed.
    struct DialogRun {
        bool confirmed = false;
        QString failure;
    };

    // Runs the dialog modally.
    virtual DialogRun runFileDialog(QFileDialog &dialog) = 0;
    // Tells the user that a command failed; text holds the reason.
    virtual void showFailure(QWidget *window, const QString &text) = 0;
    // Asks the desktop to open an address; false when it could not.
    virtual bool openUrl(const QUrl &address) = 0;

    // What the clipboard gave when asked for its text.
    struct ClipboardRead {
        enum class Status {
            Text,              // bytes: the text exactly as the clipboard handed it over
            Empty,             // no program owns the clipboard
            NotText,           // it holds data, none of it text; formats: what it offers
            OwnerSilent,       // a program owns it but handed no content over in time
            NothingHandedOver, // empty or its owner silent: the platform does not tell which
            TooLarge,          // size: the text's bytes, more than the limit asked with
        };
        Status status = Status::Empty;
        QByteArray bytes;
        QStringList formats;
        qint64 size = 0;
    };
    // Reads the clipboard's text as bytes, asking its owner once; the
    // system's clipboard (readSystemClipboard) unless a desktop has its own.
    virtual ClipboardRead readClipboard(qint64 limit);
};

// The real desktop: modal dialogs, a warning box, QDesktopServices.
class SystemDesktop : public Desktop {
public:
    DialogRun runFileDialog(QFileDialog &dialog) override;
    void showFailure(QWidget *window, const QString &text) override;
    bool openUrl(const QUrl &address) override;
};

// The system clipboard's text as bytes. On X11 the clipboard's owner is
// looked up first, so that nothing on the clipboard is told from an owner
// that does not answer; then the owner is asked for its formats, once
// (Qt waits up to its clipboard timeout), and for the text only when it
// offered one. Elsewhere an empty clipboard and a silent owner look alike.
Desktop::ClipboardRead readSystemClipboard(qint64 limit);

} // namespace vetrolia
