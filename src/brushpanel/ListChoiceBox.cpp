#include "brushpanel/ListChoiceBox.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace brushpanel {

namespace {

// Keeps Return and Enter in the edit field from choosing the entry of that text.
class SwallowReturn : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void makeListChoiceBox(QComboBox* box, int characters) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    // When the edit field loses focus, Qt chooses the entry whose text it holds,
    // as if the user had picked it from the list.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(characters);
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    // Keys reach the box, which hands them to its edit field; tests and input
    // methods may send them to the field directly.
    auto* swallow = new SwallowReturn(box);
    box->installEventFilter(swallow);
    box->lineEdit()->installEventFilter(swallow);
}

} // namespace brushpanel
