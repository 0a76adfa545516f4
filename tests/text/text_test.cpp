// Text as the player sees it: bold that is bold, and every caption drawn whole, at the
// screen's ratio (QT_SCALE_FACTOR, set by the test's runner; 1 when unset).
#include "support/program_fixture.h"

#include "runtime/controls.h"
#include "runtime/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {

using testing_support::ProgramTest;

double ratio() { return qApp->devicePixelRatio(); }

// The device pixels that lie wholly or partly inside a rectangle of window pixels.
QRect device(QRect logical)
{
    const double r = ratio();
    return QRect(QPoint(int(std::floor(logical.left() * r)), int(std::floor(logical.top() * r))),
                 QPoint(int(std::ceil((logical.right() + 1) * r)) - 1, int(std::ceil((logical.bottom() + 1) * r)) - 1));
}

// A window with one label on a plain ground, far from the window's edges, so that
// nothing but the label's own rules can cut its text.
class Stage : public rt::Form {
public:
    Stage(rt::Runtime& runtime, const rt::LabelStyle& style, float width, float height, rt::Rgb ground)
        : rt::Form(runtime, "Stage", {.caption = "Stage", .width = 6000, .height = 1500, .backColor = ground})
        , label(*this, "Label1", {600, 450, width, height}, style)
    {
    }
    rt::Label label;
};

// A ground the text stands out on.
rt::Rgb groundFor(rt::Rgb text) { return text.r + text.g + text.b > 384 ? rt::Rgb{0, 0, 0} : rt::Rgb{255, 255, 255}; }

class TextTest : public ProgramTest {
protected:
    // The stage drawn at the screen's ratio, with `caption` in the model's style.
    QImage draw(Stage& stage, const QString& caption)
    {
        stage.label.setCaption(caption);
        stage.flush();
        return stage.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The device pixels that differ from the ground.
    static QRect inkBounds(const QImage& shot, rt::Rgb ground)
    {
        const QRgb g = qRgb(ground.r, ground.g, ground.b);
        QRect ink;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != g)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }
};

// The captions each label of the program can show, with the extremes of each number.
struct Captions {
    const char* form;
    const char* label;
    std::vector<QString> texts;
};

std::vector<QString> numbered(const char* prefix, std::initializer_list<int> numbers)
{
    std::vector<QString> texts{QString::fromUtf8(prefix)};
    for (int n : numbers)
        texts.push_back(QString::fromUtf8(prefix) + QString::number(n));
    return texts;
}

std::vector<Captions> everyCaption()
{
    std::vector<QString> time = {QString::fromUtf8("Čas: ")};
    for (int s = 60; s >= 0; --s)
        time.push_back(QString::fromUtf8(s > 9 ? "Čas: " : "Čas: 0") + QString::number(s));
    std::vector<QString> reel;
    for (int d = 0; d <= 9; ++d)
        reel.push_back(" " + QString::number(d));
    return {
        {"Form1", "Label1", {QString::fromUtf8("Vendrila1 - Vajíčka")}},
        {"Form1", "Label2", {QString::fromUtf8("Vendrila2 - Klobúky")}},
        {"Form1", "Label3", {QString::fromUtf8("Vendrila3 - Automat")}},
        {"Form1", "Label4", {QString::fromUtf8("© Vendrily")}},
        {"vendrila1", "Label1", numbered("Skóre: ", {0, 12, -3, -99, 888, -999})},
        {"vendrila1", "Label2", time},
        {"vendrila2", "Label1", numbered("Pokusy: ", {0, 1, 2, 3, 4, 5})},
        {"vendrila2", "Label2", numbered("Body: ", {0, -1, -5, 7, 19, 25})},
        {"vendrila3", "Label1", reel},
        {"vendrila3", "Label2", reel},
        {"vendrila3", "Label3", reel},
        {"vendrila3", "Label4", numbered("Peniaze: ", {0, 200, 1200, 2200, 88888})},
        {"vendrila3", "Label5", numbered("Výhier: ", {0, 30, 888})},
        {"vendrila3", "Label6", numbered("Vyhral si: ", {0, 200, 900, 1000, 1500})},
    };
}

rt::Form& formNamed(menu::Program& program, const char* name)
{
    for (rt::Form* f : {static_cast<rt::Form*>(&program.Form1), static_cast<rt::Form*>(&program.vendrila1),
                        static_cast<rt::Form*>(&program.vendrila2), static_cast<rt::Form*>(&program.vendrila3)})
        if (std::string_view(f->name()) == name)
            return *f;
    throw std::runtime_error(name);
}

TEST_F(TextTest, EveryCaptionIsDrawnWholeInsideTheAreaItIsDrawnInto)
{
    for (const Captions& c : everyCaption()) {
        const auto* model = dynamic_cast<rt::Label*>(formNamed(program, c.form).control(c.label));
        ASSERT_NE(model, nullptr) << c.form << "." << c.label;
        const rt::Rgb ground = groundFor(model->foreColor());
        // A label with a back colour or a border keeps its text inside it: stage the
        // text alone, as a free label would draw it, and hold it to that inner area.
        rt::LabelStyle free = model->style();
        const bool clips = free.backColor || free.sunken;
        free.backColor.reset();
        free.sunken = false;
        free.foreColor = model->foreColor();
        Stage stage(runtime, free, model->width(), model->height(), ground);
        stage.Show();
        const QRect inner = model->textRect().translated(-model->pixelRect().topLeft());
        for (const QString& text : c.texts) {
            SCOPED_TRACE(std::string(c.form) + "." + c.label + " \"" + text.toStdString() + "\"");
            const QImage shot = draw(stage, text);
            const QRect ink = inkBounds(shot, ground);
            ASSERT_FALSE(ink.isEmpty());
            const QRect place = stage.label.pixelRect();
            // Where the window repaints the label, and where the text may go.
            const QRect allowed = clips ? inner.translated(place.topLeft()) : stage.label.paintRect();
            EXPECT_TRUE(device(allowed).contains(ink))
                << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " outside "
                << device(allowed).x() << "," << device(allowed).y() << " " << device(allowed).width() << "x"
                << device(allowed).height();
            // Top-left aligned: the text starts at the label's left edge and does not
            // rise above its top.
            EXPECT_GE(ink.top(), device(place).top());
            if (!text.startsWith(' ')) {
                EXPECT_LE(ink.left(), device(place).left() + int(2 * ratio()));
            }
        }
        stage.Unload();
        settle();
    }
}

// Buttons centre their caption, access-key underline included, inside their edges.
TEST_F(TextTest, ButtonCaptionsStayInsideTheButtonsEdges)
{
    const struct {
        rt::Button& button;
        std::vector<const char*> captions;
    } cases[] = {
        {program.Form1.Command4, {"Koniec"}},
        {program.vendrila2.Command1, {"Hádať", "Znovu hrať"}},
        {program.vendrila3.Command1, {"&Spustiť", "Sto&p"}},
        {program.vendrila3.Command2, {"Znovu &hrať"}},
    };
    for (const auto& c : cases) {
        c.button.form().Show();
        for (const char* caption : c.captions) {
            SCOPED_TRACE(std::string(c.button.form().name()) + "." + c.button.name() + " " + caption);
            c.button.setCaption(QString::fromUtf8(caption));
            QWidget* w = c.button.widget();
            w->clearFocus();
            const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Inside the two-pixel edge the face is plain: ink there is the caption's.
            const QRect face = device(w->rect().adjusted(2, 2, -2, -2));
            const QColor faceColour = shot.pixelColor(face.topLeft());
            int ink = 0, onEdge = 0;
            for (int y = face.top(); y <= face.bottom(); ++y)
                for (int x = face.left(); x <= face.right(); ++x) {
                    if (shot.pixelColor(x, y) == faceColour)
                        continue;
                    ++ink;
                    onEdge += x == face.left() || x == face.right() || y == face.top() || y == face.bottom();
                }
            EXPECT_GT(ink, 20);
            EXPECT_EQ(onEdge, 0) << "the caption runs into the button's edge";
        }
        c.button.form().Unload();
        settle();
    }
}

// The mean length of the horizontal runs of ink, each pixel counted by how much of the
// text colour it carries, in window pixels: stroke weight, fair to smoothing.
double meanInkRun(const QImage& shot, rt::Rgb ground, rt::Rgb text)
{
    const double span = std::abs(int(text.g) - int(ground.g));
    double sum = 0;
    int runs = 0;
    for (int y = 0; y < shot.height(); ++y) {
        double run = 0;
        for (int x = 0; x <= shot.width(); ++x) {
            const double cover = x < shot.width() ? std::abs(qGreen(shot.pixel(x, y)) - int(ground.g)) / span : 0;
            if (cover > 0.02) {
                run += cover;
            } else if (run > 0) {
                sum += run;
                ++runs;
                run = 0;
            }
        }
    }
    return runs ? sum / runs / ratio() : 0;
}

TEST_F(TextTest, BoldIsBoldAtEverySizeInUse)
{
    const QString sample = QString::fromUtf8("Vendrila Klobúky Skóre Čas Peniaze Výhier 0123456789");
    const rt::Rgb black{0, 0, 0}, white{255, 255, 255};
    const auto weight = [&](rt::Font font) {
        Stage stage(runtime, {.foreColor = black, .font = font}, 5000, 255, white);
        stage.Show();
        const double run = meanInkRun(draw(stage, sample), white, black);
        stage.Unload();
        settle();
        return run;
    };
    const double regular = weight({8.25f, false});
    EXPECT_LT(regular, 1.9);
    for (float points : {8.25f, 9.75f}) {
        SCOPED_TRACE(points);
        const double bold = weight({points, true});
        EXPECT_GE(bold, 2.0);
        EXPECT_GE(bold, regular * 1.4) << "regular " << regular;
    }
}

// Both embedded faces load, and the labels' fonts are theirs: without them every
// caption would quietly change its width.
TEST_F(TextTest, EveryEmbeddedFaceLoads)
{
    EXPECT_TRUE(rt::registerFonts());
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Vendrily Sans"));
    EXPECT_EQ(styles.size(), 2) << styles.join(", ").toStdString();
    for (bool bold : {false, true}) {
        const QFontInfo face(rt::makeFont({8.25f, bold}));
        EXPECT_EQ(face.family(), QStringLiteral("Vendrily Sans"));
        EXPECT_EQ(face.bold(), bold);
        EXPECT_EQ(face.pixelSize(), 11);
    }
}

} // namespace
