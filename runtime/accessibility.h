#pragma once

namespace rt {

// Lets assistive technology see the images a player clicks (drawn by their window, so
// without widgets of their own) as named buttons that can be pressed.
void installAccessibility();

} // namespace rt
