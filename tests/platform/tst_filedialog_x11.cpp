// The real file dialog on a private X server, driven as a user would: typing a
// name and pressing Enter or Escape.
#include "platform/FileDialog.h"
#include "shell/ToolkitTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `act` on the dialog once it is up and modal.
void whenShown(const std::function<void(QFileDialog&)>& act) {
    QTimer::singleShot(0, [act] {
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) &&
                dialog->isVisible(),
            10000);
        act(*dialog);
    });
}

void typeName(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(edit);
    // Typed keys carry only ASCII; the name itself may be Japanese.
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestFileDialogX11 : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(shell::installToolkitTranslation(*qApp)); }

    void saveThenOpenShareOneName() {
        QTemporaryDir dir;
        const QString path = dir.filePath("絵.bmp");
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));

        QStringList filters;
        QString acceptText;
        whenShown([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            acceptText =
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)
                    ? dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text()
                    : QString();
            QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
            typeName(dialog, path);
        });
        QVERIFY(d.showSave());
        QCOMPARE(d.fileName(), path);
        QCOMPARE(filters, QStringList({"ビットマップ (*.bmp)"}));
        QVERIFY2(acceptText.contains(QStringLiteral("保存")), qPrintable(acceptText));

        // The open dialog proposes the same file; Escape cancels and keeps the name.
        QStringList proposed;
        whenShown([&](QFileDialog& dialog) {
            proposed = dialog.selectedFiles();
            QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!d.showOpen());
        QCOMPARE(proposed, QStringList({path}));
        QCOMPARE(d.fileName(), path);
    }

    void existingFileIsReplacedWithoutQuestionAndNoExtensionIsAdded() {
        QTemporaryDir dir;
        const QString existing = dir.filePath("old");
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        whenShown([&](QFileDialog& dialog) { typeName(dialog, existing); });
        QVERIFY(d.showSave());
        QCOMPARE(d.fileName(), existing);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestFileDialogX11)
#include "tst_filedialog_x11.moc"
