// The real file dialog on a private X server, driven as a user would: typing a
// name and pressing Enter or Escape.
#include "../support/HangWatchdog.h"
#include "bmp/BmpFile.h"
#include "platform/FileDialog.h"
#include "shell/ToolkitTranslation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <sys/stat.h>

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

void writeFile(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BM");
}

// What the dialog shows in its detail view and its controls, without the names
// of files and folders, the paths and the program's own name.
QStringList shownTexts(QFileDialog& dialog, const QString& folder) {
    QStringList texts;
    auto* view = dialog.findChild<QTreeView*>("treeView");
    QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (!view->isColumnHidden(column))
            texts << model->headerData(column, Qt::Horizontal).toString();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        for (int column = 1; column < model->columnCount(root); ++column)
            if (!view->isColumnHidden(column))
                texts << model->index(row, column, root).data().toString();
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts << button->text();
    for (QComboBox* box : dialog.findChildren<QComboBox*>("fileTypeCombo"))
        texts << box->currentText();
    texts << dialog.windowTitle();
    texts.replaceInStrings(folder, QString());
    texts.replaceInStrings(QStringLiteral("*.bmp"), QString());
    texts.replaceInStrings(QStringLiteral("Veltrane"), QString());
    return texts;
}

QStringList latinWords(const QStringList& texts) {
    QStringList words;
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    for (const QString& text : texts)
        for (const QRegularExpressionMatch& m : latin.globalMatch(text))
            words << QStringLiteral("%1 (in \"%2\")").arg(m.captured(), text);
    return words;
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

    void titlesAreTheToolkitsOwn_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::newRow("open") << false << QStringLiteral("開く");
        QTest::newRow("save") << true << QStringLiteral("名前を付けて保存");
    }
    void titlesAreTheToolkitsOwn() {
        QFETCH(bool, save);
        QFETCH(QString, title);
        platform::SystemFileDialog d(nullptr);
        // Each kind after the other, as the one dialog serves both.
        QStringList titles;
        for (bool kind : {!save, save}) {
            whenShown([&](QFileDialog& dialog) {
                titles << dialog.windowTitle();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            QVERIFY(!(kind ? d.showSave() : d.showOpen()));
        }
        QCOMPARE(titles.last(), title);
    }

    // The test runs with an English environment locale.
    void detailViewIsJapanese() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        writeFile(dir.filePath(QStringLiteral("絵.bmp")));
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        QStringList texts;
        QStringList dates;
        whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            dialog.setViewMode(QFileDialog::Detail);
            auto* view = dialog.findChild<QTreeView*>("treeView");
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            texts = shownTexts(dialog, dir.path());
            for (int row = 0; row < 2; ++row)
                dates << view->model()->index(row, 3, view->rootIndex()).data().toString();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!d.showOpen());
        const QStringList latin = latinWords(texts);
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral("; "))));
        // Dates as Japanese write them: year first, with the time.
        static const QRegularExpression japaneseDate(
            QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$"));
        for (const QString& date : dates)
            QVERIFY2(japaneseDate.match(date).hasMatch(), qPrintable(date));
    }

    // A name typed and Return at once, while the completion list is up: the list
    // goes with the dialog, and nothing brings it back afterwards.
    void nothingOfAClosedDialogStaysOnScreen() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        for (const char* name : {"a1.bmp", "a2.bmp", "a3.bmp"})
            writeFile(dir.filePath(QStringLiteral("sub/") + QLatin1String(name)));
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        bool listWasUp = false;
        whenShown([&](QFileDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
            const bool active = QTest::qWaitForWindowActive(&dialog);
            QTest::keyClicks(edit, dir.filePath(QStringLiteral("sub/a1")), {}, 20);
            listWasUp = active &&
                        QTest::qWaitFor([edit] { return edit->completer()->popup()->isVisible(); });
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QVERIFY(d.showOpen());
        QVERIFY(listWasUp);
        QCOMPARE(d.fileName(), dir.filePath(QStringLiteral("sub/a1")));
        const auto onScreen = [] {
            QStringList shown;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    shown << QString::fromLatin1(window->metaObject()->className()) + u'/' +
                                 window->objectName();
            return shown;
        };
        // The folder is read in the background; whatever it brings must stay hidden.
        QStringList seen;
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(10);
            seen << onScreen();
        }
        seen.removeDuplicates();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u' ')));
    }

    // A path typed to a FIFO is handed over like any other, in a folder the
    // dialog lists, and reading it returns at once: nothing waits for a writer.
    void typedPathToFifoReturnsAtOnce() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("x.bmp");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        HangWatchdog watchdog;
        whenShown([&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            typeName(dialog, fifo);
        });
        QVERIFY(d.showOpen());
        QCOMPARE(d.fileName(), fifo);
        QVERIFY(bmp::readBmpFile(d.fileName()).isNull());
    }
};

QTEST_MAIN(TestFileDialogX11)
#include "tst_filedialog_x11.moc"
