#include "accessible_interfaces.h"

#include "screens/category_picker.h"
#include "screens/language_picker.h"
#include "screens/picker_widgets.h"
#include "screens/timer_screen_controls.h"
#include "screens/volume_panel.h"
#include "widgets/accessible_roles.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_ring.h"
#include "widgets/message_bar.h"
#include "widgets/overlay_host.h"
#include "widgets/update_banner.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>
#include <cmath>

namespace {

// A label's text as read out: rich text without its markup.
QString plainText(const QLabel *label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text.trimmed();
}

// The texts of the labels inside w, in the order they were made.
QStringList labelTexts(const QWidget *w)
{
    QStringList out;
    for (const QLabel *label : w->findChildren<QLabel *>())
        if (const QString text = plainText(label); !text.isEmpty())
            out << text;
    return out;
}

// Buttons and rows read their checked state and name the same way.
void addButtonState(QAccessible::State &state, const QAbstractButton *button)
{
    if (button->isCheckable()) {
        state.checkable = true;
        state.checked = button->isChecked();
    }
    state.pressed = button->isDown();
}

QString buttonName(const QAbstractButton *button)
{
    if (!button->accessibleName().isEmpty())
        return button->accessibleName();
    if (!button->text().isEmpty())
        return button->text();
    return button->toolTip();
}

// The face: one progress element, the time left as its value, the nose's
// tap and long press as its actions. Eyes, nose and mouth are pictures of
// the same thing and stay out of the tree.
class FaceAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit FaceAccessible(BorritFace *face) : QAccessibleWidget(face, QAccessible::ProgressBar) {}

    BorritFace *face() const { return static_cast<BorritFace *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return face()->speech().name;
        case QAccessible::Value:
        case QAccessible::Description: return face()->speech().value;
        default: return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value in seconds left, out of the period's length; read only.
    QVariant currentValue() const override { return face()->speech().remainingSeconds; }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return face()->speech().totalSeconds; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override { return {pressAction(), holdAction()}; }
    QString localizedActionName(const QString &name) const override
    {
        if (name == pressAction())
            return face()->speech().tapAction;
        if (name == holdAction())
            return face()->speech().holdAction;
        return QAccessibleWidget::localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            face()->tap();
        else if (name == holdAction())
            face()->longPress();
    }

    // The long press: a reset, or the skip of a break.
    static QString holdAction() { return QStringLiteral("LongPress"); }
};

// A container of the face: lists it, but not the ring drawn beneath it,
// which shows the same countdown and would be a second voice for it.
class WithoutRingAccessible : public QAccessibleWidget {
public:
    explicit WithoutRingAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Grouping) {}

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> list = shown();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(shown().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    QList<QWidget *> shown() const
    {
        QList<QWidget *> out;
        for (QObject *o : widget()->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && !qobject_cast<BorritRing *>(w))
                out << w;
        return out;
    }
};

// A sheet or dialog of the overlay host, named by its title: the content's
// own name, or else its first text.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(OverlayLayer *layer) : QAccessibleWidget(layer, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        auto *layer = static_cast<OverlayLayer *>(widget());
        if (!layer->accessibleName().isEmpty())
            return layer->accessibleName();
        if (QWidget *content = layer->content()) {
            if (!content->accessibleName().isEmpty())
                return content->accessibleName();
            return labelTexts(content).value(0);
        }
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = true;
        return s;
    }
};

// A toast or the update notice: an alert named by its texts.
class AlertAccessible : public QAccessibleWidget {
public:
    explicit AlertAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return labelTexts(widget()).join(QLatin1Char('\n'));
        return QAccessibleWidget::text(t);
    }
};

// Something pressed like a button: named as a button is, with one action,
// Press, while it can be tapped.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QAbstractButton *b, QAccessible::Role role) : QAccessibleWidget(b, role) {}

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    virtual bool tappable() const { return true; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return buttonName(button());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return tappable() ? QStringList{pressAction()} : QStringList{}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && tappable() && button()->isEnabled())
            button()->click();
    }
};

// A row or chip of a picker or the settings: in a choice list an item,
// selected while it marks the value in force; elsewhere a button. Asked
// again each time, as a row may be named before it is placed in its list.
class RowAccessible : public PressableAccessible {
public:
    explicit RowAccessible(QAbstractButton *b) : PressableAccessible(b, QAccessible::ListItem) {}

    bool inList() const { return AccessibleRoles::isList(button()->parentWidget()); }
    QAccessible::Role role() const override { return inList() ? QAccessible::ListItem : QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (inList()) {
            s.selectable = true;
            s.selected = button()->isCheckable() && button()->isChecked();
        } else {
            addButtonState(s, button());
        }
        return s;
    }
};

// A control of the screen (corner button, sound, chip): a button, pressed
// while checked for a switch (full screen, the sound playing). A chip that
// cannot be tapped is a text (the break label, the category while a period
// runs).
class ScreenButtonAccessible : public PressableAccessible {
public:
    explicit ScreenButtonAccessible(ScreenButton *b) : PressableAccessible(b, QAccessible::Button) {}

    bool tappable() const override
    {
        auto *chip = qobject_cast<PillChip *>(button());
        return !chip || chip->isInteractive();
    }
    QAccessible::Role role() const override { return tappable() ? QAccessible::Button : QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        addButtonState(s, button());
        return s;
    }
};

// The volume: a slider from 0 to 100 percent.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(VolumePanel *panel) : QAccessibleWidget(panel, QAccessible::Slider) {}

    VolumePanel *panel() const { return static_cast<VolumePanel *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(panel()->percent()) + QLatin1Char('%'); // plain digits, as in every text
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return panel()->percent(); }
    void setCurrentValue(const QVariant &value) override { panel()->chooseValue(value.toDouble() / 100.0); }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return int(std::lround(VolumePanel::kWheelStep * 100)); }
};

bool isRow(QObject *object)
{
    return qobject_cast<TapRow *>(object) || qobject_cast<CategoryChip *>(object) ||
           qobject_cast<FirstLaunchRow *>(object);
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    // Asked for the most derived class first: a choice list's mark goes
    // before the class.
    if (AccessibleRoles::isList(w))
        return new QAccessibleWidget(w, QAccessible::List);
    if (isRow(object))
        return new RowAccessible(static_cast<QAbstractButton *>(object));
    if (className == QLatin1String("BorritFace"))
        return new FaceAccessible(static_cast<BorritFace *>(w));
    if (className == QLatin1String("OverlayLayer"))
        return new DialogAccessible(static_cast<OverlayLayer *>(w));
    if (className == QLatin1String("MessageBar") || className == QLatin1String("UpdateBanner"))
        return new AlertAccessible(w);
    if (className == QLatin1String("ScreenButton"))
        return new ScreenButtonAccessible(static_cast<ScreenButton *>(w));
    if (className == QLatin1String("VolumePanel"))
        return new SliderAccessible(static_cast<VolumePanel *>(w));
    if (className == QLatin1String("QWidget") && w->findChild<BorritRing *>(QString(), Qt::FindDirectChildrenOnly))
        return new WithoutRingAccessible(w);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}
