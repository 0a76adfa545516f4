/*
 * A test window whose handlers only record what happens to it. Clicks and timer ticks append the
 * handler's name to log, key releases append the pair (keyCode, shift) to keys, and Form_Load logs
 * and increments counter. A test sets unloadOnClick or unloadOnTick first, so that Command1's
 * click or Timer1's tick unloads the window from inside its own handler. The constructor body
 * attaches handlers after all member controls are built.
 */
#pragma once

#include "runtime/controls.h"

#include <vector>

// A small window with one control of each kind, recording what happens to it.
class TestForm : public rt::Form {
public:
    explicit TestForm(rt::Runtime& runtime, const char* name = "TestForm")
        : rt::Form(runtime, name, {.caption = "Skúška", .width = 3000, .height = 2400})
    {
        // The name is logged before Unload, so the click appears in log even when it closes the
        // window.
        Command1.onClick([this] { log.push_back("Command1_Click"); if (unloadOnClick) Unload(); });
        Command2.onClick([this] { log.push_back("Command2_Click"); });
        Label1.onClick([this] { log.push_back("Label1_Click"); });
        Image1.onClick([this] { log.push_back("Image1_Click"); });
        Image2.onClick([this] { log.push_back("Image2_Click"); });
        Timer1.onTick([this] {
            log.push_back("Timer1_Timer");
            if (unloadOnTick)
                Unload();
        });
    }
    void Form_Load() override
    {
        log.push_back("Form_Load");
        ++counter;
    }
    void Form_Unload() override { log.push_back("Form_Unload"); }
    void Form_KeyUp(int keyCode, int shift) override { keys.push_back({keyCode, shift}); }
    // Asks a Yes/No question, as a handler would.
    int ask() { return MsgBox("Otázka?", rt::YesNo + rt::QuestionIcon, "Skúška"); }

    std::vector<std::string> log;
    std::vector<std::pair<int, int>> keys;
    int counter = 0; // a window variable: it outlives Unload
    bool unloadOnClick = false;
    bool unloadOnTick = false;

    rt::Image Image1{*this, "Image1", {0, 0, 1500, 1500}, {.accessibleName = "Obrázok"}};
    rt::Image Image2{*this, "Image2", {750, 750, 1500, 1500}, {}}; // above Image1 where they overlap
    rt::Label Label1{*this, "Label1", {120, 1800, 1200, 255}, {.caption = "Text"}};
    rt::Button Command1{*this, "Command1", {1500, 1800, 1200, 375}, {.caption = "&Spustiť"}};
    rt::Button Command2{*this, "Command2", {1500, 1200, 1200, 375}, {.caption = "Sto&p"}};
    // Interval 10 ms, created disabled: it ticks only once a test enables it.
    rt::Timer Timer1{*this, "Timer1", 10, false};
};
