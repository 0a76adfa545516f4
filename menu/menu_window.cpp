/*
 * Wires the menu's controls to handlers. A title label previews its game, a game button opens that
 * game and unloads the menu, and the last button ends the program. The game windows are set
 * through setGames; until then open gets null and only unloads the menu.
 */
#include "menu_window.h"

namespace menu {

MenuWindow::MenuWindow(rt::Runtime& runtime)
    : rt::Form(runtime, "Form1",
               {.caption = "Vendrily", .width = 5205, .height = 3480, .icon = ":/menu/starburst.ico",
                .background = ":/menu/sky.gif"})
{
    Command1.onClick([this] { Command1_Click(); });
    Command2.onClick([this] { Command2_Click(); });
    Command3.onClick([this] { Command3_Click(); });
    Command4.onClick([this] { Command4_Click(); });
    Label1.onClick([this] { Label1_Click(); });
    Label2.onClick([this] { Label2_Click(); });
    Label3.onClick([this] { Label3_Click(); });
}

void MenuWindow::setGames(rt::Form& eggs, rt::Form& hats, rt::Form& slots)
{
    eggs_ = &eggs;
    hats_ = &hats;
    slots_ = &slots;
}

void MenuWindow::open(rt::Form* game)
{
    // The game shows first, so that a window of the program is always loaded.
    if (game)
        game->Show();
    Unload();
}

void MenuWindow::Command1_Click() { open(eggs_); }
void MenuWindow::Command2_Click() { open(hats_); }
void MenuWindow::Command3_Click() { open(slots_); }
void MenuWindow::Command4_Click() { End(); }

void MenuWindow::preview(int shown)
{
    // preview(2) shows only Image2 and Line2. A number outside 1 to 3, such as 0, would hide all
    // six.
    Image1.setVisible(shown == 1);
    Image2.setVisible(shown == 2);
    Image3.setVisible(shown == 3);
    Line1.setVisible(shown == 1);
    Line2.setVisible(shown == 2);
    Line3.setVisible(shown == 3);
}

void MenuWindow::Label1_Click() { preview(1); }
void MenuWindow::Label2_Click() { preview(2); }
void MenuWindow::Label3_Click() { preview(3); }

} // namespace menu
