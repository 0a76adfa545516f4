/*
 * Returns the exit status, except on Wayland, where it ends the process immediately.
 */
#include "process_end.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace rt {

int endProcess(int status)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return status;
    // _Exit flushes no stdio streams, so buffered output is written first.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace rt
