// A close request from the window manager (the title bar's close button,
// `wmctrl -c`) while a long task's progress dialog holds the window.
//
// Qt drops a window system's close request to a window that a modal dialog
// blocks, so while "Animáció mentése…" or a slow write to a FIFO showed its
// progress, the close button did nothing until the task ended. On X11 this
// filter sees the request (WM_DELETE_WINDOW) before Qt drops it and, when
// the dialog in front is a progress dialog, closes the window as the Exit
// command does: the window's close cancels the task (no file is left, an
// existing one stays as it was) and the settings are written on the way out
// as always. Behind any other modal dialog (the settings dialog, a message,
// a file dialog) the request waits for the dialog, as Qt has it.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

class QWidget;

namespace vetrolia {

class CloseDuringProgress : public QAbstractNativeEventFilter {
public:
    // Watches the requests to close window; off X11 it watches nothing.
    explicit CloseDuringProgress(QWidget &window);
    ~CloseDuringProgress() override;
    CloseDuringProgress(const CloseDuringProgress &) = delete;
    CloseDuringProgress &operator=(const CloseDuringProgress &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // Closes the window if a progress dialog holds it. The close comes from
    // the event loop, not from inside the filter.
    void closeRequested();

    QWidget &window_;
    std::uint32_t protocolsAtom_ = 0; // WM_PROTOCOLS
    std::uint32_t deleteAtom_ = 0;    // WM_DELETE_WINDOW
};

} // namespace vetrolia
