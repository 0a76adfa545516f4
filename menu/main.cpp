#include "menu/application.h"
#include "menu/program.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

// A local X display ":N" or ":N.S" is served on /tmp/.X11-unix/XN; a display that
// names a host is taken on trust.
bool xDisplayReachable(const char* display)
{
    if (display[0] != ':')
        return true;
    std::string number(display + 1);
    number = number.substr(0, number.find('.'));
    return number.empty() || ::access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) == 0;
}

bool displayAvailable()
{
    // A platform chosen by hand (offscreen, vnc...) needs no display.
    if (std::getenv("QT_QPA_PLATFORM"))
        return true;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return true;
    const char* x = std::getenv("DISPLAY");
    return x && *x && xDisplayReachable(x);
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fputs("Vendrily needs a graphical desktop, and no display was found: start it from a desktop session.\n",
                   stderr);
        return 1;
    }
    // The program takes no command line: its arguments are not handed to Qt either.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qtArgc, qtArgv);
    menu::setUpApplication();

    rt::QtServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);
    program.start();
    return QApplication::exec();
}
