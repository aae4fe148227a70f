#include "brushpanel/ListChoiceBox.h"

#include "brushpanel/ListChoiceBoxAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace brushpanel {

ListChoiceBox::ListChoiceBox(int characters, QWidget* parent) : QComboBox(parent) {
    installListChoiceBoxAccessible();
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // When the edit field loses focus, Qt chooses the entry whose text it holds,
    // as if the user had picked it from the list.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(characters);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    // Keys reach the box, which hands them to its edit field; tests and input
    // methods may send them to the field directly.
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
}

bool ListChoiceBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()) {
        // The list joins the box's accessible children while it is open.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            QAccessibleEvent change(view(), event->type() == QEvent::Show
                                                ? QAccessible::ObjectCreated
                                                : QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&change);
        }
    } else if (event->type() == QEvent::KeyPress) {
        // Return and Enter in the edit field would choose the entry of that text.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace brushpanel
