#pragma once

#include "picture.h"
#include "types.h"

#include <QPointer>
#include <QRect>

#include <string_view>
#include <vector>

class QWidget;

namespace rt {

class Control;
class FormWindow;
class Placed;
class Runtime;

struct FormStyle {
    const char* caption = "";
    float width = 0;  // client area, twips
    float height = 0;
    const char* icon = nullptr;
    const char* background = nullptr; // drawn at natural size from the top-left corner, cropped
    Rgb backColor{255, 255, 255};
};

// A window. The object lives for the whole program and keeps its variables; Show
// builds its on-screen window and controls from their design values, Unload takes
// them down again.
//
// Its members fall into three groups:
// - the window class's own runtime, spelt as the layout names it (Show, Unload, MsgBox,
//   Rnd, Form_Load...): all that a game or the menu calls;
// - what the program, its tests and its tools read of a window from outside
//   (camelCase): the window classes have no use for it;
// - the runtime's plumbing (the control registry, the input gate, the repaint), private
//   to the runtime's own classes.
class Form {
public:
    Form(Runtime& runtime, const char* name, FormStyle style);
    virtual ~Form();
    Q_DISABLE_COPY_MOVE(Form)

    // Loads the window if needed (controls at design values, then Form_Load), shows and
    // activates it.
    void Show();
    // Runs Form_Unload, then takes the window down. Safe from inside the window's own
    // handlers: the widgets are freed once the current event is over.
    void Unload();
    bool loaded() const { return loaded_; }
    // A question of this window is open: until its answer the window takes no input.
    bool asking() const { return asking_ > 0; }

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // A key was released while no control had the focus (a focused button takes its
    // keys itself): Windows virtual-key code and modifier bits (1 Shift, 2 Ctrl, 4 Alt).
    virtual void Form_KeyUp(int keyCode, int shift);

protected:
    void Randomize();
    float Rnd();
    // floor(Rnd() × n) for n > 0, from one draw: a whole number from 0 to n − 1, each
    // as likely, which the games rely on.
    int RndInt(int n);
    int MsgBox(const Text& prompt, int buttons, const Text& title);
    void Beep();
    void End();
    // Touch steers `control` as the left and right arrow keys do (TouchInput): a finger
    // beside it is the arrow key of that side, which Form_KeyUp takes as it takes the
    // key's. For a window played with the arrow keys alone, on a phone or a touchscreen.
    void steerByTouch(Placed& control) { steered_ = &control; }

public:
    // Seen from outside.
    const char* name() const { return name_; }
    const FormStyle& style() const { return style_; }
    Runtime& runtime() const { return runtime_; }
    // The top-level widget while loaded, else null.
    QWidget* window() const;
    const std::vector<Control*>& controls() const { return controls_; }
    Control* control(std::string_view name) const;
    // The control that touch steers with the arrow keys, if any.
    Placed* steeredByTouch() const { return steered_; }
    // Measures what changed and asks the window to repaint it: for a test or a tool that
    // sets controls directly. Every event does it after its handler (dispatch).
    void flush();

private:
    friend class Control;
    friend class FormWindow;
    friend class Runtime;

    // Every call into the window class's code (its handlers, Form_Load) goes through
    // dispatch or input, which is what keeps the screen and the model in step: a handler
    // only notes what it changed, and the runtime measures and repaints it once the
    // handler is over (flush). The one exception is Form_Unload, whose window goes away
    // with nothing left to paint.
    template <class Handler>
    void dispatch(Handler&& handler)
    {
        handler();
        flush();
    }
    // The one gate for the player's input: every click, key, touch and accessibility
    // press comes through here. While the window's question is open, or once the window
    // is gone, nothing passes, so no handler runs inside another one's question or on a
    // window that is no longer there. Returns whether the handler ran.
    template <class Handler>
    bool input(Handler&& handler)
    {
        if (!loaded_ || asking())
            return false;
        dispatch(handler);
        return true;
    }
    // Notes that these window pixels must be painted again (what lies outside the
    // client area, such as an egg above it, needs no painting).
    void invalidate(const QRect& pixels);
    // A control has something to measure before the next repaint (a new caption).
    void measureLater() { measure_ = true; }
    void addControl(Control* control) { controls_.push_back(control); }
    void takeDown();
    // The window of another loaded form, the latest shown: a new window opens on its screen.
    const QWidget* besideWindow() const;

    Runtime& runtime_;
    const char* const name_;
    const FormStyle style_;
    const Picture icon_;
    const Picture background_;
    std::vector<Control*> controls_;
    Placed* steered_ = nullptr;
    QPointer<FormWindow> window_;
    const QRect clientRect_;
    bool measure_ = false;
    bool loaded_ = false;
    bool unloading_ = false;
    int asking_ = 0;
};

} // namespace rt
