/*
 * Carries out the window's requests through Qt: dialogs, message boxes, addresses and the
 * clipboard. Reading the clipboard narrows down in steps, from whether it has an owner to its
 * formats and then its bytes, and each step that fails returns a status of its own. The order
 * keeps the owner from being asked when the X server already knows there is none.
 */
#include "app/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#if defined(VETROLIA_XCB) && QT_CONFIG(xcb)
#define VETROLIA_ASKS_X11 1
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#endif

namespace vetrolia {

namespace {

// Unknown means that nobody could be asked or no reply came, which must not be taken for an empty
// clipboard.
enum class ClipboardOwner { Unknown, None, Present };

// Asks the X server, not the owner, so it answers at once.
ClipboardOwner clipboardOwner()
{
#ifdef VETROLIA_ASKS_X11
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return ClipboardOwner::Unknown;
    constexpr std::string_view Name = "CLIPBOARD";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, Name.size(), Name.data()), nullptr),
        &std::free);
    if (!atom)
        return ClipboardOwner::Unknown;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    if (!owner)
        return ClipboardOwner::Unknown;
    return owner->owner == XCB_NONE ? ClipboardOwner::None : ClipboardOwner::Present;
#else
    return ClipboardOwner::Unknown;
#endif
}

// The text format whose bytes come unconverted: Qt decodes an X11 owner's
// UTF8_STRING behind "text/plain", but hands a format that names its
// character set over as it came.
QString textFormat(const QStringList &formats)
{
    // Returns the owner's own spelling of the name, so that the data is later asked for under the
    // name it was offered by.
    for (const QString &format : formats)
        if (format.compare(QLatin1String("text/plain;charset=utf-8"), Qt::CaseInsensitive) == 0)
            return format;
    return formats.contains(QLatin1String("text/plain")) ? QStringLiteral("text/plain") : QString();
}

} // namespace

// The reason stays empty: a dialog that was not accepted counts as cancelled here.
Desktop::DialogRun SystemDesktop::runFileDialog(QFileDialog &dialog)
{
    return {dialog.exec() == QDialog::Accepted, {}};
}

void SystemDesktop::showFailure(QWidget *window, const QString &text)
{
    QMessageBox::warning(window, window ? window->windowTitle() : QString(), text);
}

bool SystemDesktop::openUrl(const QUrl &address) { return QDesktopServices::openUrl(address); }

// SystemDesktop does not override this, so it reads the system clipboard as well.
Desktop::ClipboardRead Desktop::readClipboard(qint64 limit) { return readSystemClipboard(limit); }

Desktop::ClipboardRead readSystemClipboard(qint64 limit)
{
    using Status = Desktop::ClipboardRead::Status;
    const ClipboardOwner owner = clipboardOwner();
    if (owner == ClipboardOwner::None)
        return {Status::Empty, {}, {}, 0};
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The one question to the owner; a silent one leaves the list empty.
    const QStringList formats = data ? data->formats() : QStringList();
    // Without formats, an owner known to exist was silent; if the owner is Unknown, the two cases
    // cannot be told apart.
    if (formats.isEmpty())
        return {owner == ClipboardOwner::Present ? Status::OwnerSilent : Status::NothingHandedOver, {}, {}, 0};
    const QString format = textFormat(formats);
    if (format.isEmpty())
        return {Status::NotText, {}, formats, 0};
    QByteArray bytes = data->data(format);
    // The size is known only after the text has been fetched. The limit itself is allowed: with a
    // limit of 100, 100 bytes pass and 101 are refused, with the size reported and the bytes
    // dropped.
    if (bytes.size() > limit)
        return {Status::TooLarge, {}, {}, bytes.size()};
    return {Status::Text, std::move(bytes), {}, 0};
}

} // namespace vetrolia
