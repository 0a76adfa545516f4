#pragma once

#include "menu/program.h"

#include <QString>

#include <array>

namespace monkey {

enum class Window { None, Menu, Eggs, Hats, Slots };
const char* name(Window window);

struct MenuState {
    std::array<bool, 3> images{};
    std::array<bool, 3> lines{};
    bool operator==(const MenuState&) const = default;
};

struct EggState {
    std::array<float, 4> left{};
    std::array<float, 4> top{};
    float basketLeft = 0;
    float basketTop = 0;
    int skore = 0;
    int cas = 0;
    QString score;
    QString time;
    bool fall = false;  // Timer1
    bool catches = false; // kolizie
    bool clock = false; // Timer2
    bool operator==(const EggState&) const = default;
};

struct HatState {
    int pokusy = 0;
    int body = 0;
    QString attempts;
    QString points;
    rt::Rgb pointsColor;
    std::array<float, 3> hatLeft{};
    std::array<float, 3> hatTop{};
    float ballLeft = 0;
    float ballTop = 0;
    bool ballVisible = false;
    QString caption;
    bool enabled = false;
    bool operator==(const HatState&) const = default;
};

struct SlotState {
    std::array<int, 3> digits{};
    int peniaze = 0;
    int vyhier = 0;
    int vyhra = 0;
    std::array<QString, 6> labels; // Label1 .. Label6
    std::array<rt::Rgb, 3> digitColors{};
    // Win spots in reel order: vyhra2, vyhra1, vyhra3.
    std::array<bool, 3> spotVisible{};
    std::array<int, 3> spotPicture{}; // 0 none or other, 1 coins, 2 banknotes
    QString caption1;
    bool enabled1 = false;
    QString caption2;
    bool enabled2 = false;
    bool timer = false;
    bool operator==(const SlotState&) const = default;
};

// What the program shows and holds at one moment.
struct Snapshot {
    Window loaded = Window::None;
    int loadedCount = 0;
    MenuState menu;
    EggState eggs;
    HatState hats;
    SlotState slots;
    bool operator==(const Snapshot&) const = default;
};

Snapshot capture(const menu::Program& program, const rt::Runtime& runtime);
rt::Form* form(menu::Program& program, Window window);
// The program's window that is this widget, if any.
Window windowOf(menu::Program& program, const QObject* widget);
// The one window that is loaded, or none while there are several or none.
rt::Form* loadedForm(const rt::Runtime& runtime);

} // namespace monkey
