// The floor Qt itself sets for start-up: a bare Widgets window of the menu's size with
// as many controls as the menu has (four labels, three pictures, three lines, four
// buttons), no fonts of its own and no pictures to decode.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vendrily"));
    window.setFixedSize(347, 232);

    const char* const titles[] = {"Vendrila1 - Vajíčka", "Vendrila2 - Klobúky", "Vendrila3 - Automat", "© Vendrily"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(titles[i]), &window);
        label->setGeometry(8, 8 + 80 * i, 110, 17);
    }
    for (int i = 0; i < 3; ++i) {
        auto* picture = new QLabel(&window);
        picture->setGeometry(136, 8 + 8 * i, 200, 185);
    }
    for (int i = 0; i < 3; ++i) {
        auto* line = new QFrame(&window);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(120, 16 + 80 * i, 16, 1);
    }
    const char* const buttons[] = {"1", "2", "3", "Koniec"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(buttons[i]), &window);
        button->setGeometry(i < 3 ? 8 : 184, i < 3 ? 24 + 80 * i : 200, i < 3 ? 49 : 105, i < 3 ? 41 : 25);
    }
    window.show();
    return QApplication::exec();
}
