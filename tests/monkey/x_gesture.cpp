/*
 * Builds single inputs of each kind, puts them together into gestures, and turns each input into
 * one line of text and back: a kind letter followed by its fields. Each factory sets only the
 * fields of its own kind and leaves the rest at their defaults, and a wait keeps its milliseconds
 * in number. parseInput accepts exactly what toText writes, which is how a replay reads back the
 * input that was sent.
 */
#include "x_gesture.h"

#include <sstream>

namespace monkey {

XInput XInput::move(QPoint at)
{
    XInput i;
    i.kind = Move;
    i.at = at;
    return i;
}

XInput XInput::button(int number, bool down)
{
    XInput i;
    i.kind = Button;
    i.number = number;
    i.down = down;
    return i;
}

XInput XInput::key(std::string name, bool down)
{
    XInput i;
    i.kind = Key;
    i.keysym = std::move(name);
    i.down = down;
    return i;
}

XInput XInput::close(Target target)
{
    XInput i;
    i.kind = Close;
    i.target = target;
    return i;
}

XInput XInput::wait(int ms)
{
    XInput i;
    i.kind = Wait;
    i.number = ms;
    return i;
}

// The move comes first, so the pointer is in place before the press. No move comes between press
// and release, so the gesture does not count as a drag.
void Gesture::click(QPoint at, int button)
{
    inputs.push_back(XInput::move(at));
    inputs.push_back(XInput::button(button, true));
    inputs.push_back(XInput::button(button, false));
}

void Gesture::press(const std::string& key, const std::vector<std::string>& modifiers)
{
    for (const std::string& m : modifiers)
        inputs.push_back(XInput::key(m, true));
    inputs.push_back(XInput::key(key, true));
    inputs.push_back(XInput::key(key, false));
    // Modifiers are released in the reverse order of pressing, nesting around the key.
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
        inputs.push_back(XInput::key(*m, false));
}

// Writes M x y, B n d or u, K name d or u, C box or loaded, W ms.
std::string toText(const XInput& input)
{
    std::ostringstream out;
    switch (input.kind) {
    case XInput::Move: out << "M " << input.at.x() << ' ' << input.at.y(); break;
    case XInput::Button: out << "B " << input.number << (input.down ? " d" : " u"); break;
    case XInput::Key: out << "K " << input.keysym << (input.down ? " d" : " u"); break;
    case XInput::Close: out << "C " << (input.target == XInput::Box ? "box" : "loaded"); break;
    case XInput::Wait: out << "W " << input.number; break;
    }
    return out.str();
}

// Fields are read with >>, which splits on whitespace. Text after the expected fields is ignored;
// a missing field, a direction other than d or u, or an unknown target gives nullopt. An empty
// line leaves kind at 0, which falls to the default.
std::optional<XInput> parseInput(const std::string& line)
{
    std::istringstream in(line);
    char kind = 0;
    in >> kind;
    std::string word;
    switch (kind) {
    case 'M': {
        int x = 0, y = 0;
        if (in >> x >> y)
            return XInput::move(QPoint(x, y));
        break;
    }
    case 'B': {
        int number = 0;
        if (in >> number >> word && (word == "d" || word == "u"))
            return XInput::button(number, word == "d");
        break;
    }
    case 'K': {
        std::string name;
        if (in >> name >> word && (word == "d" || word == "u"))
            return XInput::key(name, word == "d");
        break;
    }
    case 'C':
        if (in >> word && (word == "box" || word == "loaded"))
            return XInput::close(word == "box" ? XInput::Box : XInput::Loaded);
        break;
    case 'W': {
        int ms = 0;
        if (in >> ms)
            return XInput::wait(ms);
        break;
    }
    default: break;
    }
    return std::nullopt;
}

} // namespace monkey
