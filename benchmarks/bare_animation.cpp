// The floor Qt itself sets for the egg game's CPU: a bare Widgets window of the egg
// window's size with an opaque background picture, two bold labels and four 32 x 32
// sprites painted from state, each moved 8 pixels down every 10 ms by a precise
// QTimer, asking to repaint its old and new place. Prints the per cent of a core it
// uses over windows of ten seconds and their median; LABEL names the platform in the
// figure. ./bench runs it beside the egg game's round, so that both see the same load.
//
//   bench_bare_animation LABEL [SECONDS]
#include "measure.h"

#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace {

class Field : public QWidget {
public:
    Field()
    {
        setFixedSize(259, 234);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // A grainy green picture larger than the window, as the grass is.
        QImage grass(300, 299, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < grass.height(); ++y)
            for (int x = 0; x < grass.width(); ++x)
                grass.setPixel(x, y, qRgb(40 + random.bounded(40), 120 + random.bounded(80), 30 + random.bounded(30)));
        background_ = QPixmap::fromImage(grass);
        QImage sprite(32, 32, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        QPainter p(&sprite);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(250, 245, 230));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(6, 2, 20, 28));
        p.end();
        sprite_ = QPixmap::fromImage(sprite);
        for (int i = 0; i < 4; ++i)
            places_[i] = QRect(32 + 64 * i, -32 - 64 * i, 32, 32);
        const char* const captions[] = {"Skóre: 0", "Čas: 60"};
        for (int i = 0; i < 2; ++i) {
            auto* label = new QLabel(QString::fromUtf8(captions[i]), this);
            QFont font = label->font();
            font.setPixelSize(13);
            font.setBold(true);
            label->setFont(font);
            label->setGeometry(8, 8 + 16 * i, 89, 17);
        }
    }

    void step()
    {
        for (QRect& place : places_) {
            const QRect before = place;
            place.translate(0, 8);
            if (place.top() >= height())
                place.moveTop(-32);
            update(before | place);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, background_);
        for (const QRect& place : places_)
            p.drawPixmap(place.topLeft(), sprite_);
    }

private:
    QPixmap background_;
    QPixmap sprite_;
    QRect places_[4];
};

} // namespace

int main(int argc, char** argv)
{
    const char* label = argc > 1 ? argv[1] : "here";
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    Field field;
    field.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &field, &Field::step);
    timer.start(10);
    bench::spin(1000);
    std::vector<double> windows;
    for (int left = seconds; left > 0; left -= 10) {
        const long long at = bench::nowNs(), cpu = bench::cpuNs();
        bench::spin(std::min(left, 10) * 1000);
        windows.push_back(100.0 * static_cast<double>(bench::cpuNs() - cpu) / static_cast<double>(bench::nowNs() - at));
    }
    const double percent = bench::median(windows);
    std::printf("bare Qt window moving four sprites every 10 ms under %s, %d s: %.2f %% of a core (median of %zu "
                "windows)\n",
                label, seconds, percent, windows.size());
    std::printf("window_cpu_percent:");
    for (double window : windows)
        std::printf(" %.2f", window);
    std::printf("\nbare_animation_cpu_percent_%s: %.2f\n", label, percent);
    return 0;
}
