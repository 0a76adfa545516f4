/*
 * Maps the monkey's Window values to the program's four forms and their names, and copies the
 * program's state into a Snapshot for the checker. capture reads every form's fields whether or
 * not that form is loaded, so two snapshots are equal only when all four forms agree. loadedForm
 * and windowOf tell which form is in play: the first only when exactly one form is loaded, the
 * second by matching a widget against each form's window.
 */
#include "snapshot.h"

#include "runtime/runtime.h"

#include <QWidget>

namespace monkey {

const char* name(Window window)
{
    switch (window) {
    case Window::None: return "none";
    case Window::Menu: return "Form1";
    case Window::Eggs: return "vendrila1";
    case Window::Hats: return "vendrila2";
    case Window::Slots: return "vendrila3";
    }
    // Reached only for a value outside the enum.
    return "?";
}

rt::Form* form(menu::Program& program, Window window)
{
    switch (window) {
    case Window::Menu: return &program.Form1;
    case Window::Eggs: return &program.vendrila1;
    case Window::Hats: return &program.vendrila2;
    case Window::Slots: return &program.vendrila3;
    case Window::None: break;
    }
    return nullptr;
}

Window windowOf(menu::Program& program, const QObject* widget)
{
    // A null widget, and any widget that is none of the four windows, gives None.
    if (!widget)
        return Window::None;
    // None is left out of the loop because form returns null for it.
    for (Window w : {Window::Menu, Window::Eggs, Window::Hats, Window::Slots})
        if (form(program, w)->window() == widget)
            return w;
    return Window::None;
}

rt::Form* loadedForm(const rt::Runtime& runtime)
{
    const auto& loaded = runtime.loadedForms();
    // With zero or several forms loaded, the result is null, so a caller never picks one of two
    // windows.
    return loaded.size() == 1 ? loaded.front() : nullptr;
}

namespace {

int pictureOf(const rt::Image& spot, const slots::SlotWindow& slot)
{
    // Checked first, so an empty spot gives 0 even when p1 or p2 is empty too.
    if (spot.picture().isNull())
        return 0;
    // Any picture that is neither p1's nor p2's also gives 0.
    if (spot.picture() == slot.p1.picture())
        return 1;
    if (spot.picture() == slot.p2.picture())
        return 2;
    return 0;
}

} // namespace

Snapshot capture(const menu::Program& p, const rt::Runtime& runtime)
{
    Snapshot s;
    // Counts every loaded form, while loaded keeps the last loaded one in list order. With
    // vendrila2 and vendrila3 both loaded, loaded is Slots and loadedCount is 2.
    s.loadedCount = static_cast<int>(runtime.loadedForms().size());
    const std::pair<const rt::Form*, Window> forms[] = {
        {&p.Form1, Window::Menu}, {&p.vendrila1, Window::Eggs}, {&p.vendrila2, Window::Hats}, {&p.vendrila3, Window::Slots}};
    for (const auto& [f, w] : forms)
        if (f->loaded())
            s.loaded = w;

    const auto& m = p.Form1;
    s.menu.images = {m.Image1.visible(), m.Image2.visible(), m.Image3.visible()};
    s.menu.lines = {m.Line1.visible(), m.Line2.visible(), m.Line3.visible()};

    const auto& e = p.vendrila1;
    // Index i holds vajicko(i + 1), the same order in left and top.
    const rt::Image* eggs[] = {&e.vajicko1, &e.vajicko2, &e.vajicko3, &e.vajicko4};
    for (int i = 0; i < 4; ++i) {
        s.eggs.left[i] = eggs[i]->left();
        s.eggs.top[i] = eggs[i]->top();
    }
    s.eggs.basketLeft = e.Image1.left();
    s.eggs.basketTop = e.Image1.top();
    s.eggs.skore = e.skore;
    s.eggs.cas = e.cas;
    s.eggs.score = e.Label1.caption();
    s.eggs.time = e.Label2.caption();
    // The three timer flags show whether the program left each timer running.
    s.eggs.fall = e.Timer1.enabled();
    s.eggs.catches = e.kolizie.enabled();
    s.eggs.clock = e.Timer2.enabled();

    const auto& h = p.vendrila2;
    s.hats.pokusy = h.pokusy;
    s.hats.body = h.body;
    s.hats.attempts = h.Label1.caption();
    s.hats.points = h.Label2.caption();
    s.hats.pointsColor = h.Label2.foreColor();
    s.hats.hatLeft = {h.klobuk1.left(), h.klobuk2.left(), h.klobuk3.left()};
    s.hats.hatTop = {h.klobuk1.top(), h.klobuk2.top(), h.klobuk3.top()};
    s.hats.ballLeft = h.gulicka.left();
    s.hats.ballTop = h.gulicka.top();
    s.hats.ballVisible = h.gulicka.visible();
    s.hats.caption = h.Command1.caption();
    s.hats.enabled = h.Command1.enabled();

    const auto& sl = p.vendrila3;
    s.slots.digits = {sl.cislo1, sl.cislo2, sl.cislo3};
    s.slots.peniaze = sl.peniaze;
    s.slots.vyhier = sl.vyhier;
    s.slots.vyhra = sl.vyhra;
    s.slots.labels = {sl.Label1.caption(), sl.Label2.caption(), sl.Label3.caption(),
                      sl.Label4.caption(), sl.Label5.caption(), sl.Label6.caption()};
    s.slots.digitColors = {sl.Label1.foreColor(), sl.Label2.foreColor(), sl.Label3.foreColor()};
    // Index 0 is vyhra2, matching the reel order of the SlotState arrays.
    const rt::Image* spots[] = {&sl.vyhra2, &sl.vyhra1, &sl.vyhra3};
    for (int i = 0; i < 3; ++i) {
        s.slots.spotVisible[i] = spots[i]->visible();
        s.slots.spotPicture[i] = pictureOf(*spots[i], sl);
    }
    s.slots.caption1 = sl.Command1.caption();
    s.slots.enabled1 = sl.Command1.enabled();
    s.slots.caption2 = sl.Command2.caption();
    s.slots.enabled2 = sl.Command2.enabled();
    s.slots.timer = sl.Timer1.enabled();
    return s;
}

} // namespace monkey
