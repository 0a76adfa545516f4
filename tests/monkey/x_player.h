#pragma once

#include "x_gesture.h"

#include <QRect>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace rt {
class Form;
} // namespace rt

namespace monkey {

// What the player holds down between gestures.
struct Held {
    std::vector<std::string> keys;
    bool left = false;
    bool any() const { return left || !keys.empty(); }
    // Follows the input as it goes to the server.
    void follow(const XInput& input);
};

// A seeded player at a real desktop: it chooses the next gesture from what it sees,
// as the headless monkey chooses its events, and says it as input for the X server.
// The pointer stays in the window's client area but for a click now and then on its
// frame's edge, and no gesture uses the window manager's own keys (but Alt+F4, its
// close key) or its menus.
class XPlayer {
public:
    explicit XPlayer(std::uint64_t seed);

    // A gesture at the loaded window, whose client area lies at `client` on the screen.
    Gesture inWindow(const rt::Form& form, QRect client, const Held& held);
    // A gesture while the window's question is open: `yes` and `no` are the box's
    // buttons on the screen.
    Gesture atQuestion(const rt::Form& owner, QRect ownerClient, QRect yes, QRect no, const Held& held);
    // Seeds for the runs' random sources, from the player's own seed.
    std::uint64_t seed() { return rng_(); }

private:
    enum Kind {
        ClickControl, ClickPoint, DoubleClick, PressOnly, Drag, RightClick, Move, KeyClick, KeyHold, KeyLetGo,
        Arrow, Space, QuickSpin, Tab, AltLetter, EnterEscape, Close, AltF4, TimeSmall, TimeMedium, TimeLarge, Burst,
        KindCount
    };
    Kind chooseKind(const rt::Form& form, const Held& held);
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    QPoint controlPoint(const rt::Form& form, QSize size);

    std::mt19937_64 rng_;
    // The window of the current visit, and whether the player plays the egg round out in
    // it: a round needs a minute of real time to come to its question, and the next one
    // is played as any other.
    const void* visit_ = nullptr;
    bool patient_ = false;
};

} // namespace monkey
