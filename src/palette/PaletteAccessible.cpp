/*
 * Wraps the palette's controls for Qt's accessibility layer. Qt hands the installed factory a
 * class name and an object, and gets back the wrapper for that class or null. The wrappers hold no
 * state: they read from the widget and forward actions to its own press() or step methods, so an
 * action on a patch ends in the same signal handlers as a mouse press. The key bindings they
 * report are text only and have to be kept in step with the widgets' key handling.
 */
#include "palette/PaletteAccessible.h"

#include "engine/MouseButtons.h"
#include "palette/ColorBox.h"
#include "palette/ComponentSlider.h"
#include "palette/Swatch.h"

#include <QAccessibleWidget>

namespace palette {

namespace {

// The second action of a swatch, beside Press: a press of another button.
const QString SubColorAction = QStringLiteral("サブカラーにする");

class SwatchAccessible : public QAccessibleWidget {
  public:
    explicit SwatchAccessible(Swatch* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    QStringList actionNames() const override {
        // The swatch's own actions come first; the base adds the general ones of a widget, and
        // doAction() passes those back to it.
        return QStringList{pressAction(), SubColorAction} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            swatch()->press(engine::LeftButton);
        else if (action == SubColorAction)
            swatch()->press(engine::RightButton);
        else
            QAccessibleWidget::doAction(action);
    }
    // Only Press needs a text here: SubColorAction is already the wording to show, so it goes
    // through the base like the other names.
    QString localizedActionName(const QString& action) const override {
        return action == pressAction() ? QStringLiteral("メインカラーにする")
                                       : QAccessibleWidget::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override {
        if (action == pressAction() || action == SubColorAction)
            return localizedActionName(action);
        return QAccessibleWidget::localizedActionDescription(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        // Must agree with Swatch::buttonForKey(), which does the real work; it takes Return and
        // Enter as well as Space.
        if (action == pressAction())
            return {QStringLiteral("Space")};
        if (action == SubColorAction)
            return {QStringLiteral("Shift+Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

  private:
    // The cast holds because the constructor accepts nothing but a Swatch.
    Swatch* swatch() const { return static_cast<Swatch*>(widget()); }
};

// A colour box offers its menu as an action but no Press: the panel acts only on the right button
// there, so a left press would do nothing.
class ColorBoxAccessible : public QAccessibleWidget {
  public:
    explicit ColorBoxAccessible(ColorBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            box()->press(engine::RightButton);
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction())
            return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

  private:
    ColorBox* box() const { return static_cast<ColorBox*>(widget()); }
};

// The toolkit's own scroll bar reports its position, which counts from the top:
// 0 where the component is 255.
class ComponentSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ComponentSliderAccessible(ComponentSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The explicit cast matters: with two bases the value interface lies at another address
        // than the object's start, and the caller gets a bare void pointer.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        // Reads the component and not the scroll position: at position 55 the text is 200.
        if (t == QAccessible::Value)
            return QString::number(slider()->component());
        return QAccessibleWidget::text(t);
    }

    // Setting the value moves the slider as the keys do: no component is taken.
    QVariant currentValue() const override { return slider()->component(); }
    void setCurrentValue(const QVariant& value) override {
        bool number = false;
        const double component = value.toDouble(&number);
        // A value that is no number leaves the slider alone. Others are bounded before rounding,
        // so 300 gives 255, -4 gives 0 and 99.6 gives 100, and qRound never sees a number too
        // large for int.
        if (number)
            slider()->setComponent(qRound(qBound(0.0, component, double(ComponentSlider::Top))));
    }
    QVariant maximumValue() const override { return ComponentSlider::Top; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Increasing the component moves the scroll position down by one: from component 200 at
        // position 55 to 201 at position 54.
        if (action == increaseAction())
            slider()->stepUp();
        else if (action == decreaseAction())
            slider()->stepDown();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == increaseAction())
            return {QStringLiteral("Up")};
        if (action == decreaseAction())
            return {QStringLiteral("Down")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

  private:
    ComponentSlider* slider() const { return static_cast<ComponentSlider*>(widget()); }
};

// Compares with the names in the meta objects, which include the namespace, so renaming a class
// needs no change here. The casts rely on that match, and null leaves the object to Qt's other
// factories.
QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(Swatch::staticMetaObject.className()))
        return new SwatchAccessible(static_cast<Swatch*>(object));
    if (className == QLatin1String(ColorBox::staticMetaObject.className()))
        return new ColorBoxAccessible(static_cast<ColorBox*>(object));
    if (className == QLatin1String(ComponentSlider::staticMetaObject.className()))
        return new ComponentSliderAccessible(static_cast<ComponentSlider*>(object));
    return nullptr;
}

} // namespace

void installPaletteAccessibles() {
    // Each patch and slider constructor calls this, but the initialiser of a local static runs on
    // the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(&makeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// The text is fixed when it is made: a patch holding a system colour reference gets a new one at
// its next setColor(). For example, 0, 128, 255 reads "赤 0、緑 128、青 255".
QString colorDescription(engine::Color color) {
    const QColor shown = color.resolve();
    return QStringLiteral("赤 %1、緑 %2、青 %3")
        .arg(shown.red())
        .arg(shown.green())
        .arg(shown.blue());
}

} // namespace palette
