// How the program ends on Linux and on Windows: the application's exec() returns, and main
// returns its status.
#include "program_end.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace rt {

void leaveEventLoop() { QCoreApplication::exit(0); }

int endProcess(int status)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace rt
