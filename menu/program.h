#pragma once

#include "eggs/egg_window.h"
#include "hats/hat_window.h"
#include "menu/menu_window.h"
#include "slots/slot_window.h"

namespace menu {

// The four windows of the program, one object each for the whole run.
struct Program {
    explicit Program(rt::Runtime& runtime)
        : Form1(runtime)
        , vendrila1(runtime, Form1)
        , vendrila2(runtime, Form1)
        , vendrila3(runtime, Form1)
    {
        Form1.setGames(vendrila1, vendrila2, vendrila3);
    }

    // The program starts with the menu and nothing else.
    void start() { Form1.Show(); }

    MenuWindow Form1;
    eggs::EggWindow vendrila1;
    hats::HatWindow vendrila2;
    slots::SlotWindow vendrila3;
};

} // namespace menu
