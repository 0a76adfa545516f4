/*
 * Makes a desktop-style picture of a window. It grabs the widget's client area and paints a grey
 * raised border, a gradient title bar with icon, bold caption and close box, and the client area
 * onto a larger image. The result is cropped from the top left to the requested size.
 */
#include "frame.h"

#include <QFont>
#include <QPainter>
#include <QWidget>

namespace {

// Frame width on every side.
constexpr int Border = 3;
// Caption bar height; its last row stays grey as a gap above the client area.
constexpr int TitleBar = 19;

// A two-pixel bevel: light top and left edges, dark bottom and right. The dark edges are drawn
// last, so they win at the top-right and bottom-left corners.
void raisedEdge(QPainter& p, QRect r)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(223, 223, 223));
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), QColor(223, 223, 223));
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), Qt::white);
    p.fillRect(QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), Qt::white);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(64, 64, 64));
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor(64, 64, 64));
    p.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), QColor(128, 128, 128));
    p.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 2), QColor(128, 128, 128));
}

} // namespace

QImage framedCapture(QWidget* window, QSize size)
{
    const QImage client = window->grab().toImage();
    // For example, a 259x234 client gives a 265x259 frame.
    const QSize whole(client.width() + 2 * Border, client.height() + 2 * Border + TitleBar);
    QImage image(whole, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    raisedEdge(p, image.rect());

    // The caption bar of an active window: dark blue fading to light blue.
    const QRect bar(Border, Border, whole.width() - 2 * Border, TitleBar - 1);
    QLinearGradient fade(bar.topLeft(), bar.topRight());
    fade.setColorAt(0, QColor(0, 0, 128));
    fade.setColorAt(1, QColor(16, 132, 208));
    p.fillRect(bar, fade);
    const QIcon icon = window->windowIcon();
    if (!icon.isNull())
        p.drawPixmap(QRect(bar.left() + 2, bar.top() + 1, 16, 16), icon.pixmap(16, 16));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The left inset of 21 clears the 16-pixel icon at x+2. The right inset of 20 clears the close
    // box.
    p.drawText(bar.adjusted(21, 0, -20, 0), Qt::AlignLeft | Qt::AlignVCenter, window->windowTitle());

    // The close box: a small raised button with a cross.
    const QRect box(bar.right() - 17, bar.top() + 2, 16, 14);
    p.fillRect(box, QColor(192, 192, 192));
    raisedEdge(p, box);
    p.setPen(QPen(Qt::black, 1.5));
    p.setRenderHint(QPainter::Antialiasing);
    // Half-pixel offsets put the 1.5-wide strokes on pixel centres inside the box's bevel.
    p.drawLine(box.topLeft() + QPointF(4.5, 3.5), box.bottomRight() - QPointF(4.5, 3.5));
    p.drawLine(QPointF(box.right() - 4.5, box.top() + 3.5), QPointF(box.left() + 4.5, box.bottom() - 3.5));
    p.setRenderHint(QPainter::Antialiasing, false);

    // Placed below the caption bar, inside the border.
    p.drawImage(Border, Border + TitleBar, client);
    p.end();
    return image.copy(QRect(QPoint(0, 0), size));
}
