#pragma once

// The X server and its window manager as the real-X tests read them (Xlib), and their
// fixture: the program on scripted services, its windows shown and managed.
#include "support/events.h"
#include "support/program_fixture.h"

#include <QString>
#include <QTest>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace x11_testing {

using testing_support::waitFor;

inline Display* display()
{
    static Display* d = XOpenDisplay(nullptr);
    return d;
}

inline Atom atom(const char* name) { return XInternAtom(display(), name, False); }

// A property of a window as raw 32-bit items or bytes; empty when it is not set.
template <class T>
std::vector<T> property(Window w, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<T> out;
    if (XGetWindowProperty(display(), w, atom(name), 0, 1 << 20, False, type, &actualType, &format, &count, &after,
                           &data) == Success && data) {
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i)
                out.push_back(static_cast<T>(reinterpret_cast<unsigned long*>(data)[i]));
        else if (format == 8)
            for (unsigned long i = 0; i < count; ++i)
                out.push_back(static_cast<T>(data[i]));
        XFree(data);
    }
    return out;
}

inline QString utf8Property(Window w, const char* name)
{
    const auto bytes = property<char>(w, name, atom("UTF8_STRING"));
    return QString::fromUtf8(bytes.data(), int(bytes.size()));
}

inline bool managedByTheWindowManager(Window w)
{
    return !property<Atom>(w, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM).empty();
}

// The program on scripted services, on the real X server with its window manager.
class RealXTest : public testing_support::ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(display(), nullptr) << "no X display";
        // The window manager may still be starting.
        const Window root = DefaultRootWindow(display());
        ASSERT_TRUE(waitFor([&] { return !property<Window>(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty(); },
                            15000))
            << "no window manager";
    }

    Window shown(rt::Form& form)
    {
        form.Show();
        QWidget* w = form.window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        const Window id = w->winId();
        EXPECT_TRUE(waitFor([&] { return managedByTheWindowManager(id); }, 10000));
        return id;
    }
};

} // namespace x11_testing
