/*
 * Talks to the X server directly over Qt's own xcb connection, for two things: giving new windows
 * the screen's default colormap and asking the window manager to move a window between workspaces.
 * Both paths start from Connection(), and a null result there turns them into no-ops. The server
 * is asked through blocking request and reply pairs whose replies are owned by ReplyPtr, and a
 * missing reply ends the work quietly. Changes are one-way requests, flushed at once.
 */
#include "x11_desktop.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace wbui {

namespace {

// Null when the application does not run on X11, since nativeInterface then finds no such
// interface. The application object must already exist.
xcb_connection_t* Connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc and leaves them to the caller, so they need free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Walks the server's screens for the one with this root; a window's geometry reply names its root
// but not its screen.
const xcb_screen_t* ScreenOfRoot(xcb_connection_t* connection, xcb_window_t root) {
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it)) {
        if (it.data->root == root) {
            return it.data;
        }
    }
    return nullptr;
}

// The 0 means the atom is created if the server has none yet, so XCB_ATOM_NONE comes back only
// when the request itself failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<std::uint32_t> Cardinal(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property) {
    // Offset 0 and length 1 count 32-bit units, so at most 4 bytes are read.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // An absent property still yields a reply, with format 0 and no value, so a non-null reply
    // alone proves nothing.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

void GiveScreenColormap(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!geometry || !attributes) {
        return;
    }
    const xcb_screen_t* screen = ScreenOfRoot(connection, geometry->root);
    // A colormap must be of the window's visual: translucent windows keep Qt's.
    if (screen == nullptr || attributes->visual != screen->root_visual ||
        attributes->colormap == screen->default_colormap) {
        return;
    }
    const std::uint32_t colormap = screen->default_colormap;
    xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, &colormap);
    xcb_flush(connection);
}

} // namespace

ScreenColormap::ScreenColormap() {
    if (Connection() != nullptr) {
        qApp->installEventFilter(this);
    }
}

// Removing a filter that was not installed is harmless, so the constructor's condition is not
// repeated.
ScreenColormap::~ScreenColormap() {
    qApp->removeEventFilter(this);
}

bool ScreenColormap::eventFilter(QObject* watched, QEvent* event) {
    // By SurfaceCreated the native window exists, so winId() names it rather than forcing its
    // creation.
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated) {
        auto* window = qobject_cast<QWindow*>(watched);
        xcb_connection_t* connection = Connection();
        if (window != nullptr && connection != nullptr) {
            GiveScreenColormap(connection, static_cast<xcb_window_t>(window->winId()));
        }
    }
    return QObject::eventFilter(watched, event);
}

void MoveToCurrentDesktop(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || window.windowHandle() == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry) {
        return;
    }
    const xcb_window_t root = geometry->root;
    const xcb_atom_t desktopAtom = Atom(connection, "_NET_WM_DESKTOP");
    const std::optional<std::uint32_t> current =
        Cardinal(connection, root, Atom(connection, "_NET_CURRENT_DESKTOP"));
    const std::optional<std::uint32_t> own = Cardinal(connection, id, desktopAtom);
    // The value by which a window manager marks a window as being on every workspace.
    constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFFu;
    if (!current || !own || *own == *current || *own == kEveryDesktop) {
        return;
    }
    // The request a pager makes: the window manager moves the window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = desktopAtom;
    message.data.data32[0] = *current;
    message.data.data32[1] = 1; // from an application
    // Sent to the root with the substructure masks because that is where a window manager listens
    // for such requests.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace wbui
