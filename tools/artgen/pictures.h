#pragma once
#include <QImage>

// Every picture the program ships, drawn from code. Sprites come back as
// ARGB32 with straight alpha; textures are opaque.
namespace art {

// The hat window shows the title's first 115 columns only: the picture sits
// 80 px from the left of a 195 px window.
constexpr int kTitleShown = 115;

QImage skyTexture();       // 399 x 395
QImage grassTexture();     // 300 x 299
QImage woodTexture();      // 260 x 192
QImage reliefTexture();    // 288 x 189

QImage starburstIcon();    // 32 x 32
QImage basketIcon();       // 32 x 32, rows 0..6 left empty
QImage eggIcon();          // 32 x 32
QImage hatIcon();          // 32 x 32
QImage ballSprite();       // 16 x 16
QImage titleText();        // 119 x 43, all of it within the first kTitleShown columns
QImage handCursor();       // 32 x 32, fingertip at (5, 0)
QImage coinsSprite();      // 32 x 28
QImage coinsIcon();        // 32 x 32, the same coins
QImage banknotesSprite();  // 32 x 28

} // namespace art
