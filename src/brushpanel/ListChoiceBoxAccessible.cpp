#include "brushpanel/ListChoiceBoxAccessible.h"

#include "brushpanel/ListChoiceBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLineEdit>

namespace brushpanel {

namespace {

// What the toolkit tells of an editable combo box (its text as name and value,
// the pop-up action, the expanded state), with the list as a child only while it
// is open. The edit field stays child 0 throughout.
class ListChoiceBoxAccessible : public QAccessibleWidget {
  public:
    explicit ListChoiceBoxAccessible(ListChoiceBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return listOpen() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        if (index == 1 && listOpen())
            return QAccessible::queryAccessibleInterface(box()->view());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == box()->lineEdit())
            return 0;
        if (child->object() == box()->view() && listOpen())
            return 1;
        return -1;
    }
    // As for the toolkit's own boxes on this desktop: the box's label is told
    // through the label relation, and the name is the text.
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            if (const QString text = box()->lineEdit()->text(); !text.isEmpty())
                return text;
            break;
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            break;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = listOpen();
        s.editable = true;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()};
    }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(action);
    }
    // Either action opens the list, or closes an open one.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (listOpen())
            box()->hidePopup();
        else
            box()->showPopup();
    }

  private:
    ListChoiceBox* box() const { return static_cast<ListChoiceBox*>(widget()); }
    bool listOpen() const { return box()->view()->isVisible(); }
};

QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(ListChoiceBox::staticMetaObject.className()))
        return new ListChoiceBoxAccessible(static_cast<ListChoiceBox*>(object));
    return nullptr;
}

} // namespace

void installListChoiceBoxAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&makeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace brushpanel
