// Linked into a program whose start-up is measured: once its first window has been
// painted it prints the time and ends the process at once, so that nothing after the
// first paint counts.
#include "measure.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

void watchFirstPaint()
{
    new bench::FirstPaint([](QWidget*) { return true; },
                          [](QWidget*, long long at) {
                              std::printf("first_paint_ns: %lld\n", at);
                              std::fflush(stdout);
                              std::_Exit(0);
                          });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
