#include "cancelled_touch.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>

namespace rt {

namespace {

// The releases Qt makes of a touch are marked as made from touch, all but the one that
// ends a cancelled touch: that comes from the touchscreen unmarked.
bool endsACancelledTouch(const QMouseEvent& event)
{
    const QPointingDevice* device = event.pointingDevice();
    return event.type() == QEvent::MouseButtonRelease && event.source() == Qt::MouseEventNotSynthesized && device
        && device->type() == QInputDevice::DeviceType::TouchScreen;
}

class CancelledTouchFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || !endsACancelledTouch(*static_cast<QMouseEvent*>(event)))
            return false;
        // The same release off the button: it comes up without a click.
        const auto& release = *static_cast<QMouseEvent*>(event);
        QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), release.globalPosition(),
                         release.button(), release.buttons(), release.modifiers(), Qt::MouseEventSynthesizedByQt,
                         release.pointingDevice());
        QCoreApplication::sendEvent(watched, &away);
        return true;
    }
};

} // namespace

void ignoreCancelledTouch(QAbstractButton& button) { button.installEventFilter(new CancelledTouchFilter(&button)); }

} // namespace rt
