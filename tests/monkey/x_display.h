#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

struct _XDisplay;

namespace monkey {

// The monkey's own connection to the X server: it sends input as a player's devices
// would (XTest), asks the window manager to close windows, and reads what the server
// and the window manager hold. Window ids are X's; keys are named as X names keysyms
// ("Left", "space", "Alt_L").
class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Empty when all is well, else why the monkey cannot play here.
    const std::string& problem() const { return problem_; }
    // Whether a window manager has announced itself on the root window.
    bool windowManagerRunning();

    void movePointer(QPoint root);
    void button(int number, bool down);
    // False when the keyboard has no key for the name.
    bool key(const std::string& keysym, bool down);
    // Asks the window manager to close the window, as its close box or a task bar does.
    void requestClose(unsigned long window);
    // Asks the window manager to set the frame's extents on the window: its answer comes
    // after whatever it makes of the requests and input sent before.
    void requestFrameExtents(unsigned long window);
    // Sends a message to one window of a client, after the input sent before it.
    void mark(unsigned long window, unsigned long messageType, long serial);
    unsigned long atom(const char* name);
    void flush();

    // Where the window's client area lies on the screen, as the server has it.
    QRect rootRect(unsigned long window);
    bool viewable(unsigned long window);
    // The frame the window manager draws around the window: its title bar is the top.
    QMargins frameExtents(unsigned long window);
    // The window the server sends key input to (1 for the one under the pointer, 0 for none).
    unsigned long inputFocus();
    // The windows the window manager manages now, of this process.
    std::vector<unsigned long> managedWindowsOfThisProcess();

private:
    _XDisplay* display_ = nullptr;
    std::string problem_;
};

} // namespace monkey
