/*
 * The player of the desktop monkey, seeded once: it turns a random choice into a gesture, a list
 * of XInput moves, button and key presses, waits and close requests in screen coordinates, along
 * with a line telling what the player did. chooseKind weighs the kinds of gesture by the loaded
 * form's name and by whether the player is patient on this visit; inWindow turns the kind into
 * inputs against the window's client rectangle; atQuestion chooses what to do at an open question
 * box. Held follows each input sent, so gestures can let go of what is down and can avoid modifier
 * combinations. below draws from the one generator and is handed as the draw to the shared
 * helpers.
 */
#include "x_player.h"

#include "player.h"

#include "runtime/controls.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace monkey {

namespace {

// Keys a player may hit besides the ones the games use. Not Print or Num_Lock: the
// window manager runs a program for the one, and the other turns the keypad's arrows
// into digits.
const char* const OtherKeys[] = {
    "a", "b", "h", "k", "p", "q", "s", "x", "z", "0", "5", "9", "F1", "F4", "F10", "F12", "Escape", "Return",
    "KP_Enter", "BackSpace", "Delete", "Insert", "Home", "End", "Prior", "Next", "Shift_L", "Control_L", "Alt_L",
    "Super_L", "Menu", "Caps_Lock", "Pause", "comma", "period", "minus", "slash", "space", "Tab", "Up", "Down",
    "Left", "Right",
};

// Formats a point for a gesture's description; QPoint(3, -1) gives "(3, -1)".
std::string point(QPoint p)
{
    // Appended piece by piece: GCC 12 warns wrongly about "(" + std::string.
    std::string text = "(";
    text += std::to_string(p.x());
    text += ", ";
    text += std::to_string(p.y());
    text += ")";
    return text;
}

// Clamps a local point into the client area, so QPoint(120, -5) in a 100 by 50 area becomes (99,
// 0). The size must be at least 1 by 1, since std::clamp needs its low bound not above its high
// bound.
QPoint inside(QPoint p, QSize size)
{
    return QPoint(std::clamp(p.x(), 0, size.width() - 1), std::clamp(p.y(), 0, size.height() - 1));
}

// True when any of the three left modifiers is down; Control and Alt are added only when this is
// false.
bool holdsModifier(const Held& held)
{
    return std::any_of(held.keys.begin(), held.keys.end(),
                       [](const std::string& k) { return k == "Shift_L" || k == "Control_L" || k == "Alt_L"; });
}

} // namespace

// Keeps Held in step with every input sent. Only button 1 is followed. A key is erased before it
// is appended again, so a key pressed twice is listed once, and the key pressed last is always at
// the back, where KeyLetGo and LetGo take it from.
void Held::follow(const XInput& input)
{
    if (input.kind == XInput::Button && input.number == 1) {
        left = input.down;
    } else if (input.kind == XInput::Key) {
        std::erase(keys, input.keysym);
        if (input.down)
            keys.push_back(input.keysym);
    }
}

XPlayer::XPlayer(std::uint64_t seed)
    : rng_(seed)
{
}

// A number in [0, n) from the seeded generator, so n = 5 gives 0 to 4; n must be positive.
int XPlayer::below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

// A point on a control chosen from the form, or anywhere in the area when no control is chosen,
// always clamped inside.
QPoint XPlayer::controlPoint(const rt::Form& form, QSize size)
{
    const Below draw = [this](int n) { return below(n); };
    const rt::Placed* control = chooseControl(form, draw);
    return inside(control ? pointIn(*control, draw) : anyPoint(size, draw), size);
}

// Weighted choice of a gesture kind; weights are relative, not percentages.
XPlayer::Kind XPlayer::chooseKind(const rt::Form& form, const Held& held)
{
    // Patience is rolled again only when the player comes to a different window, and it holds for
    // the whole visit.
    if (form.window() != visit_) {
        visit_ = form.window();
        patient_ = chance(8);
    }
    // Zero-initialised, so a kind given no weight (QuickSpin outside vendrila3) is never chosen.
    std::array<int, KindCount> w{};
    w[ClickControl] = 30; w[ClickPoint] = 6; w[DoubleClick] = 3; w[PressOnly] = 2; w[Drag] = 2; w[RightClick] = 1;
    w[Move] = 3; w[KeyClick] = 4; w[KeyHold] = 1; w[KeyLetGo] = held.keys.empty() ? 0 : 4; w[Arrow] = 2;
    w[Space] = 6; w[Tab] = 3; w[AltLetter] = 2; w[EnterEscape] = 2; w[Close] = 2; w[AltF4] = 1;
    w[TimeSmall] = 3; w[TimeMedium] = 1; w[TimeLarge] = 0; w[Burst] = 2;
    const std::string name = form.name();
    if (name == "Form1") {
        w[Close] = 1;
        w[AltF4] = 0;
        w[Burst] = 3;
    } else if (name == "vendrila1") {
        // The basket, and now and then a round played out to its question.
        w[ClickControl] = 4; w[ClickPoint] = 4; w[Arrow] = 40; w[KeyHold] = 2; w[Space] = 2; w[AltLetter] = 1;
        w[Close] = 2; w[AltF4] = 0; w[TimeSmall] = 14; w[TimeMedium] = 1; w[Burst] = 1;
        if (patient_) {
            w[Close] = w[Burst] = 0;
            w[TimeMedium] = 8;
            w[TimeLarge] = 3;
        }
    } else if (name == "vendrila2") {
        w[ClickControl] = 40; w[ClickPoint] = 8; w[Drag] = 3; w[Close] = 1;
    } else if (name == "vendrila3") {
        // Spins, stops and the access keys; a stop at once loses, so that money runs out.
        w[Space] = 6; w[QuickSpin] = 12; w[Tab] = 1; w[AltLetter] = 6; w[TimeSmall] = 20; w[TimeMedium] = 2;
        w[Close] = 1;
    }
    int total = 0;
    for (int x : w)
        total += x;
    // Walks the weights in kind order: with the default weights, r = 33 passes ClickControl (30)
    // and, with 3 left, stops at ClickPoint (6).
    int r = below(total);
    for (int k = 0; k < KindCount; ++k) {
        if (r < w[k])
            return static_cast<Kind>(k);
        r -= w[k];
    }
    // The loop returns before this whenever total is positive, because r is below the sum of the
    // weights.
    return TimeSmall;
}

// client is the window's client rectangle on the screen; points are chosen in local coordinates,
// clamped, then moved onto the screen by screen().
Gesture XPlayer::inWindow(const rt::Form& form, QRect client, const Held& held)
{
    const QSize size = client.size();
    const Below draw = [this](int n) { return below(n); };
    const auto screen = [&](QPoint local) { return client.topLeft() + local; };
    Gesture g;
    const Kind kind = chooseKind(form, held);
    switch (kind) {
    case ClickControl: {
        const rt::Placed* control = chooseControl(form, draw);
        const QPoint at = inside(control ? pointIn(*control, draw) : anyPoint(size, draw), size);
        g.what = "click " + std::string(control ? control->name() : "the window") + " at " + point(at);
        g.click(screen(at));
        break;
    }
    case ClickPoint: {
        // Now and then on the frame's edge, just outside the client area.
        const QPoint any = anyPoint(size, draw);
        // A point anyPoint gives beyond the area is pulled to one pixel outside it (-1, or the
        // width or height), onto the frame's edge.
        const QPoint at(std::clamp(any.x(), -1, size.width()), std::clamp(any.y(), -1, size.height()));
        g.what = "click at " + point(at);
        g.click(screen(at));
        break;
    }
    case DoubleClick: {
        const QPoint at = controlPoint(form, size);
        g.what = "double-click at " + point(at);
        // A click followed by another press and release makes the double click.
        g.click(screen(at));
        g.inputs.push_back(XInput::button(1, true));
        g.inputs.push_back(XInput::button(1, false));
        break;
    }
    case PressOnly: {
        // Toggles the left button: with it held this releases it, otherwise presses without
        // letting go, so Held.left flips.
        const QPoint at = chance(60) ? controlPoint(form, size) : inside(anyPoint(size, draw), size);
        g.what = std::string(held.left ? "release the mouse at " : "press the mouse and hold it at ") + point(at);
        g.inputs = {XInput::move(screen(at)), XInput::button(1, !held.left)};
        break;
    }
    case Drag: {
        const QPoint from = controlPoint(form, size);
        // Half the time the drag ends on another control, otherwise up to 20 pixels away on each
        // axis, clamped into the area.
        const QPoint to = chance(50) ? controlPoint(form, size) : inside(from + QPoint(range(-20, 20), range(-20, 20)), size);
        g.what = "drag from " + point(from) + " to " + point(to);
        g.inputs = {XInput::move(screen(from)), XInput::button(1, true), XInput::move(screen(to)),
                    XInput::button(1, false)};
        break;
    }
    case RightClick: {
        const QPoint at = controlPoint(form, size);
        const int button = chance(70) ? 3 : 2;
        g.what = std::string(button == 3 ? "right" : "middle") + "-click at " + point(at);
        // A held left button is released first, so the other button is not clicked with the left
        // still down.
        if (held.left)
            g.inputs.push_back(XInput::button(1, false));
        g.click(screen(at), button);
        break;
    }
    case Move: {
        g.what = "move the mouse";
        for (int n = range(1, 4); n > 0; --n)
            g.inputs.push_back(XInput::move(screen(chance(70) ? controlPoint(form, size) : inside(anyPoint(size, draw), size))));
        break;
    }
    case KeyClick: {
        const std::string key = OtherKeys[below(static_cast<int>(std::size(OtherKeys)))];
        const int m = below(10);
        std::vector<std::string> modifiers;
        // m of 8 adds Shift and m of 9 adds Control, each one time in ten, but never the key
        // itself as its own modifier.
        if (m == 8 && key != "Shift_L")
            modifiers.push_back("Shift_L");
        else if (m == 9 && key != "Control_L" && !holdsModifier(held))
            modifiers.push_back("Control_L");
        g.what = "key " + (modifiers.empty() ? "" : modifiers.front() + "+") + key;
        g.press(key, modifiers);
        break;
    }
    case KeyHold: {
        const char* const keys[] = {"space", "Left", "Right", "Shift_L", "a"};
        const std::string key = keys[below(5)];
        // Holding toggles as well: a key already down is let go instead of pressed again.
        if (std::find(held.keys.begin(), held.keys.end(), key) != held.keys.end()) {
            g.what = "let go of " + key;
            g.inputs = {XInput::key(key, false)};
        } else {
            g.what = "press " + key + " and hold it";
            g.inputs = {XInput::key(key, true)};
        }
        break;
    }
    case KeyLetGo: {
        // The weight of KeyLetGo is 0 when no key is held, so back() always has a key here.
        const std::string key = held.keys.back();
        g.what = "let go of " + key;
        g.inputs = {XInput::key(key, false)};
        break;
    }
    case Arrow: {
        // Nine arrows in ten are Left or Right.
        std::string key = chance(90) ? (chance(50) ? "Left" : "Right") : (chance(50) ? "Up" : "Down");
        std::vector<std::string> modifiers;
        if (chance(15)) {
            // Not Alt or Ctrl with Shift held: Shift+Alt and Ctrl+Alt with an arrow are the
            // window manager's.
            switch (below(4)) {
            case 0: modifiers.push_back("Shift_L"); break;
            case 1: if (!holdsModifier(held)) modifiers.push_back("Control_L"); break;
            case 2: if (!holdsModifier(held)) modifiers.push_back("Alt_L"); break;
            // The fourth case adds no modifier and sends the keypad's arrow instead, e.g. KP_Left.
            default: key = "KP_" + key; break;
            }
        }
        const std::string name = (modifiers.empty() ? "" : modifiers.front() + "+") + key;
        // Of 20 draws, 14 press once, 5 press twice and 1 holds the key.
        const int how = below(20);
        if (how < 14) {
            g.what = "key " + name;
            g.press(key, modifiers);
        } else if (how < 19) {
            g.what = "key " + name + " twice";
            g.press(key, modifiers);
            g.press(key, modifiers);
        } else {
            // The server repeats a key held longer than 660 ms.
            const int ms = range(700, 1000);
            g.what = "hold " + name + " for " + std::to_string(ms) + " ms";
            // Modifiers go down before the key and come up after it, so the held key stays
            // modified for its whole hold.
            for (const std::string& m : modifiers)
                g.inputs.push_back(XInput::key(m, true));
            g.inputs.push_back(XInput::key(key, true));
            g.inputs.push_back(XInput::wait(ms));
            g.inputs.push_back(XInput::key(key, false));
            for (const std::string& m : modifiers)
                g.inputs.push_back(XInput::key(m, false));
        }
        break;
    }
    case Space:
        g.what = "key space";
        g.press("space");
        break;
    case QuickSpin:
        // Start and stop at once by the access keys, wherever the focus is.
        g.what = "key Alt+s, then Alt+p";
        g.press("s", {"Alt_L"});
        g.press("p", {"Alt_L"});
        break;
    case Tab:
        if (chance(30)) {
            g.what = "key Shift+Tab";
            g.press("Tab", {"Shift_L"});
        } else {
            g.what = "key Tab";
            g.press("Tab");
        }
        break;
    case AltLetter: {
        // Of the twelve letters, s and p come four times each, h, a, k and z once; below(12) never
        // reaches the terminating zero.
        const char letters[] = "spspsphspakz";
        const std::string letter(1, letters[below(12)]);
        g.what = "key Alt+" + letter;
        g.press(letter, {"Alt_L"});
        break;
    }
    case EnterEscape: {
        const char* const keys[] = {"Return", "KP_Enter", "Escape"};
        const std::string key = keys[below(3)];
        g.what = "key " + key;
        g.press(key);
        break;
    }
    case Close:
        g.what = "close box";
        g.inputs = {XInput::close(XInput::Loaded)};
        break;
    case AltF4:
        g.what = "key Alt+F4";
        g.press("F4", {"Alt_L"});
        break;
    case TimeSmall:
    case TimeMedium:
    case TimeLarge: {
        // Small waits last 1 to 100 ms, medium 100 to 1000, large 1000 to 5000.
        const int ms = kind == TimeSmall ? range(1, 100) : kind == TimeMedium ? range(100, 1000) : range(1000, 5000);
        g.what = "wait " + std::to_string(ms) + " ms";
        g.inputs = {XInput::wait(ms)};
        break;
    }
    case Burst: {
        // Input on its way to a window as it goes: a click, Space or a close request reaches
        // the window the first one closed.
        const QPoint at = controlPoint(form, size);
        g.what = "burst at " + point(at);
        g.inputs.push_back(XInput::move(screen(at)));
        // Each round sends a click half the time, Space a quarter and a close request a quarter,
        // all after one move.
        for (int n = range(2, 4); n > 0; --n) {
            switch (below(4)) {
            case 0:
            case 1:
                g.inputs.push_back(XInput::button(1, true));
                g.inputs.push_back(XInput::button(1, false));
                break;
            case 2:
                g.inputs.push_back(XInput::key("space", true));
                g.inputs.push_back(XInput::key("space", false));
                break;
            default: g.inputs.push_back(XInput::close(XInput::Loaded)); break;
            }
        }
        break;
    }
    case KindCount: break;
    }
    return g;
}

// yes and no are the buttons' rectangles on the screen, clicked without an offset; ownerClient is
// the owner's client area on the screen.
Gesture XPlayer::atQuestion(const rt::Form& owner, QRect ownerClient, QRect yes, QRect no, const Held& held)
{
    // The next visit to a window starts impatient until chooseKind rolls again.
    patient_ = false; // the round came to its end
    enum { Read, Escape, CloseBox, CloseOwner, AltF4, ClickOwner, Tab, BackTab, Enter, Space, Answer, LetGo, Count };
    // LetGo weighs 20 only while something is held, so it never runs with nothing down.
    std::array<int, Count> w{30, 8, 6, 3, 3, 4, 12, 4, 8, 6, 12, held.any() ? 20 : 0};
    int total = 0;
    for (int x : w)
        total += x;
    // The same cumulative walk as chooseKind: kind stops at the first weight larger than what is
    // left of r.
    int r = below(total), kind = 0;
    while (r >= w[kind])
        r -= w[kind++];
    Gesture g;
    switch (kind) {
    case Read: {
        const int ms = chance(70) ? range(10, 300) : range(300, 2500);
        g.what = "read the question for " + std::to_string(ms) + " ms";
        g.inputs = {XInput::wait(ms)};
        break;
    }
    case Escape:
        g.what = "key Escape at the question";
        g.press("Escape");
        break;
    case CloseBox:
        g.what = "close box of the question";
        g.inputs = {XInput::close(XInput::Box)};
        break;
    case CloseOwner:
        g.what = "close box of the window under the question";
        g.inputs = {XInput::close(XInput::Loaded)};
        break;
    case AltF4:
        g.what = "key Alt+F4 at the question";
        g.press("F4", {"Alt_L"});
        break;
    case ClickOwner: {
        const QPoint at = controlPoint(owner, ownerClient.size());
        g.what = "click the window under the question at " + point(at);
        g.click(ownerClient.topLeft() + at);
        break;
    }
    case Tab:
        g.what = "key Tab at the question";
        g.press("Tab");
        break;
    case BackTab:
        g.what = "key Shift+Tab at the question";
        g.press("Tab", {"Shift_L"});
        break;
    case Enter: {
        const std::string key = chance(70) ? "Return" : "KP_Enter";
        g.what = "key " + key + " at the question";
        g.press(key);
        break;
    }
    case Space:
        g.what = "key space at the question";
        g.press("space");
        break;
    case Answer: {
        const bool yesButton = chance(50);
        const QRect button = yesButton ? yes : no;
        // A point inside the chosen button; the max of 1 keeps below from getting 0 for an empty
        // rectangle.
        const QPoint at = button.topLeft() + QPoint(below(std::max(button.width(), 1)), below(std::max(button.height(), 1)));
        g.what = std::string("click ") + (yesButton ? "Áno" : "Nie") + " at " + point(at);
        g.click(at);
        break;
    }
    case LetGo:
        // The left button is let go first; otherwise the key pressed last is let go.
        if (held.left) {
            g.what = "release the mouse";
            g.inputs = {XInput::button(1, false)};
        } else {
            g.what = "let go of " + held.keys.back();
            g.inputs = {XInput::key(held.keys.back(), false)};
        }
        break;
    }
    return g;
}

} // namespace monkey
