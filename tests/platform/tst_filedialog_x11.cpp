// The real file dialog on a private X server, driven as a user would: typing a
// name and pressing Enter or Escape.
#include "../support/HangWatchdog.h"
#include "bmp/BmpFile.h"
#include "platform/FileDialog.h"
#include "shell/ToolkitTranslation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Goes to `folder`, one the dialog does not show yet, and waits until its
// model has looked at every entry there.
void goAndWaitUntilListed(QFileDialog& dialog, const QString& folder) {
    auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel());
    QVERIFY(files);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder);
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(loaded.cbegin(), loaded.cend(),
                                         [&](const QList<QVariant>& signal) {
                                             return QDir(signal.first().toString()) == QDir(folder);
                                         }),
                             20000);
}

// The names of the files in a folder that something opened since the watch
// began, from an inotify watch on the folder.
QStringList openedFiles(int watch) {
    QStringList names;
    alignas(inotify_event) char buffer[4096];
    ssize_t size;
    while ((size = read(watch, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                names << QString::fromUtf8(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names;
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
    void initTestCase() {
        // The toolkit's dialog keeps its last folder and view in the user's
        // settings; these stay in a folder of the test's own.
        QVERIFY(m_settings.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
        QVERIFY(shell::installToolkitTranslation(*qApp));
    }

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

    // A save dialog of another kind: its title, its types with the first chosen
    // and the proposed name, whose extension follows the chosen type. Open and
    // Save keep their name, types and the toolkit's titles.
    void saveAsDialogOfAnotherKind() {
        QTemporaryDir dir;
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        d.setFileName(dir.filePath("tile.bmp"));

        QString title;
        QStringList filters;
        QString firstChosen;
        QString proposed;
        QString afterChoice;
        whenShown([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            firstChosen = dialog.selectedNameFilter();
            auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            proposed = edit->text();
            auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
            QVERIFY(types);
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            QTest::keyClick(types, Qt::Key_Down);
            afterChoice = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto choice =
            d.showSaveAs(QStringLiteral("書き出し"),
                         QStringLiteral("SVG 画像 (*.svg)|*.svg|PDF 文書 (*.pdf)|*.pdf|"
                                        "PNG 画像 (*.png)|*.png|"),
                         dir.filePath("tile.svg"));
        QCOMPARE(title, QStringLiteral("書き出し"));
        QCOMPARE(filters,
                 QStringList({"SVG 画像 (*.svg)", "PDF 文書 (*.pdf)", "PNG 画像 (*.png)"}));
        QCOMPARE(firstChosen, QStringLiteral("SVG 画像 (*.svg)"));
        QCOMPARE(proposed, QStringLiteral("tile.svg"));
        QCOMPARE(afterChoice, QStringLiteral("tile.png"));
        QVERIFY(choice);
        QCOMPARE(choice->path, dir.filePath("tile.png"));
        QCOMPARE(choice->filterIndex, 2);
        QCOMPARE(d.fileName(), dir.filePath("tile.bmp"));

        QString saveTitle;
        whenShown([&](QFileDialog& dialog) {
            saveTitle = dialog.windowTitle();
            filters = dialog.nameFilters();
            proposed = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!d.showSave());
        QCOMPARE(saveTitle, QStringLiteral("名前を付けて保存"));
        QCOMPARE(filters, QStringList({"ビットマップ (*.bmp)"}));
        QCOMPARE(proposed, QStringLiteral("tile.bmp"));

        // Cancelled, it answers nothing.
        whenShown([&](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QVERIFY(!d.showSaveAs(QStringLiteral("書き出し"), QStringLiteral("SVG 画像 (*.svg)|*.svg|"),
                              QString()));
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

    // Whatever a cancelled dialog was left holding, typed or picked from its
    // list, the next dialog proposes the name the last confirmed one left, or
    // none.
    void cancelledDialogLeavesTheRememberedName_data() {
        QTest::addColumn<bool>("remembered"); // a dialog was confirmed before
        QTest::addColumn<bool>("picked");     // picked from the list, else typed
        QTest::newRow("typed, none remembered") << false << false;
        QTest::newRow("picked, none remembered") << false << true;
        QTest::newRow("typed, one remembered") << true << false;
        QTest::newRow("picked, one remembered") << true << true;
    }
    void cancelledDialogLeavesTheRememberedName() {
        QFETCH(bool, remembered);
        QFETCH(bool, picked);
        QTemporaryDir dir;
        writeFile(dir.filePath("picked.bmp"));
        const QString rememberedPath = dir.filePath("remembered.bmp");
        const QString cancelledPath = dir.filePath(picked ? "picked.bmp" : "typed.bmp");
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        if (remembered)
            d.setFileName(rememberedPath);

        QString cancelledName;
        whenShown([&](QFileDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
            auto* list = dialog.findChild<QListView*>("listView");
            dialog.setViewMode(QFileDialog::List); // the toolkit keeps the last one chosen
            dialog.setDirectory(dir.path());
            QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
            if (picked) {
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                const QModelIndexList found = list->model()->match(
                    list->model()->index(0, 0, list->rootIndex()), Qt::DisplayRole,
                    QStringLiteral("picked.bmp"), 1, Qt::MatchExactly);
                QCOMPARE(found.size(), 1);
                list->scrollTo(found.first());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(found.first()).center());
            } else {
                edit->clear();
                QTest::keyClicks(edit, QStringLiteral("typed.bmp"));
            }
            cancelledName = edit->text();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!d.showOpen());
        QCOMPARE(cancelledName, QFileInfo(cancelledPath).fileName());
        QCOMPARE(d.fileName(), remembered ? rememberedPath : QString());

        QString proposedName;
        QStringList proposedFiles;
        whenShown([&](QFileDialog& dialog) {
            proposedName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
            proposedFiles = dialog.selectedFiles();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!d.showSave());
        QCOMPARE(proposedName, remembered ? QStringLiteral("remembered.bmp") : QString());
        QVERIFY2(!proposedFiles.contains(cancelledPath), qPrintable(proposedFiles.join(u' ')));
        if (remembered)
            QCOMPARE(proposedFiles, QStringList({rememberedPath}));
    }

    // The list tells a file's type from its name: no file of the folder is
    // opened, not even one whose name says nothing of its contents, which a
    // look at the contents would read.
    void listingOpensNoFile() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        for (const char* name : {"絵.bmp", "kmsg", "notes", "data.unknown-kind"})
            writeFile(dir.filePath(QString::fromUtf8(name)));
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN) >= 0);
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        QStringList types;
        whenShown([&](QFileDialog& dialog) {
            dialog.setViewMode(QFileDialog::Detail);
            goAndWaitUntilListed(dialog, dir.path());
            auto* view = dialog.findChild<QTreeView*>("treeView");
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
            for (int row = 0; row < 2; ++row)
                types << view->model()->index(row, 2, view->rootIndex()).data().toString();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!d.showOpen());
        const QStringList opened = openedFiles(watch);
        close(watch);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(u' ')));
        types.sort();
        QCOMPARE(types, QStringList({"ビットマップ画像", "フォルダー"}));
    }

    // As root, /proc holds kmsg, a file whose read waits for the kernel's next
    // message: typing the folder's path lists it, and the dialog still answers.
    void typedProcFolderListsAndTheDialogAnswers() {
        if (geteuid() != 0)
            QSKIP("only root may read /proc/kmsg");
        platform::SystemFileDialog d(nullptr);
        d.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        HangWatchdog watchdog;
        QString shown;
        whenShown([&](QFileDialog& dialog) {
            typeName(dialog, QStringLiteral("/proc/"));
            goAndWaitUntilListed(dialog, QStringLiteral("/proc"));
            shown = dialog.directory().absolutePath();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QVERIFY(!d.showOpen());
        QCOMPARE(shown, QStringLiteral("/proc"));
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

  private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestFileDialogX11)
#include "tst_filedialog_x11.moc"
