#pragma once

namespace rt {

class Label;

// Lets assistive technology see the controls a window draws itself, which have no
// widgets of their own: labels as static text with their current caption, and the
// images a player clicks as named buttons that can be pressed.
void installAccessibility();

// Tells assistive technology that a label's caption changed, so that a screen reader
// can follow the money, the wins and the points.
void announceCaption(const Label& label);

} // namespace rt
