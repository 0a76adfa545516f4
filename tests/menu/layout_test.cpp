// Every window and control comes up at its design place, size and state.
#include "support/program_fixture.h"

#include "runtime/controls.h"

#include <QWidget>

namespace {

using testing_support::ProgramTest;

// Each row gives a form's name, the caption its top-level widget must carry, and the client size
// in pixels that the widget's size() must equal once the form is shown.
struct WindowCase {
    const char* form;
    const char* caption;
    int width; // client area, pixels
    int height;
};

// The captions are UTF-8 literals, so the test turns them into QString with fromUtf8 before
// comparing them with windowTitle().
const WindowCase windows[] = {
    {"Form1", "Vendrily", 347, 232},
    {"vendrila1", "Vajíčka", 259, 234},
    {"vendrila2", "Klobúky", 195, 173},
    {"vendrila3", "Automat", 194, 123},
};

// Each row gives a control's design left, top, width and height, in the same units that rt::Placed
// reports. The values are compared with exact float equality. Lines have a height of 0. The
// visible flag is checked only for Form1.
struct ControlCase {
    const char* form;
    const char* control;
    float left, top, width, height;
    bool visible;
};

// Rows for one form need not be grouped. load() shows the form again for every row, so the order
// of the rows does not matter.
const ControlCase controls[] = {
    {"Form1", "Label1", 120, 120, 1575, 255, true},
    {"Form1", "Label2", 120, 1320, 1575, 255, true},
    {"Form1", "Label3", 120, 2520, 1695, 255, true},
    {"Form1", "Image1", 2040, 120, 3015, 2805, true},
    {"Form1", "Image2", 2040, 240, 3015, 2730, false},
    {"Form1", "Image3", 2040, 600, 3000, 2220, false},
    {"Form1", "Line1", 1800, 240, 240, 0, true},
    {"Form1", "Line2", 1800, 1440, 240, 0, false},
    {"Form1", "Line3", 1800, 2640, 240, 0, false},
    {"Form1", "Label4", 1320, 3240, 1095, 255, true},
    {"Form1", "Command1", 120, 360, 735, 615, true},
    {"Form1", "Command2", 120, 1560, 735, 615, true},
    {"Form1", "Command3", 120, 2760, 735, 615, true},
    {"Form1", "Command4", 2760, 3000, 1575, 375, true},
    {"vendrila1", "Label1", 120, 120, 1335, 255, true},
    {"vendrila1", "Label2", 120, 360, 1215, 255, true},
    {"vendrila1", "Image1", 0, 2880, 480, 480, true},
    {"vendrila2", "gulicka", 0, 1440, 240, 240, false},
    {"vendrila2", "klobuk1", 360, 1320, 480, 480, true},
    {"vendrila2", "klobuk2", 1200, 1320, 480, 480, true},
    {"vendrila2", "klobuk3", 2040, 1320, 480, 480, true},
    {"vendrila2", "Label1", 120, 120, 1095, 255, true},
    {"vendrila2", "Label2", 120, 360, 1095, 255, true},
    {"vendrila2", "Image1", 1200, 0, 1785, 645, true},
    {"vendrila2", "Command1", 720, 2040, 1455, 375, true},
    {"vendrila3", "Label1", 1680, 240, 255, 285, true},
    {"vendrila3", "Label2", 2040, 240, 255, 285, true},
    {"vendrila3", "Label3", 2400, 240, 255, 285, true},
    {"vendrila3", "Label4", 60, 120, 1455, 255, true},
    {"vendrila3", "Label5", 60, 360, 1455, 255, true},
    {"vendrila3", "vyhra1", 1320, 1200, 480, 420, true},
    {"vendrila3", "vyhra2", 1800, 1320, 480, 420, true},
    {"vendrila3", "vyhra3", 2280, 960, 480, 420, true},
    {"vendrila3", "p2", 3240, 720, 480, 420, false},
    {"vendrila3", "p1", 3240, 240, 480, 420, false},
    {"vendrila3", "Label6", 60, 600, 1455, 255, true},
    {"vendrila3", "Line1", 0, 360, 1560, 0, true},
    {"vendrila3", "Line2", 0, 600, 1560, 0, true},
    {"vendrila3", "Shape1", 0, 120, 1575, 735, true},
    {"vendrila3", "Command1", 120, 1080, 975, 375, true},
    {"vendrila3", "Command2", 120, 1440, 975, 375, true},
};

// Adds lookup of the program's four forms by their name(), for use by the table-driven tests.
class LayoutTest : public ProgramTest {
protected:
    // Searches the four forms in turn, comparing name() with string_view. For an unknown name it
    // records a non-fatal failure and returns Form1, so the calling loop goes on with the
    // remaining rows.
    rt::Form& form(const char* name)
    {
        for (rt::Form* f : {static_cast<rt::Form*>(&program.Form1), static_cast<rt::Form*>(&program.vendrila1),
                            static_cast<rt::Form*>(&program.vendrila2), static_cast<rt::Form*>(&program.vendrila3)})
            if (std::string_view(f->name()) == name)
                return *f;
        ADD_FAILURE() << "no window " << name;
        return program.Form1;
    }
    // Loads the window on its own; the menu stays out of the way.
    rt::Form& load(const char* name)
    {
        rt::Form& f = form(name);
        f.Show();
        return f;
    }
};

// A fixed client area shows as minimumSize equal to maximumSize. The title bar must offer only a
// close button, and the window must have an icon.
TEST_F(LayoutTest, WindowsHaveTheirCaptionAndFixedClientArea)
{
    for (const WindowCase& w : windows) {
        SCOPED_TRACE(w.form);
        rt::Form& f = load(w.form);
        QWidget* window = f.window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(window->size(), QSize(w.width, w.height));
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window must not be resizable";
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window->windowIcon().isNull());
    }
}

// The positions are read right after Show, before any input. Game forms run Form_Load, which may
// have changed visibility already, so only geometry is compared there.
TEST_F(LayoutTest, ControlsStartAtTheirDesignValues)
{
    for (const ControlCase& c : controls) {
        SCOPED_TRACE(std::string(c.form) + "." + c.control);
        rt::Form& f = load(c.form);
        // A control that is not an rt::Placed, or a name the form does not know, gives null here.
        // The ASSERT then ends the whole test rather than just this row.
        auto* placed = dynamic_cast<rt::Placed*>(f.control(c.control));
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->left(), c.left);
        EXPECT_EQ(placed->top(), c.top);
        EXPECT_EQ(placed->width(), c.width);
        EXPECT_EQ(placed->height(), c.height);
        // Form_Load may move controls of the games; only the menu's initial state is fixed here.
        if (std::string_view(c.form) == "Form1") {
            EXPECT_EQ(placed->visible(), c.visible);
        }
    }
}

// Every button's widget geometry must equal the pixel rectangle that pixelRect() derives from its
// design values. Controls that are not buttons are skipped by the dynamic_cast.
TEST_F(LayoutTest, ButtonsSitAtTheirPixelRectangles)
{
    for (const char* name : {"Form1", "vendrila2", "vendrila3"}) {
        rt::Form& f = load(name);
        for (rt::Control* c : f.controls()) {
            auto* button = dynamic_cast<rt::Button*>(c);
            if (!button)
                continue;
            SCOPED_TRACE(std::string(name) + "." + c->name());
            ASSERT_NE(button->widget(), nullptr);
            EXPECT_EQ(button->widget()->geometry(), button->pixelRect());
        }
    }
}

// The intervals are in milliseconds. The entries hold references to the program's own timers, so
// the check reads their live settings.
TEST_F(LayoutTest, TimersHaveTheirIntervals)
{
    struct {
        const rt::Timer& timer;
        int interval;
    } const timers[] = {
        {program.vendrila1.Timer1, 10}, {program.vendrila1.kolizie, 10},
        {program.vendrila1.Timer2, 1000}, {program.vendrila3.Timer1, 50}};
    for (const auto& t : timers)
        EXPECT_EQ(t.timer.interval(), t.interval) << t.timer.name();
}

// The values include negative, fractional and out-of-window tops. A setTop followed by top() must
// return the exact same float, with no rounding to pixels in between.
TEST_F(LayoutTest, TwipsReadBackExactlyAsPut)
{
    rt::Image& egg = program.vendrila1.vajicko1;
    for (float twips : {-3840.0f, -480.0f, 0.0f, 120.0f, 3480.0f, 3600.0f, 1234.5f})
    {
        egg.setTop(twips);
        EXPECT_EQ(egg.top(), twips);
    }
}

} // namespace
