#pragma once

#include <QPoint>

#include <optional>
#include <string>
#include <vector>

namespace monkey {

// One input as a player's devices give it to the X server.
struct XInput {
    enum Kind { Move, Button, Key, Close, Wait };
    enum Target { Loaded, Box };
    Kind kind = Wait;
    QPoint at;              // Move: on the screen
    int number = 0;         // Button: 1 left, 2 middle, 3 right; Wait: milliseconds
    std::string keysym;     // Key: the keysym's name, as X names it ("Left", "space")
    bool down = false;      // Button, Key
    Target target = Loaded; // Close, through the window manager: the loaded window or its question

    static XInput move(QPoint at);
    static XInput button(int number, bool down);
    static XInput key(std::string name, bool down);
    static XInput close(Target target);
    static XInput wait(int ms);
};

// One event of the player: what it is, and the input that makes it.
struct Gesture {
    std::string what;
    std::vector<XInput> inputs;

    void click(QPoint at, int button = 1);
    // Presses and releases the key, with the modifiers held around it.
    void press(const std::string& key, const std::vector<std::string>& modifiers = {});
};

// One line each, as the input file of a replay holds them.
std::string toText(const XInput& input);
std::optional<XInput> parseInput(const std::string& line);

} // namespace monkey
