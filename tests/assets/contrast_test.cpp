// Text drawn straight onto a window's background picture must stand out from it: every
// transparent label of every window, measured against the part of the picture under it.
#include "assets/wcag.h"
#include "support/program_fixture.h"

#include "runtime/label.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using assets_testing::contrast;
using assets_testing::luminance;
using testing_support::ProgramTest;

struct TextOnPicture {
    std::string name; // window.label, and when the colour is a later one, which
    QRect rect;
    rt::Rgb color;
    const char* picture;
};

struct Contrast {
    double mean = 0;    // against the mean luminance under the label
    double reached = 0; // what 95 % of the pixels under the label reach
    int pixels = 0;
};

Contrast measure(const TextOnPicture& text)
{
    const QImage picture = QImage(QString::fromUtf8(text.picture)).convertToFormat(QImage::Format_RGB32);
    const double ink = luminance(qRgb(text.color.r, text.color.g, text.color.b));
    const QRect area = text.rect & picture.rect();
    std::vector<double> ratios;
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double l = luminance(picture.pixel(x, y));
            sum += l;
            ratios.push_back(contrast(ink, l));
        }
    Contrast c;
    c.pixels = int(ratios.size());
    if (ratios.empty())
        return c;
    std::sort(ratios.begin(), ratios.end());
    c.mean = contrast(ink, sum / double(ratios.size()));
    c.reached = ratios[ratios.size() / 20];
    return c;
}

class ContrastTest : public ProgramTest {
protected:
    // Every label of the window that has no back colour of its own, in the colour it
    // has now; only those whose colour changed since the window was designed, if asked.
    static void collect(const rt::Form& form, std::vector<TextOnPicture>& out, bool onlyRecoloured = false)
    {
        if (!form.style().background)
            return;
        for (rt::Control* control : form.controls()) {
            const auto* label = dynamic_cast<const rt::Label*>(control);
            if (!label || label->style().backColor)
                continue;
            if (onlyRecoloured && label->foreColor() == label->style().foreColor)
                continue;
            out.push_back({std::string(form.name()) + "." + label->name() + (onlyRecoloured ? " recoloured" : ""),
                           label->pixelRect(), label->foreColor(), form.style().background});
        }
    }

    // The hat game's points change colour when a game is over: that text must read too.
    void finishAHatGame(std::vector<TextOnPicture>& out)
    {
        hats::HatWindow& game = program.vendrila2;
        program.Form1.Command2_Click();
        settle();
        for (int pick = 0; pick < 5; ++pick) {
            services.draws.push_back(testing_support::pick(0, 3));
            game.Command1.click();
            game.klobuk2_Click();
        }
        collect(game, out, true);
    }
};

TEST_F(ContrastTest, EveryLabelOnAPictureStandsOutFromThePictureUnderIt)
{
    std::vector<TextOnPicture> texts;
    for (const rt::Form* form : std::initializer_list<const rt::Form*>{&program.Form1, &program.vendrila1,
                                                                        &program.vendrila2, &program.vendrila3}) {
        const size_t before = texts.size();
        collect(*form, texts);
        EXPECT_GT(texts.size(), before) << form->name() << " shows text on its picture";
    }
    finishAHatGame(texts);

    std::printf("%-36s %-20s %6s %6s\n", "label", "picture", "mean", "95 %");
    for (const TextOnPicture& text : texts) {
        SCOPED_TRACE(text.name);
        const Contrast c = measure(text);
        std::printf("%-36s %-20s %6.1f %6.1f\n", text.name.c_str(), text.picture, c.mean, c.reached);
        ASSERT_EQ(c.pixels, text.rect.width() * text.rect.height()) << "the label lies on its picture";
        EXPECT_GE(c.mean, 4.5) << "against the mean under the label";
        EXPECT_GE(c.reached, 3.0) << "against 95 % of the pixels under the label";
    }
}

} // namespace
