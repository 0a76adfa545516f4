#pragma once

#include "control.h"

#include <QFont>
#include <QStaticText>

#include <optional>

namespace rt {

struct LabelStyle {
    const char* caption = "";
    Rgb foreColor{};
    std::optional<Rgb> backColor; // transparent when empty
    bool sunken = false;          // a sunken 3-D border
    Font font;
};

// A line of plain text, left-aligned at the top of its rectangle, never wrapped, drawn
// by its window. It clicks anywhere in its rectangle. A transparent label without a
// border lets its text run past its edges rather than cut a letter; one with a back
// colour or a border keeps its text inside.
class Label : public Placed {
public:
    Label(Form& form, const char* name, TwipRect design, LabelStyle style, bool visible = true);

    const Text& caption() const { return caption_; }
    // A handler may rewrite a caption on every tick: the new text is copied into the
    // old one's place and measured only after the handler, so this allocates nothing.
    void setCaption(QStringView caption);
    void setCaption(const Joined& caption) { setCaption(caption.view()); }
    void setCaption(const char* caption) { setCaption(Joined(caption)); }
    void setCaption(const Text& caption) { setCaption(QStringView(caption)); }
    Rgb foreColor() const { return foreColor_; }
    void setForeColor(Rgb color);
    const LabelStyle& style() const { return style_; }
    const QFont& font() const { return font_; }
    // What the window draws: the caption as last measured, which catches up with the
    // caption once the handler that changed it is over.
    QString shownText() const;

    // Where the text is drawn from: the label's rectangle inside its border.
    QRect textRect() const;
    QRect paintRect() const override;
    bool takesMouse() const override { return true; }
    // A transparent label without a border paints nothing but its text.
    bool drawnIn(const QRect& area) const override;

protected:
    void reset() override;
    void paint(QPainter& painter, const QRect& area) const override;
    void measure() override;
    void prepare(qreal ratio) override;

private:
    bool clipsText() const { return style_.backColor || style_.sunken; }
    // Lays the caption out, unless it is laid out already: the text drawn and its ink.
    // A window's labels are laid out once it is shown, when its fonts are first needed.
    void layOut() const;

    const LabelStyle style_;
    const QFont font_;
    Text caption_;
    Rgb foreColor_;
    bool stale_ = false; // the caption changed and is measured after the handler
    // What layOut makes of the caption.
    mutable bool laidOut_ = false;
    mutable QStaticText text_;
    mutable QRect ink_; // the text's pixels, from the top-left corner of textRect()
};

} // namespace rt
