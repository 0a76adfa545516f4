#include "accessibility_platform.h"

#include "accessibility_pool.h"
#include "question_box.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QWindow>

// Qt's browser platform mirrors the accessibility tree in the page, one element a node,
// chosen by the node's role, inside the element of the node's window: static text
// becomes a read-only text field, which screen readers announce as a place to type,
// while a role it has no element for becomes plain text. A name change reaches only
// static text and buttons; any other node takes its new name when it is shown again. A
// window's caption is text of the page. Every interface here but the push buttons' is
// the program's own, from a store of its class (accessibility_pool.h).

namespace rt {

namespace {

// Text to read, and not to type in.
constexpr QAccessible::Role TextToRead = QAccessible::Paragraph;

// The root of the tree. Qt's names no window, which the platform warns of as screen
// readers are switched on; this one names the active window, else any the platform has
// made, and is hidden there, as the page's title names the program.
class ApplicationAccessible : public QAccessibleApplication, public PooledInterface<ApplicationAccessible, 1> {
public:
    QWindow* window() const override
    {
        if (QWindow* active = QGuiApplication::focusWindow())
            return active;
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->handle())
                return window;
        return nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleApplication::state();
        s.invisible = true;
        return s;
    }
};

// Qt's own labels, the question's text among them, read as the program's are.
class LabelAccessible : public QAccessibleWidget, public PooledInterface<LabelAccessible> {
public:
    explicit LabelAccessible(QLabel* label)
        : QAccessibleWidget(label, label->pixmap().isNull() ? TextToRead : QAccessible::Graphic)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        QString name = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && name.isEmpty() && role() == TextToRead)
            name = static_cast<QLabel*>(widget())->text();
        return name;
    }
};

// The question, named by its caption; its text is its label's.
class QuestionAccessible : public QAccessibleWidget, public PooledInterface<QuestionAccessible> {
public:
    explicit QuestionAccessible(QuestionBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<QuestionBox*>(widget())->text();
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

// The question's row of answers.
class AnswersAccessible : public QAccessibleWidget, public PooledInterface<AnswersAccessible> {
public:
    explicit AnswersAccessible(QDialogButtonBox* answers)
        : QAccessibleWidget(answers, QAccessible::Grouping)
    {
    }
};

} // namespace

QAccessible::Role labelRole() { return TextToRead; }

bool captionsNeedShowing() { return true; }

bool captionsNameWindows() { return true; }

QAccessibleInterface* platformAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QApplication") && object == qApp)
        return new ApplicationAccessible;
    if (className == QLatin1String("QLabel"))
        if (auto* label = qobject_cast<QLabel*>(object))
            return new LabelAccessible(label);
    if (className == QLatin1String("rt::QuestionBox"))
        if (auto* box = qobject_cast<QuestionBox*>(object))
            return new QuestionAccessible(box);
    if (className == QLatin1String("QDialogButtonBox"))
        if (auto* answers = qobject_cast<QDialogButtonBox*>(object))
            return new AnswersAccessible(answers);
    return nullptr;
}

} // namespace rt
