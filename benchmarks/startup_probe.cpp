// Linked into a program whose start-up is measured: once its first window has been
// painted it prints when each phase of the start ended and ends the process at once, so
// that nothing after the first paint counts. The phases: the libraries loaded (this
// file's static initialisation, before main), the application object made (Qt calls
// the startup function from its constructor), the first window asked to show, its first
// paint begun (once the windowing system has mapped it), that paint flushed.
#include "measure.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

const long long loadedAt = bench::nowNs();

class Phases : public QObject {
public:
    long long application = 0, shown = 0, painting = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Paint) && object->isWidgetType()
            && static_cast<QWidget*>(object)->isWindow()) {
            long long& at = type == QEvent::Show ? shown : painting;
            if (!at)
                at = bench::nowNs();
        }
        return false;
    }
};

void watchFirstPaint()
{
    auto* phases = new Phases;
    phases->application = bench::nowNs();
    qApp->installEventFilter(phases);
    new bench::FirstPaint([](QWidget*) { return true; },
                          [phases](QWidget*, long long at) {
                              std::printf("phases_ns: %lld %lld %lld %lld\n", loadedAt, phases->application,
                                          phases->shown, phases->painting);
                              std::printf("first_paint_ns: %lld\n", at);
                              std::fflush(stdout);
                              std::_Exit(0);
                          });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
