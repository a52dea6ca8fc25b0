#pragma once
// The browser launcher: hands a web address to the desktop's browser.
//
// Only absolute http and https addresses are opened: the scheme (any case), "://", a
// host, then an optional path, all printable ASCII without spaces, quotes, angle
// brackets or backslashes (non-ASCII text must be percent-encoded), at most 2048
// characters. Anything else is refused with an error on the log naming the address
// and why. The browser is started directly (xdg-open and the like, through SDL), never
// through a shell, so an address cannot run a command.
//
// Where there is no window to show a browser beside (headless runs, tests), the
// address is only written to the log: "Browser: <address> (not opened: no window)".

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Browser {
public:
    // What starts the browser for a checked address; false when it could not be started.
    using Launcher = std::function<bool(const std::string& address)>;

    // Checks `address` and opens it (or logs it, see above). True when it was handed on.
    static bool Open(std::string_view address);
    // Empty when `address` may be opened, else the reason it may not ("only http and https
    // addresses are opened", ...).
    static std::string Check(std::string_view address);
    // Replaces the launcher; an empty function restores the default, which logs only.
    static void SetLauncher(Launcher launcher);
    // The launcher that starts the desktop's browser (the window back end installs it).
    static Launcher DesktopLauncher();
};

}  // namespace engine
