#include "label.h"

#include "accessibility.h"
#include "fonts.h"
#include "form.h"
#include "frame.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace rt {

namespace {

// The classic client edge: two pixels deep on every side.
constexpr int SunkenEdge = 2;

} // namespace

Label::Label(Form& form, const char* name, TwipRect design, LabelStyle style, bool visible)
    : Placed(form, name, design, visible)
    , style_(style)
    , font_(makeFont(style.font))
    , caption_(QString::fromUtf8(style.caption))
    , foreColor_(style.foreColor)
{
    text_.setTextFormat(Qt::PlainText);
}

QRect Label::textRect() const
{
    const int edge = style_.sunken ? SunkenEdge : 0;
    return pixelRect().adjusted(edge, edge, -edge, -edge);
}

QRect Label::paintRect() const
{
    // Before its first layout the label has never been drawn.
    if (clipsText() || !laidOut_ || ink_.isEmpty())
        return pixelRect();
    return pixelRect() | ink_.translated(textRect().topLeft());
}

bool Label::drawnIn(const QRect& area) const
{
    if (!visible())
        return false;
    if (clipsText())
        return pixelRect().intersects(area);
    layOut();
    return !caption_.isEmpty() && ink_.translated(textRect().topLeft()).intersects(area);
}

QString Label::shownText() const
{
    layOut();
    return text_.text();
}

void Label::setCaption(QStringView caption)
{
    if (caption == caption_)
        return;
    // The old text goes now; the new one is measured and painted after the handler.
    if (!stale_)
        invalidate(shownRect());
    // Written into the old caption's place: resize keeps the buffer while it is not
    // shared and large enough.
    caption_.resize(caption.size());
    std::copy(caption.begin(), caption.end(), caption_.data());
    stale_ = true;
    measureLater();
}

void Label::setForeColor(Rgb color)
{
    if (color == foreColor_)
        return;
    foreColor_ = color;
    invalidate(shownRect());
}

void Label::reset()
{
    caption_ = QString::fromUtf8(style_.caption);
    // Room for the longest caption a handler writes, so that rewriting it allocates nothing.
    caption_.reserve(32);
    foreColor_ = style_.foreColor;
    stale_ = false;
    laidOut_ = false;
    Placed::reset();
}

void Label::prepare(qreal) { layOut(); }

void Label::measure()
{
    if (!stale_)
        return;
    stale_ = false;
    laidOut_ = false;
    layOut();
    invalidate(shownRect());
    announceCaption(*this);
}

void Label::layOut() const
{
    if (laidOut_)
        return;
    laidOut_ = true;
    registerFonts();
    // A copy of its own: the caption is rewritten in place, which must not touch it.
    text_.setText(QString(caption_.constData(), caption_.size()));
    if (caption_.isEmpty()) {
        ink_ = QRect();
        return;
    }
    // Every pixel the text can cover, from the top-left corner it is drawn from: the
    // line's box and the glyphs' own bounds (accents above the ascent, overhangs), with
    // a pixel to spare for smoothing and for the rounding of scaled screens.
    const QFontMetrics metrics(font_);
    const QRect box(0, 0, metrics.horizontalAdvance(caption_), metrics.height());
    const QRect glyphs = metrics.boundingRect(caption_).translated(0, metrics.ascent());
    ink_ = (box | glyphs).adjusted(-1, -1, 1, 1);
}

void Label::paint(QPainter& painter, const QRect& area) const
{
    layOut();
    const QRect place = pixelRect();
    if (style_.backColor)
        painter.fillRect(place & area, qcolor(*style_.backColor));
    if (style_.sunken) {
        paintFrame(painter, place, QColor(128, 128, 128), QColor(255, 255, 255), area);
        paintFrame(painter, place.adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200), area);
    }
    if (caption_.isEmpty())
        return;
    const QRect from = textRect();
    const QRect allowed = clipsText() ? from & area : area;
    const QRect ink = ink_.translated(from.topLeft());
    if (!allowed.intersects(ink))
        return;
    painter.setPen(qcolor(foreColor_));
    painter.setFont(font_);
    if (allowed.contains(ink)) {
        painter.drawStaticText(from.topLeft(), text_);
    } else {
        painter.save();
        painter.setClipRect(allowed, Qt::IntersectClip);
        painter.drawStaticText(from.topLeft(), text_);
        painter.restore();
    }
}

} // namespace rt
