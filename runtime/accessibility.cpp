#include "accessibility.h"

#include "form.h"
#include "form_window.h"
#include "image.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace rt {

namespace {

// One clickable image of a window.
class ImageAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ImageAccessible(FormWindow* window, Image* image)
        : window_(window)
        , image_(image)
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
        return t == QAccessible::Name ? QString::fromUtf8(image_->accessibleName()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!window_)
            return {};
        const QRect local = image_->pixelRect();
        return QRect(window_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !image_->visible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid() && image_->visible())
            image_->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<FormWindow> window_;
    Image* image_;
};

// A window: its widgets as Qt offers them, then its named images.
class FormWindowAccessible : public QAccessibleWidget {
public:
    explicit FormWindowAccessible(FormWindow* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
        if (Form* form = window->form())
            for (Control* c : form->controls())
                if (auto* image = dynamic_cast<Image*>(c); image && image->accessibleName())
                    images_.push_back(QAccessible::registerAccessibleInterface(new ImageAccessible(window, image)));
    }
    ~FormWindowAccessible() override
    {
        for (QAccessible::Id id : images_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(images_.size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const std::size_t i = std::size_t(index - widgets);
        return i < images_.size() ? QAccessible::accessibleInterface(images_[i]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < images_.size(); ++i)
            if (QAccessible::accessibleInterface(images_[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    std::vector<QAccessible::Id> images_;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("rt::FormWindow"))
        if (auto* window = qobject_cast<FormWindow*>(object))
            return new FormWindowAccessible(window);
    return nullptr;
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

} // namespace rt
