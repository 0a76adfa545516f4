#include "x_expect.h"

#include "player.h"

#include "runtime/controls.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace monkey {

namespace {

bool isModifier(const std::string& key) { return key == "Shift_L" || key == "Control_L" || key == "Alt_L"; }


// The keys whose release moves the basket.
bool isSideArrow(const std::string& key)
{
    return key == "Left" || key == "Right" || key == "KP_Left" || key == "KP_Right";
}

std::string fullName(const rt::Form& form, const rt::Control& control)
{
    return std::string(form.name()) + "." + control.name();
}

// The window's button whose widget this is; null for any other widget.
const rt::Button* buttonOf(const rt::Form& form, const QWidget* widget)
{
    for (const rt::Control* c : form.controls())
        if (const auto* b = dynamic_cast<const rt::Button*>(c); b && widget && b->widget() == widget)
            return b;
    return nullptr;
}

bool clickable(const rt::Button* b) { return b && b->visible() && b->enabled(); }

// The button whose caption marks this letter as its access key.
const rt::Button* accessKeyButton(const rt::Form& form, const std::string& letter)
{
    const QString mnemonic = QStringLiteral("&") + QString::fromStdString(letter);
    for (const rt::Control* c : form.controls())
        if (const auto* b = dynamic_cast<const rt::Button*>(c); b && b->caption().contains(mnemonic, Qt::CaseInsensitive))
            return b;
    return nullptr;
}

// A gesture reduced to its keys, buttons, closes and waits; moves only place the pointer.
struct Shape {
    std::vector<XInput> steps;
    QPoint pointer;
    bool pointerKnown = false;
    bool movedWhilePressed = false;

    explicit Shape(const Gesture& gesture)
    {
        for (const XInput& in : gesture.inputs) {
            if (in.kind == XInput::Move) {
                if (!steps.empty() && steps.back().kind == XInput::Button && steps.back().down)
                    movedWhilePressed = true;
                pointer = in.at;
                pointerKnown = true;
            } else {
                steps.push_back(in);
            }
        }
    }
    bool is(std::initializer_list<XInput::Kind> kinds) const
    {
        return steps.size() == kinds.size() && std::equal(kinds.begin(), kinds.end(), steps.begin(),
                                                          [](XInput::Kind k, const XInput& in) { return in.kind == k; });
    }
    // One press and release of the left button, in one place.
    bool leftClick() const
    {
        return is({XInput::Button, XInput::Button}) && steps[0].number == 1 && steps[1].number == 1 && steps[0].down &&
            !steps[1].down && pointerKnown && !movedWhilePressed;
    }
    // One key pressed and released, alone: its name, else empty.
    std::string key() const
    {
        if (is({XInput::Key, XInput::Key}) && steps[0].keysym == steps[1].keysym && steps[0].down && !steps[1].down)
            return steps[0].keysym;
        return {};
    }
    // One key pressed and released within one modifier: the modifier, and the key.
    std::pair<std::string, std::string> modifiedKey() const
    {
        if (is({XInput::Key, XInput::Key, XInput::Key, XInput::Key}) && steps[0].keysym == steps[3].keysym &&
            steps[1].keysym == steps[2].keysym && isModifier(steps[0].keysym) && !isModifier(steps[1].keysym) &&
            steps[0].down && steps[1].down && !steps[2].down && !steps[3].down)
            return {steps[0].keysym, steps[1].keysym};
        return {};
    }
    // One key held for a while, then let go.
    std::string heldKey() const
    {
        if (is({XInput::Key, XInput::Wait, XInput::Key}) && steps[0].keysym == steps[2].keysym && steps[0].down &&
            !steps[2].down)
            return steps[0].keysym;
        return {};
    }
    bool closes(XInput::Target target) const { return is({XInput::Close}) && steps[0].target == target; }
    bool quiet() const
    {
        return std::all_of(steps.begin(), steps.end(), [](const XInput& in) { return in.kind == XInput::Wait; });
    }
};

void expectInWindow(Expectation& e, const Shape& shape, const Situation& s)
{
    const rt::Form& form = *s.form;
    const bool eggs = form.name() == std::string("vendrila1");
    QWidget* window = form.window();
    const auto [modifier, modified] = shape.modifiedKey();
    e.armed = true;
    if (shape.leftClick()) {
        if (!s.client.contains(shape.pointer)) {
            e.armed = false; // on the frame: the window manager's
            return;
        }
        const QPoint local = shape.pointer - s.client.topLeft();
        // A button takes the press and the release, and clicks if it is enabled; anywhere
        // else the window takes them.
        e.releasesKnown = true;
        if (const rt::Button* button = buttonOf(form, window->childAt(local))) {
            if (clickable(button))
                e.clicks.push_back(fullName(form, *button));
        } else {
            const rt::Placed* hit = drawnAt(form, local);
            e.releases.push_back(s.moving ? "?" : hit ? fullName(form, *hit) : "-");
        }
        if (eggs)
            e.arrowUps = 0;
    } else if (const std::string key = shape.key(); !key.empty()) {
        // Space, Enter and the keypad's Enter press the focused button.
        if (key == "space" || key == "Return" || key == "KP_Enter") {
            const rt::Button* focused = buttonOf(form, QApplication::focusWidget());
            if (clickable(focused))
                e.clicks.push_back(fullName(form, *focused));
        }
        if (eggs)
            e.arrowUps = isSideArrow(key) ? 1 : 0;
    } else if (!modified.empty()) {
        if (modifier == "Alt_L" && modified == "F4") {
            e.closes = true; // the window manager's key for the close box
        } else if (modifier == "Alt_L" && modified.size() == 1) {
            const rt::Button* target = accessKeyButton(form, modified);
            if (clickable(target))
                e.clicks.push_back(fullName(form, *target));
        } else if (modified == "space") {
            e.armed = false; // whether a modified Space presses a button is the toolkit's choice
            return;
        }
        if (eggs)
            e.arrowUps = isSideArrow(modified) ? 1 : 0;
    } else if (const std::string key = shape.heldKey(); !key.empty() && eggs && isSideArrow(key)) {
        // However often the keyboard repeats a held key, it is let go once.
        e.arrowUps = 1;
    } else if (shape.closes(XInput::Loaded)) {
        e.closes = true;
        if (eggs)
            e.arrowUps = 0;
    } else if (shape.quiet()) {
        if (eggs)
            e.arrowUps = 0;
    } else {
        e.armed = false;
    }
}

void expectAtQuestion(Expectation& e, const Shape& shape, const Situation& s)
{
    const std::string key = shape.key();
    const auto [modifier, modified] = shape.modifiedKey();
    e.armed = true;
    if (shape.leftClick() && s.yes.contains(shape.pointer)) {
        e.box = Expectation::Box::Answer;
        e.boxButton = 0;
    } else if (shape.leftClick() && s.no.contains(shape.pointer)) {
        e.box = Expectation::Box::Answer;
        e.boxButton = 1;
    } else if (key == "Return" || key == "KP_Enter" || key == "space") {
        e.box = Expectation::Box::Answer;
        e.boxButton = s.boxFocus;
    } else if (key == "Tab" || (modifier == "Shift_L" && modified == "Tab")) {
        e.box = Expectation::Box::Focus;
        e.boxButton = 1 - s.boxFocus;
    } else if (key == "Escape" || (modifier == "Alt_L" && modified == "F4") || shape.closes(XInput::Box) ||
               shape.closes(XInput::Loaded) || shape.quiet() ||
               (shape.leftClick() && !s.client.isEmpty() && s.client.contains(shape.pointer))) {
        // Only its two buttons answer the question: not Escape, not a close request, not the
        // window under it; nor do they move the focus.
        e.box = Expectation::Box::Stays;
        e.boxButton = s.boxFocus;
    } else {
        e.armed = false;
    }
}

std::string list(const std::vector<std::string>& items)
{
    if (items.empty())
        return "none";
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

const char* buttonName(int button) { return button == 0 ? "Áno" : button == 1 ? "Nie" : "neither"; }

} // namespace

Expectation expect(const Gesture& gesture, const Situation& situation)
{
    Expectation e;
    e.what = gesture.what;
    if (!situation.free)
        return e;
    const Shape shape(gesture);
    if (situation.box)
        expectAtQuestion(e, shape, situation);
    else if (situation.form)
        expectInWindow(e, shape, situation);
    return e;
}

std::vector<std::string> verify(const Expectation& expected, const Observed& seen, const Outcome& outcome)
{
    std::vector<std::string> wrong;
    if (!expected.armed)
        return wrong;
    const std::string gesture = "\"" + expected.what + "\"";
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    if (expected.box == Expectation::Box::None) {
        if (sorted(seen.clicks) != sorted(expected.clicks))
            wrong.push_back(gesture + " clicked " + list(seen.clicks) + ", expected " + list(expected.clicks));
        // A question that opened meanwhile took the rest of the input.
        if (seen.asked)
            return wrong;
        const auto sameRelease = [](const std::string& a, const std::string& b) { return a == b || b == "?"; };
        if (expected.releasesKnown &&
            !std::equal(seen.releases.begin(), seen.releases.end(), expected.releases.begin(), expected.releases.end(),
                        sameRelease))
            wrong.push_back(gesture + ": the window took releases of the mouse on " + list(seen.releases) +
                            ", expected " + list(expected.releases));
        if (expected.arrowUps >= 0 && seen.arrowUps != expected.arrowUps)
            wrong.push_back(gesture + ": the egg game took " + std::to_string(seen.arrowUps) +
                            " releases of an arrow key, expected " + std::to_string(expected.arrowUps));
        if (expected.closes != (seen.closes > 0))
            wrong.push_back(gesture + (expected.closes ? ": the window took no close request" : ": the window closed"));
        if (!seen.answers.empty())
            wrong.push_back(gesture + ": a question was answered");
        return wrong;
    }
    switch (expected.box) {
    case Expectation::Box::Stays:
    case Expectation::Box::Focus:
        if (!outcome.boxOpen || !seen.answers.empty())
            wrong.push_back(gesture + " closed the question" +
                            (seen.answers.empty() ? std::string() : std::string(" with ") + buttonName(seen.answers.front())));
        else if (outcome.boxFocus != expected.boxButton)
            wrong.push_back(gesture + " left the focus on " + buttonName(outcome.boxFocus) + ", expected " +
                            buttonName(expected.boxButton));
        // The window under the open question takes no click (once answered, the click that
        // asked comes through).
        if (!seen.clicks.empty())
            wrong.push_back(gesture + " at the question clicked " + list(seen.clicks));
        break;
    case Expectation::Box::Answer:
        if (seen.answers.size() != 1 || seen.answers.front() != expected.boxButton)
            wrong.push_back(gesture + " answered " +
                            (seen.answers.empty() ? std::string("nothing") : buttonName(seen.answers.front())) +
                            ", expected " + buttonName(expected.boxButton));
        break;
    case Expectation::Box::None: break;
    }
    return wrong;
}

} // namespace monkey
