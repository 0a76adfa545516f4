// What the Windows program under Wine is held against: each window drawn offscreen on
// Linux in the state the Wine run shows it in, compared with its screenshot there.
//
//   windows_reference points
//       the click points of the controls the Wine run clicks (window pixels), one a line:
//       "FORM.CONTROL X Y", and each window's client size: "FORM size W H";
//   windows_reference compare STATE SHOT OUTDIR
//       draws STATE, compares it with SHOT (the window's client area as a PNG) and writes
//       OUTDIR/STATE-linux.png and OUTDIR/STATE-diff.png (the screenshot four times
//       enlarged, differing pixels in red where pictures are drawn and in yellow in text);
//       prints one line. It fails when the sizes differ, when any pixel outside text
//       differs, or when most of the text's pixels do (another face or size);
//   windows_reference tree
//       what assistive technology reads in each window as it opens, in the hat game after
//       five picks (hats-played) and in the egg game's end-of-round question: "STATE ROLE
//       NAME", one a line, ROLE being button or text, in the order of the window's
//       accessibility tree, hidden controls left out;
//   windows_reference basket SHOT
//       the egg game's basket in its screenshot: "basket column N", N its Left in basket
//       widths from the window's left edge;
//   windows_reference answers SHOT
//       the click points of a question's two answers in its screenshot: "yes X Y" and
//       "no X Y". The box is drawn in the platform's own style, so its buttons are found
//       in the picture: the lowest row that crosses two button-wide runs of pixels unlike
//       the box's ground holds their lower edges, Yes on the left.
//
// The states: menu-1, menu-2, menu-3 (the menu with each preview), eggs (the egg game with
// its eggs where the screenshot shows them), hats, hats-guess (after "Hádať": the hats
// down, the button greyed), slots.
//
// Text is where a caption is drawn: the pixels that change when every caption is
// emptied, and their neighbours, where a font engine's smoothing may differ.
#include "menu/application.h"
#include "menu/program.h"
#include "runtime/controls.h"
#include "runtime/picture.h"
#include "runtime/question_box.h"
#include "runtime/runtime.h"
#include "tools/previews/staging_services.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

QImage grab(rt::Form& form)
{
    // Active, as the window the player just opened is on the desktop: its focused
    // button shows its focus frame.
    form.window()->activateWindow();
    QApplication::processEvents();
    form.flush();
    return form.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window with every caption emptied: what is left is the pictures alone.
QImage withoutText(rt::Form& form)
{
    std::vector<std::pair<rt::Label*, rt::Text>> labels;
    std::vector<std::pair<rt::Button*, rt::Text>> buttons;
    for (rt::Control* control : form.controls()) {
        if (auto* label = dynamic_cast<rt::Label*>(control)) {
            labels.emplace_back(label, label->caption());
            label->setCaption(rt::Text());
        } else if (auto* button = dynamic_cast<rt::Button*>(control)) {
            buttons.emplace_back(button, button->caption());
            button->setCaption(rt::Text());
        }
    }
    QImage bare = grab(form);
    for (auto& [label, caption] : labels)
        label->setCaption(caption);
    for (auto& [button, caption] : buttons)
        button->setCaption(caption);
    return bare;
}

// Where the egg picture lies in the screenshot: at each column an egg may fall in, the
// heights where at least half the opaque pixels of the picture that are inside the window
// are the picture's own (the labels' text is drawn over an egg that falls behind it),
// the best match first, and no two eggs overlapping in one column. The comparison then
// holds every pixel of the picture outside the text.
std::vector<QPoint> findEggs(const QImage& shot)
{
    const QImage egg = rt::Picture::load(":/eggs/egg.ico").pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    struct Match {
        QPoint at;
        double share;
    };
    std::vector<Match> matches;
    for (int x = 0; x + egg.width() <= shot.width(); x += 32)
        for (int y = 1 - egg.height(); y < shot.height(); ++y) {
            int opaque = 0, same = 0;
            for (int ey = 0; ey < egg.height(); ++ey)
                for (int ex = 0; ex < egg.width(); ++ex) {
                    const QRgb e = egg.pixel(ex, ey);
                    if (qAlpha(e) != 255 || !shot.valid(x + ex, y + ey))
                        continue;
                    ++opaque;
                    same += (shot.pixel(x + ex, y + ey) & 0xffffff) == (e & 0xffffff);
                }
            if (opaque >= 64 && same * 10 >= opaque * 5)
                matches.push_back({QPoint(x, y), static_cast<double>(same) / opaque});
        }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.share > b.share; });
    std::vector<QPoint> found;
    for (const Match& m : matches) {
        const bool overlaps = std::any_of(found.begin(), found.end(), [&](const QPoint& f) {
            return f.x() == m.at.x() && std::abs(f.y() - m.at.y()) < egg.height();
        });
        if (!overlaps)
            found.push_back(m.at);
    }
    std::sort(found.begin(), found.end(), [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
    return found;
}

// The program in one of the states above; false for a state it does not know.
bool stage(menu::Program& program, StagingServices& services, const std::string& state, const QImage& shot,
           rt::Form*& form)
{
    if (state.rfind("menu-", 0) == 0) {
        form = &program.Form1;
        program.start();
        const char shown = state.back();
        if (shown == '2')
            program.Form1.Label2_Click();
        else if (shown == '3')
            program.Form1.Label3_Click();
        return shown >= '1' && shown <= '3';
    }
    if (state == "eggs") {
        eggs::EggWindow& w = program.vendrila1;
        form = &w;
        w.Show();
        rt::Image* eggs[] = {&w.vajicko1, &w.vajicko2, &w.vajicko3, &w.vajicko4};
        const std::vector<QPoint> found = findEggs(shot);
        for (std::size_t k = 0; k < 4; ++k) {
            eggs[k]->setVisible(k < found.size());
            if (k < found.size()) {
                eggs[k]->setLeft(static_cast<float>(found[k].x() * 15));
                eggs[k]->setTop(static_cast<float>(found[k].y() * 15));
            }
        }
        std::printf("eggs found in the screenshot: %zu", found.size());
        for (const QPoint& p : found)
            std::printf(" (%d,%d)", p.x(), p.y());
        std::printf("\n");
        return true;
    }
    if (state == "hats" || state == "hats-guess") {
        form = &program.vendrila2;
        program.vendrila2.Show();
        if (state == "hats-guess") {
            services.draws.push_back(0.5f);
            program.vendrila2.Command1_Click();
        }
        return true;
    }
    if (state == "slots") {
        form = &program.vendrila3;
        program.vendrila3.Show();
        return true;
    }
    return false;
}

int answers(const QString& shotPath)
{
    const QImage shot = QImage(shotPath).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return 2;
    const QRgb ground = shot.pixel(2, shot.height() - 3);
    for (int y = shot.height() - 3; y > shot.height() / 2; --y) {
        std::vector<std::pair<int, int>> runs; // [first, last] of each button-wide run
        for (int x = 0; x < shot.width();) {
            int end = x;
            while (end < shot.width() && shot.pixel(end, y) != ground)
                ++end;
            if (end - x >= 50 && end - x <= 300)
                runs.emplace_back(x, end - 1);
            x = end + 1;
        }
        if (runs.size() >= 2) {
            const auto& yes = runs[runs.size() - 2];
            const auto& no = runs.back();
            std::printf("yes %d %d\nno %d %d\n", (yes.first + yes.second) / 2, y - 8, (no.first + no.second) / 2, y - 8);
            return 0;
        }
    }
    return 1;
}

void points(menu::Program& program)
{
    rt::Form* forms[] = {&program.Form1, &program.vendrila1, &program.vendrila2, &program.vendrila3};
    for (rt::Form* form : forms) {
        form->Show();
        const QSize size = form->window()->size();
        std::printf("%s size %d %d\n", form->name(), size.width(), size.height());
        for (rt::Control* control : form->controls())
            if (auto* placed = dynamic_cast<rt::Placed*>(control)) {
                const QPoint centre = placed->pixelRect().center();
                std::printf("%s.%s %d %d\n", form->name(), control->name(), centre.x(), centre.y());
            }
        form->Unload();
    }
}

// The nodes a screen reader reads, with the names it reads: buttons and text.
void readable(const char* state, QAccessibleInterface* node)
{
    if (!node || !node->isValid() || node->state().invisible)
        return;
    const QAccessible::Role role = node->role();
    if (role == QAccessible::Button || role == QAccessible::StaticText)
        std::printf("%s %s %s\n", state, role == QAccessible::Button ? "button" : "text",
                    qPrintable(node->text(QAccessible::Name).simplified()));
    for (int i = 0; i < node->childCount(); ++i)
        readable(state, node->child(i));
}

// Services that show each question as the program would, read it and answer No.
struct ReadingServices : StagingServices {
    int msgBox(QWidget* owner, const rt::Text& prompt, int buttons, const rt::Text& title) override
    {
        rt::QuestionBox box(owner, prompt, buttons, title);
        box.show();
        QApplication::processEvents();
        readable("question", QAccessible::queryAccessibleInterface(&box));
        return rt::No;
    }
};

void tree(menu::Program& program)
{
    const std::pair<rt::Form*, const char*> forms[] = {
        {&program.Form1, "menu"}, {&program.vendrila1, "eggs"}, {&program.vendrila2, "hats"}, {&program.vendrila3, "slots"}};
    for (auto [form, state] : forms) {
        form->Show();
        form->flush();
        readable(state, QAccessible::queryAccessibleInterface(form->window()));
        if (form == &program.vendrila2) {
            // Five picks: the button offers a new game.
            for (int pick = 0; pick < 5; ++pick) {
                program.vendrila2.Command1_Click();
                program.vendrila2.klobuk1_Click();
            }
            form->flush();
            readable("hats-played", QAccessible::queryAccessibleInterface(form->window()));
        }
        if (form != &program.vendrila1)
            form->Unload();
    }
    // The clock runs out (a minute, and the tick that finds it at zero): the question,
    // answered No, closes the game.
    for (int tick = 0; tick <= 60 && program.vendrila1.loaded(); ++tick)
        program.vendrila1.Timer2_Timer();
}

int basket(menu::Program& program, const QString& shotPath)
{
    const QImage shot = QImage(shotPath).convertToFormat(QImage::Format_RGB32);
    const rt::Image& basket = program.vendrila1.Image1;
    const QImage picture = rt::Picture::load(":/eggs/basket.ico").pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const int top = basket.pixelRect().top();
    int best = -1, bestSame = 0;
    for (int column = 0; (column + 1) * picture.width() <= shot.width(); ++column) {
        int same = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                const QPoint at(column * picture.width() + x, top + y);
                same += qAlpha(p) == 255 && shot.valid(at) && (shot.pixel(at) & 0xffffff) == (p & 0xffffff);
            }
        if (same > bestSame)
            best = column, bestSame = same;
    }
    if (best < 0)
        return 1;
    std::printf("basket column %d\n", best);
    return 0;
}

int compare(menu::Program& program, StagingServices& services, const std::string& state, const QString& shotPath,
            const QString& outDir)
{
    const QImage shot = QImage(shotPath).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(shotPath));
        return 2;
    }
    rt::Form* form = nullptr;
    if (!stage(program, services, state, shot, form)) {
        std::fprintf(stderr, "no state %s\n", state.c_str());
        return 2;
    }
    const QImage drawn = grab(*form);
    const QImage bare = withoutText(*form);
    drawn.save(outDir + "/" + QString::fromStdString(state) + "-linux.png");
    if (shot.size() != drawn.size()) {
        std::printf("%s: FAILED: the window is %dx%d under Wine, %dx%d on Linux\n", state.c_str(), shot.width(),
                    shot.height(), drawn.width(), drawn.height());
        return 1;
    }
    // Text: where the captions change the drawing, grown by a pixel each way.
    const int w = drawn.width(), h = drawn.height();
    std::vector<char> text(static_cast<std::size_t>(w * h), 0);
    int textPixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (drawn.pixel(x, y) != bare.pixel(x, y))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                            text[static_cast<std::size_t>((y + dy) * w + x + dx)] = 1;
    for (char t : text)
        textPixels += t;
    int pictureDiff = 0, textDiff = 0;
    QImage marked = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inText = text[static_cast<std::size_t>(y * w + x)];
            if (shot.pixel(x, y) == drawn.pixel(x, y)) {
                const QColor c = QColor(shot.pixel(x, y)).darker(250);
                marked.setPixel(x, y, c.rgb());
                continue;
            }
            (inText ? textDiff : pictureDiff) += 1;
            marked.setPixel(x, y, inText ? qRgb(255, 255, 0) : qRgb(255, 0, 0));
        }
    marked.scaled(w * 4, h * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(outDir + "/" + QString::fromStdString(state) + "-diff.png");
    const bool ok = pictureDiff == 0 && textDiff * 2 <= textPixels;
    std::printf("%s: %s: %dx%d; differing pixels: pictures %d of %d, text %d of %d\n", state.c_str(),
                ok ? "same" : "FAILED", w, h, pictureDiff, w * h - textPixels, textDiff, textPixels);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "answers") == 0)
        return answers(QString::fromLocal8Bit(argv[2]));
    const bool wantPoints = argc == 2 && std::strcmp(argv[1], "points") == 0;
    const bool wantTree = argc == 2 && std::strcmp(argv[1], "tree") == 0;
    const bool wantBasket = argc == 3 && std::strcmp(argv[1], "basket") == 0;
    const bool wantCompare = argc == 5 && std::strcmp(argv[1], "compare") == 0;
    if (!wantPoints && !wantTree && !wantBasket && !wantCompare) {
        std::fputs("usage: windows_reference points | tree | basket SHOT | compare STATE SHOT OUTDIR | answers SHOT\n",
                   stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    menu::setUpApplication();
    ReadingServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);
    int status = 0;
    if (wantPoints)
        points(program);
    else if (wantTree)
        tree(program);
    else if (wantBasket)
        status = basket(program, QString::fromLocal8Bit(argv[2]));
    else
        status = compare(program, services, argv[2], QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    runtime.End();
    return status;
}
