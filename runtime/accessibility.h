#pragma once

namespace rt {

class Form;
class Label;

// Lets assistive technology see the controls a window draws itself, which have no
// widgets of their own: labels as text with their current caption, and the
// images a player clicks as named buttons that can be pressed.
void installAccessibility();

// Tells assistive technology that the controls a window draws are on screen, once the
// window is: Qt announces the widgets it shows, but not what a window draws itself, and
// a screen reader that builds its view from what is announced (the browser's) would
// see only the buttons of a window opened after it started.
void announceShown(const Form& form);

// Tells assistive technology that a label's caption changed, so that a screen reader
// can follow the money, the wins and the points.
void announceCaption(const Label& label);

} // namespace rt
