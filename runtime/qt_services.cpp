#include "qt_services.h"

#include "kernel_timer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#include <chrono>

namespace rt {

QtServices::QtServices() { randomize(); }

void QtServices::randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::mt19937::result_type>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

float QtServices::rnd()
{
    // 24 random bits fill a float's mantissa exactly: the largest value is 1 - 2^-24.
    return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

Text promptLines(const Text& prompt)
{
    Text lines = prompt;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

int QtServices::msgBox(QWidget* owner, const Text& prompt, int buttons, const Text& title)
{
    const QMessageBox::Icon icon = (buttons & InformationIcon) ? QMessageBox::Information
                                 : (buttons & QuestionIcon)    ? QMessageBox::Question
                                                               : QMessageBox::NoIcon;
    QMessageBox box(icon, title, promptLines(prompt), QMessageBox::Yes | QMessageBox::No, owner);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Áno"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    // Any way of closing the box other than Yes counts as No.
    return box.exec() == QMessageBox::Yes ? Yes : No;
}

void QtServices::beep()
{
    // Many desktops keep the X bell silent. The desktop's own event sound, through the
    // sound theme's player, is heard wherever event sounds are on; it runs as a separate
    // process, so the game goes on at once. Without it, the windowing system's bell.
    static const QString player = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
    if (!player.isEmpty()
        && QProcess::startDetached(player, {QStringLiteral("--id=bell"), QStringLiteral("--description=Vendrily")}))
        return;
    QApplication::beep();
}

TimerBackend* QtServices::createTimer(std::function<void()> onTick)
{
    return new KernelTimer(std::move(onTick));
}

void QtServices::quit() { QCoreApplication::exit(0); }

} // namespace rt
