/*
 * Tests the list of steps offered for a star with a given number of corners, first as the plain
 * function starSteps and then through a StarStepList that joins a corners field, a step box and
 * the DrawState. The function returns no list for text it cannot use, which differs from an empty
 * list for a number without steps. In the joined form the refill hangs on the corners field losing
 * the focus, so the fixture needs an active window and a second field to move to.
 */
#include "brushpanel/ListChoiceBox.h"
#include "brushpanel/StarStepList.h"
#include "engine/DrawState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using brushpanel::starSteps;

namespace {

QStringList entries(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list.append(box.itemText(i));
    return list;
}

// The corners field, the step box and a field to move the focus to.
struct StepFixture {
    engine::DrawState state;
    QWidget window;
    QLineEdit* F4N = new QLineEdit(QStringLiteral("5"));
    QComboBox* CmbF4S = new brushpanel::ListChoiceBox(2);
    QLineEdit* elsewhere = new QLineEdit;
    // Declared last because it is built from the members above it, and members are initialised in
    // the order of declaration. It is also destroyed first, while the window and its fields still
    // exist.
    brushpanel::StarStepList steps{F4N, CmbF4S, state};

    StepFixture() {
        CmbF4S->setEditText(QStringLiteral("2"));
        auto* column = new QVBoxLayout(&window);
        column->addWidget(F4N);
        column->addWidget(CmbF4S);
        column->addWidget(elsewhere);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    void leaveCorners(const QString& text) {
        // The field must hold the focus before it can lose it. Setting the text alone refills
        // nothing; the move to the other field does.
        F4N->setFocus(Qt::MouseFocusReason);
        F4N->setText(text);
        elsewhere->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

class TestStarStepList : public QObject {
    Q_OBJECT
  private slots:
    void stepsAreTheNonDivisorsUpToHalf_data() {
        QTest::addColumn<QString>("corners");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("5") << "5" << QStringList{"2"};
        QTest::newRow("4") << "4" << QStringList{};
        QTest::newRow("6") << "6" << QStringList{};
        QTest::newRow("7") << "7" << QStringList{"2", "3"};
        QTest::newRow("8") << "8" << QStringList{"3"};
        // Half of 10 is 5, so 2 to 5 are tried. 2 and 5 divide 10 and drop out, while 3 and 4
        // stay.
        QTest::newRow("10 keeps 4 though it shares 2") << "10" << QStringList{"3", "4"};
        QTest::newRow("12") << "12" << QStringList{"5"};
        QTest::newRow("16") << "16" << QStringList{"3", "5", "6", "7"};
        // Halves round to the even neighbour: 7.5 becomes 8, which leaves step 3, and 6.5 becomes
        // 6, which leaves none.
        QTest::newRow("7.5 rounds to 8") << "7.5" << QStringList{"3"};
        QTest::newRow("6.5 rounds to 6") << "6.5" << QStringList{};
        QTest::newRow("negative") << "-9" << QStringList{};
    }
    void stepsAreTheNonDivisorsUpToHalf() {
        QFETCH(QString, corners);
        QFETCH(QStringList, steps);
        const std::optional<QStringList> got = starSteps(corners);
        QVERIFY(got);
        QCOMPARE(*got, steps);
    }

    void noNumberGivesNoList_data() {
        QTest::addColumn<QString>("corners");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        // 32767 is the largest signed 16-bit number, so this is the first value refused.
        QTest::newRow("beyond 16 bits") << "32768";
        QTest::newRow("huge") << "1e9";
    }
    void noNumberGivesNoList() {
        QFETCH(QString, corners);
        QVERIFY(!starSteps(corners));
    }

    void largestCornerCountFillsTheBox() {
        StepFixture f;
        f.leaveCorners(QStringLiteral("32767"));
        // Half of 32767 is 16383, so 2 to 16383 gives 16382 candidates. The six divisors checked
        // below drop out, which leaves 16376.
        QCOMPARE(f.CmbF4S->count(), 16376);
        QCOMPARE(f.CmbF4S->itemText(0), QStringLiteral("2"));
        QCOMPARE(f.CmbF4S->itemText(f.CmbF4S->count() - 1), QStringLiteral("16383"));
        const QStringList list = entries(*f.CmbF4S);
        for (const char* divisor : {"7", "31", "151", "217", "1057", "4681"})
            QVERIFY2(!list.contains(QString::fromLatin1(divisor)), divisor);
        QCOMPARE(f.CmbF4S->currentText(), QStringLiteral("2"));
    }

    void everyFocusLossRefills() {
        StepFixture f;
        f.F4N->setText(QStringLiteral("7"));
        QCOMPARE(f.CmbF4S->count(), 0); // nothing before the first focus loss
        QCOMPARE(f.CmbF4S->currentText(), QStringLiteral("2"));

        f.leaveCorners(QStringLiteral("7"));
        QCOMPARE(entries(*f.CmbF4S), (QStringList{"2", "3"}));
        QCOMPARE(f.CmbF4S->currentText(), QStringLiteral("2"));
        QCOMPARE(f.state.Sides, QStringLiteral("7"));

        // A step typed by hand stays until the corners field is left again,
        // with its text unchanged.
        f.CmbF4S->setEditText(QStringLiteral("3"));
        f.F4N->setFocus(Qt::MouseFocusReason);
        QCOMPARE(f.CmbF4S->currentText(), QStringLiteral("3"));
        f.elsewhere->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.CmbF4S->currentText(), QStringLiteral("2"));
        QCOMPARE(f.CmbF4S->count(), 2);

        f.leaveCorners(QStringLiteral("6"));
        // 2 and 3 both divide 6, so the list is empty, and with no first entry to show the box is
        // emptied as well.
        QCOMPARE(f.CmbF4S->count(), 0);
        QCOMPARE(f.CmbF4S->currentText(), QString());
    }

    void noNumberLeavesListAndBoxAlone() {
        StepFixture f;
        f.leaveCorners(QStringLiteral("16"));
        f.CmbF4S->setEditText(QStringLiteral("5"));
        f.leaveCorners(QStringLiteral("viele"));
        QCOMPARE(entries(*f.CmbF4S), (QStringList{"3", "5", "6", "7"}));
        QCOMPARE(f.CmbF4S->currentText(), QStringLiteral("5"));
        // Text that is no number leaves the state alone too: it keeps the 16 from the last usable
        // entry.
        QCOMPARE(f.state.Sides, QStringLiteral("16"));
    }
};

QTEST_MAIN(TestStarStepList)
#include "tst_starsteplist.moc"
