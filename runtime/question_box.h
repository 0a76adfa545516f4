#pragma once

#include "types.h"

#include <QMessageBox>

namespace rt {

// The classic Yes/No question: only "Áno" and "Nie" answer it. Escape and the title
// bar's close do nothing (the window manager is asked for no close box at all); Enter
// and Space press the focused button, "Áno" being the default. It is wide enough for
// its whole title where its screen is, and has no minimize or maximize box. It opens over
// the middle of the window that asks, whole on that window's screen.
class QuestionBox : public QMessageBox {
    Q_OBJECT
public:
    // `buttons` is YesNo plus QuestionIcon or InformationIcon.
    QuestionBox(QWidget* owner, const Text& prompt, int buttons, const Text& title);

    // The width the title needs in a title bar: its text in a bold face no smaller than
    // a title bar's, and room for the window icon and three title bar buttons, which
    // window managers show even where they are asked for none.
    static int titleWidth(const QString& title);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The box sizes itself anew whenever its layout changes: widened after each time.
    bool event(QEvent* event) override;

private:
    // The window that asks, if any.
    const QWidget* owner() const;
    void fitTitle();
    void placeOverOwner();

    QSize placedSize_;
};

// Asks the question modally and returns Yes or No. Should the box be destroyed while it
// waits (its owner going away), the answer is No.
int ask(QWidget* owner, const Text& prompt, int buttons, const Text& title);

// Turns the prompt's carriage returns into line breaks.
Text promptLines(const Text& prompt);

} // namespace rt
