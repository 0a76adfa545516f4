#include "accessibility.h"

#include "accessibility_platform.h"
#include "accessibility_pool.h"
#include "form.h"
#include "form_window.h"
#include "image.h"
#include "label.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace rt {

namespace {

// The controls of a window that assistive technology sees without a widget, in the
// window's order: every label, and the images that carry a name.
std::vector<Placed*> drawnControls(const Form& form)
{
    std::vector<Placed*> shown;
    for (Control* c : form.controls()) {
        if (auto* label = dynamic_cast<Label*>(c))
            shown.push_back(label);
        else if (auto* image = dynamic_cast<Image*>(c); image && image->accessibleName())
            shown.push_back(image);
    }
    return shown;
}

// One drawn control: a label reads as text, a named image as a button.
class DrawnAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DrawnAccessible(FormWindow* window, Placed* control)
        : window_(window)
        , control_(control)
        , label_(dynamic_cast<Label*>(control))
    {
    }

    bool isValid() const override { return window_ && window_->form(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        if (label_)
            return label_->caption();
        return QString::fromUtf8(static_cast<Image*>(control_)->accessibleName());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = control_->pixelRect();
        return QRect(window_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return label_ ? labelRole() : QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid() || !control_->visible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && !label_ ? static_cast<QAccessibleActionInterface*>(this)
                                                               : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // A press is a click: it goes through the window's input gate.
        if (action == pressAction() && isValid() && control_->visible())
            control_->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<FormWindow> window_;
    Placed* control_;
    Label* label_;
};

// Labels and images apart: the browser mirrors them as elements of two kinds
// (accessibility_pool.h).
class DrawnLabelAccessible : public DrawnAccessible, public PooledInterface<DrawnLabelAccessible> {
    using DrawnAccessible::DrawnAccessible;
};
class DrawnImageAccessible : public DrawnAccessible, public PooledInterface<DrawnImageAccessible> {
    using DrawnAccessible::DrawnAccessible;
};

// A window: its widgets as Qt offers them, then the controls it draws.
class FormWindowAccessible : public QAccessibleWidget, public PooledInterface<FormWindowAccessible> {
public:
    explicit FormWindowAccessible(FormWindow* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
        if (Form* form = window->form())
            for (Placed* c : drawnControls(*form)) {
                DrawnAccessible* drawn = nullptr;
                if (dynamic_cast<Label*>(c))
                    drawn = new DrawnLabelAccessible(window, c);
                else
                    drawn = new DrawnImageAccessible(window, c);
                drawn_.push_back(QAccessible::registerAccessibleInterface(drawn));
            }
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && captionsNameWindows() ? QString() : QAccessibleWidget::text(t);
    }
    ~FormWindowAccessible() override
    {
        for (QAccessible::Id id : drawn_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(drawn_.size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const std::size_t i = std::size_t(index - widgets);
        return i < drawn_.size() ? QAccessible::accessibleInterface(drawn_[i]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < drawn_.size(); ++i)
            if (QAccessible::accessibleInterface(drawn_[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    std::vector<QAccessible::Id> drawn_;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("rt::FormWindow"))
        if (auto* window = qobject_cast<FormWindow*>(object))
            return new FormWindowAccessible(window);
    return platformAccessible(className, object);
}

} // namespace

void installAccessibility()
{
    static const bool done = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// The index of the first drawn control among the window's children: after its widgets.
int firstDrawnChild(QWidget* window, std::size_t drawn)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    return iface ? iface->childCount() - int(drawn) : 0;
}

// Announces the drawn controls from `from` on as shown or hidden, in their order.
void announceVisibility(QWidget* window, const std::vector<Placed*>& drawn, std::size_t from)
{
    const int first = firstDrawnChild(window, drawn.size());
    for (std::size_t i = from; i < drawn.size(); ++i) {
        QAccessibleEvent event(window, drawn[i]->visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        event.setChild(first + int(i));
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void announceShown(const Form& form)
{
    QWidget* window = form.window();
    if (window && window->isVisible())
        announceVisibility(window, drawnControls(form), 0);
}

void announceCaption(const Label& label)
{
    QWidget* window = label.form().window();
    if (!window)
        return;
    // The label is a child of the window's interface: after its widgets, in the order
    // of the drawn controls.
    const std::vector<Placed*> drawn = drawnControls(label.form());
    const auto at = std::find(drawn.begin(), drawn.end(), &label);
    if (at == drawn.end())
        return;
    if (captionsNeedShowing()) {
        // Shown again, and every drawn control after it, so that they keep their order.
        if (window->isVisible())
            announceVisibility(window, drawn, std::size_t(at - drawn.begin()));
        return;
    }
    QAccessibleEvent event(window, QAccessible::NameChanged);
    event.setChild(firstDrawnChild(window, drawn.size()) + int(at - drawn.begin()));
    QAccessible::updateAccessibility(&event);
}

} // namespace rt
