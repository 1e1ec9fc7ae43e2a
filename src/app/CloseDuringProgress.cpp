/*
 * Watches the application's native events for a close request aimed at one window and turns it
 * into a call of that window's close(). The constructor looks up two atoms on the X server and
 * installs the filter if it got both. nativeEventFilter compares incoming messages with them, and
 * closeRequested decides by the dialog in front. The filter never swallows an event, so Qt still
 * sees the request as well.
 */
#include "app/CloseDuringProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#if defined(VETROLIA_XCB) && QT_CONFIG(xcb)
#define VETROLIA_ASKS_X11 1
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#endif

namespace vetrolia {

namespace {

#ifdef VETROLIA_ASKS_X11
xcb_connection_t *x11Connection()
{
    // Null when the program runs on a platform other than X11, even in a build that has xcb.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t atom(xcb_connection_t *connection, std::string_view name)
{
    // The 0 lets the server create an atom it does not know yet. The reply is allocated with
    // malloc by xcb, hence std::free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}
#endif

} // namespace

CloseDuringProgress::CloseDuringProgress(QWidget &window) : window_(window)
{
#ifdef VETROLIA_ASKS_X11
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    protocolsAtom_ = atom(connection, "WM_PROTOCOLS");
    deleteAtom_ = atom(connection, "WM_DELETE_WINDOW");
    if (protocolsAtom_ != XCB_ATOM_NONE && deleteAtom_ != XCB_ATOM_NONE)
        qApp->installNativeEventFilter(this);
#endif
}

CloseDuringProgress::~CloseDuringProgress()
{
    // The application object may be gone before this one. Removing a filter that was never
    // installed does nothing.
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

bool CloseDuringProgress::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef VETROLIA_ASKS_X11
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client, as a window manager's request is: 161 &
    // 0x7f gives 33, the client message type.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    // The created attribute is tested before winId(), which would otherwise create the native
    // window.
    if (client->format == 32 && client->type == protocolsAtom_ && client->data.data32[0] == deleteAtom_ &&
        window_.testAttribute(Qt::WA_WState_Created) && client->window == window_.winId())
        closeRequested();
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // Qt goes on as it would: it closes a window nothing blocks.
    return false;
}

void CloseDuringProgress::closeRequested()
{
    // With the window as context, the queued call is dropped if the window is destroyed first.
    if (qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()))
        QTimer::singleShot(0, &window_, [window = &window_] { window->close(); });
}

} // namespace vetrolia
