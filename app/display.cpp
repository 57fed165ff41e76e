#include "display.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace wbapp {

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// The value after one of Qt's options that take one, in either of the dash forms Qt takes; the
// last one counts, as in Qt.
std::string_view OptionValue(std::span<const char* const> arguments, std::string_view option) {
    std::string_view value;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--") {
            break;
        }
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument.starts_with('-') && argument.substr(1) == option) {
            value = arguments[i + 1];
        }
    }
    return value;
}

bool WaylandReachable() {
    if (!Variable("WAYLAND_SOCKET").empty()) {
        // A socket the compositor handed over already connected.
        return true;
    }
    std::string path(Variable("WAYLAND_DISPLAY"));
    if (path.empty()) {
        path = "wayland-0";
    }
    if (path.front() != '/') {
        const std::string_view runtime = Variable("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // The socket API takes the address through its generic type.
    const bool reachable =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return reachable;
}

enum class Platform { X, Wayland, Serverless };

Platform Kind(std::string_view platform) {
    // A platform's own arguments follow its name after a colon.
    const std::string_view name = platform.substr(0, platform.find(':'));
    if (name == "xcb") {
        return Platform::X;
    }
    return name.starts_with("wayland") ? Platform::Wayland : Platform::Serverless;
}

} // namespace

DisplayCheck::DisplayCheck(int argc, const char* const* argv) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    const std::string xDisplay(OptionValue(arguments, "display"));
    const char* const x = xDisplay.empty() ? nullptr : xDisplay.c_str();
    std::string_view platforms = OptionValue(arguments, "platform");
    if (platforms.empty()) {
        platforms = Variable("QT_QPA_PLATFORM");
    }
    if (platforms.empty()) {
        reachable_ = (!Variable("WAYLAND_DISPLAY").empty() && WaylandReachable()) || XReachable(x);
        return;
    }
    // Qt tries the platforms of a list in turn, and the first that starts is used.
    while (!platforms.empty() && !reachable_) {
        const std::size_t end = platforms.find(';');
        switch (Kind(platforms.substr(0, end))) {
        case Platform::X:
            reachable_ = XReachable(x);
            break;
        case Platform::Wayland:
            reachable_ = WaylandReachable();
            break;
        case Platform::Serverless:
            reachable_ = true;
            break;
        }
        platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
    }
}

DisplayCheck::~DisplayCheck() {
    Release();
}

void DisplayCheck::Release() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

bool DisplayCheck::XReachable(const char* display) {
    // xcb reads DISPLAY itself when given none; authorisation is part of the connection, so a
    // server that would refuse Qt is refused here too.
    Release();
    connection_ = xcb_connect(display, nullptr);
    return xcb_connection_has_error(connection_) == 0;
}

} // namespace wbapp
