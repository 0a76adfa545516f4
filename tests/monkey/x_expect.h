#pragma once

#include "x_gesture.h"

#include <QRect>

#include <string>
#include <vector>

class QMessageBox;

namespace rt {
class Form;
} // namespace rt

namespace monkey {

// What the player sees as a gesture starts.
struct Situation {
    // The loaded window, when it is the active one and asks nothing.
    const rt::Form* form = nullptr;
    QRect client; // its client area on the screen
    // A timer runs: what lies under the pointer may move before the click gets there.
    bool moving = false;
    // The open question, when its box is the active window.
    const QMessageBox* box = nullptr;
    QRect yes, no;    // the box's buttons on the screen
    int boxFocus = 0; // 0 "Áno", 1 "Nie": the button the player saw take the focus
    // No key or mouse button is held down from an earlier gesture.
    bool free = false;
};

// What the program must do with one gesture, where a player can tell it beforehand.
struct Expectation {
    enum class Box { None, Stays, Focus, Answer };
    bool armed = false; // false: a gesture whose outcome depends on more than it shows
    std::string what;   // the gesture as the expectation reads it
    // Button clicks ("vendrila3.Command1"), each once, and no other.
    std::vector<std::string> clicks;
    // Releases of the left button that the window itself takes (not one of its buttons),
    // with the control each falls on ("-" for none, "?" any); unchecked when `releasesKnown`
    // is false.
    bool releasesKnown = false;
    std::vector<std::string> releases;
    int arrowUps = -1;   // releases of Left or Right the egg game takes; -1 unchecked
    bool closes = false; // the window takes a close request
    Box box = Box::None;
    // Stays and Focus: the button with the focus after it; Answer: the button pressed.
    int boxButton = 0;
};

// What the program did while a gesture's input was delivered.
struct Observed {
    std::vector<std::string> clicks;
    std::vector<std::string> releases;
    int arrowUps = 0;
    int closes = 0;
    std::vector<int> answers; // 0 "Áno", 1 "Nie"
    bool asked = false;       // a question opened meanwhile
};

Expectation expect(const Gesture& gesture, const Situation& situation);

// How the program stands once the gesture's input is all delivered.
struct Outcome {
    bool boxOpen = false;
    int boxFocus = -1; // the box button with the focus, -1 for neither
};

// The ways the observed differs from the expected; empty when they agree.
std::vector<std::string> verify(const Expectation& expected, const Observed& seen, const Outcome& outcome);

} // namespace monkey
