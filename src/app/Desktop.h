// What the main window asks of the desktop around it: running a file dialog,
// telling the user that a command failed, opening an address in the browser.
//
// The window holds one Desktop and reports every failure through it, with
// the reason its layer below returned. Tests give the window a Desktop of
// their own that answers dialogs and records messages without showing them.
#pragma once

#include <QString>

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
};

// The real desktop: modal dialogs, a warning box, QDesktopServices.
class SystemDesktop : public Desktop {
public:
    DialogRun runFileDialog(QFileDialog &dialog) override;
    void showFailure(QWidget *window, const QString &text) override;
    bool openUrl(const QUrl &address) override;
};

} // namespace vetrolia
