#include "form.h"

#include "accessibility.h"
#include "control.h"
#include "form_window.h"
#include "runtime.h"
#include "services.h"
#include "window_show.h"

#include <cmath>

namespace rt {

Form::Form(Runtime& runtime, const char* name, FormStyle style)
    : runtime_(runtime)
    , name_(name)
    , style_(style)
    , icon_(style.icon ? Picture::load(style.icon) : Picture())
    , background_(style.background ? Picture::load(style.background, TwipRect{0, 0, style.width, style.height}.pixels().size())
                                   : Picture())
    , clientRect_(TwipRect{0, 0, style.width, style.height}.pixels())
{
}

Form::~Form()
{
    // The controls, members of the window class, are gone already; only the widgets remain.
    if (FormWindow* window = window_.data()) {
        window->release();
        delete window;
    }
}

QWidget* Form::window() const { return window_.data(); }

Control* Form::control(std::string_view name) const
{
    for (Control* c : controls_)
        if (name == c->name())
            return c;
    return nullptr;
}

void Form::Form_KeyUp(int, int) {}

void Form::Show()
{
    const bool loading = !loaded_;
    if (loading) {
        auto* window = new FormWindow(*this, icon_, background_);
        window_ = window;
        loaded_ = true;
        runtime_.formLoaded(this);
        for (Control* c : controls_) {
            c->reset();
            c->attach(*window);
        }
        // What the first paint shows is decoded beside the rest: the window's showing and
        // its texts' fonts (FormWindow::prepare).
        background_.decodeAhead();
        for (const Control* c : controls_)
            c->decodeAhead();
        window->focusFirstControl();
        window->repainter().forget(); // the first paint draws everything
        dispatch([this] { Form_Load(); });
        if (!loaded_) // Form_Load may unload its own window
            return;
        window->placeOnScreen(besideWindow());
    }
    showWindow(*window_);
    window_->raise();
    window_->activateWindow();
    // On X, showing waits until the server has the request to map the window: the window
    // manager frames and maps it while the fonts, texts and pictures that the first
    // paint draws are made ready here.
    if (loading)
        window_->prepare();
    announceShown(*this);
}

void Form::Unload()
{
    if (!loaded_ || unloading_)
        return;
    unloading_ = true;
    Form_Unload();
    unloading_ = false;
    takeDown();
    runtime_.formUnloaded(this);
}

void Form::takeDown()
{
    for (Control* c : controls_)
        c->detach();
    loaded_ = false;
    if (FormWindow* window = window_.data()) {
        window_ = nullptr;
        window->release();
        window->hide();
        window->deleteLater();
    }
}

const QWidget* Form::besideWindow() const
{
    // A game opens on the screen the menu is on, and the menu comes back to the game's.
    const auto& loaded = runtime_.loadedForms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if (*it != this && (*it)->window_ && (*it)->window_->isVisible())
            return (*it)->window_.data();
    return nullptr;
}

void Form::invalidate(const QRect& pixels)
{
    if (FormWindow* window = window_.data(); window && loaded_)
        window->repainter().note(pixels & clientRect_);
}

void Form::flush()
{
    if (measure_) {
        measure_ = false;
        for (Control* c : controls_)
            c->measure();
    }
    if (FormWindow* window = window_.data())
        window->repainter().request();
}

void Form::Randomize() { runtime_.services().randomize(); }

float Form::Rnd() { return runtime_.services().rnd(); }

int Form::RndInt(int n)
{
    // In double, so that r × n cannot round up to n; Rnd keeps r below 1.
    return static_cast<int>(std::floor(static_cast<double>(Rnd()) * n));
}

int Form::MsgBox(const Text& prompt, int buttons, const Text& title)
{
    flush();
    ++asking_;
    const int answer = runtime_.services().msgBox(window_.data(), prompt, buttons, title);
    --asking_;
    return answer;
}

void Form::Beep() { runtime_.services().beep(); }

void Form::End() { runtime_.End(); }

} // namespace rt
