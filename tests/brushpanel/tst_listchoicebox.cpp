/*
 * Checks what an assistive tool meets when it asks a ListChoiceBox for its accessible interface,
 * and how that changes as the list opens and closes. BoxFixture shows a box with given entries;
 * the tests open the list through the widget or through an accessible action and read the tree
 * again. A closed box has one child, its edit field, and an open one has the list as a second.
 * Since the popup opens and closes with a delay, its visibility is awaited before the tree is
 * read.
 */
#include "brushpanel/ListChoiceBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using brushpanel::ListChoiceBox;

namespace {

// Counts up from 2, so steps(4) gives 2, 3, 4, 5 and steps(0) an empty list.
QStringList steps(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(i + 2));
    return list;
}

// The accessibles below `face`, itself not counted, as a tool that walks the tree
// meets them.
int descendants(QAccessibleInterface* face) {
    int found = 0;
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface* child = face->child(i))
            found += 1 + descendants(child);
    return found;
}

// A shown window holding one list choice box.
struct BoxFixture {
    QWidget window;
    // Adding the box to the layout makes the window its parent, so the window deletes it.
    ListChoiceBox* box = new ListChoiceBox(2);

    explicit BoxFixture(const QStringList& entries) {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(box);
        box->addItems(entries);
        box->setEditText(entries.isEmpty() ? QString() : entries.first());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QAccessibleInterface* face() const { return QAccessible::queryAccessibleInterface(box); }
    bool listOpen() const { return box->view()->isVisible(); }
};

} // namespace

class TestListChoiceBox : public QObject {
    Q_OBJECT
  private slots:
    // A tool that walks a closed box meets its edit field only, however long the
    // list: the list's entries would cost a round trip each.
    void closedListStaysOutOfTheTree_data() {
        QTest::addColumn<int>("entries");
        QTest::newRow("empty") << 0;
        QTest::newRow("pen widths") << 4;
        // As many entries as 32767 corners give, the largest number the star step list accepts.
        // The expected count stays 1, so the cost of walking a closed box does not grow with its
        // list.
        QTest::newRow("largest star") << 16376;
    }
    void closedListStaysOutOfTheTree() {
        QFETCH(int, entries);
        BoxFixture f(steps(entries));
        QAccessibleInterface* face = f.face();
        QCOMPARE(face->role(), QAccessible::ComboBox);
        QCOMPARE(descendants(face), 1);
        QCOMPARE(face->child(0)->object(), f.box->lineEdit());
        QCOMPARE(face->indexOfChild(face->child(0)), 0);
        // The view has an interface of its own even while closed, but the box must not own up to
        // it as a child.
        QCOMPARE(face->indexOfChild(QAccessible::queryAccessibleInterface(f.box->view())), -1);
        QVERIFY(!face->state().expanded);
        QVERIFY(face->state().expandable && face->state().editable);
    }

    void openListShowsEveryEntry() {
        BoxFixture f({"3", "5", "6", "7"});
        QAccessibleInterface* face = f.face();
        f.box->showPopup();
        QTRY_VERIFY(f.listOpen());
        QCOMPARE(face->childCount(), 2);
        QAccessibleInterface* list = face->child(1);
        QVERIFY(list);
        QCOMPARE(list->object(), f.box->view());
        // The link has to hold both ways: the box lists the view as child 1, and the view names
        // the box as its parent.
        QCOMPARE(list->parent(), face);
        QCOMPARE(face->indexOfChild(list), 1);
        QCOMPARE(list->childCount(), 4);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("3"));
        QCOMPARE(list->child(3)->text(QAccessible::Name), QStringLiteral("7"));
        QVERIFY(face->state().expanded);
        QCOMPARE(face->child(0)->object(), f.box->lineEdit());

        f.box->hidePopup();
        QTRY_VERIFY(!f.listOpen());
        QCOMPARE(face->childCount(), 1);
        QCOMPARE(face->indexOfChild(list), -1);
        QVERIFY(!face->state().expanded);
        // Closing removes the list from the accessible tree only; the entries stay in the box.
        QCOMPARE(f.box->count(), 4);
    }

    // The name and the value are the text in the box, typed or chosen.
    void nameAndValueAreTheText() {
        BoxFixture f({"3", "5"});
        QAccessibleInterface* face = f.face();
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("3"));
        // 12 is not an entry, so the name follows the edit field and not the current index.
        f.box->setEditText(QStringLiteral("12"));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("12"));
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("12"));
        f.box->setCurrentIndex(1);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("5"));
    }

    void actionOpensAndClosesTheList_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("show menu") << QAccessibleActionInterface::showMenuAction();
        QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    }
    void actionOpensAndClosesTheList() {
        QFETCH(QString, action);
        BoxFixture f({"3", "5"});
        QAccessibleActionInterface* actions = f.face()->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(action));
        actions->doAction(action);
        QTRY_VERIFY(f.listOpen());
        QCOMPARE(f.face()->childCount(), 2);
        // The same action closes the list it opened. Opening and closing this way chooses nothing,
        // so the text is still 3.
        actions->doAction(action);
        QTRY_VERIFY(!f.listOpen());
        QCOMPARE(f.face()->childCount(), 1);
        QCOMPARE(f.box->currentText(), QStringLiteral("3"));
    }
};

QTEST_MAIN(TestListChoiceBox)
#include "tst_listchoicebox.moc"
