// Starting other programs, finding the clipboard viewer, and the message box.

#include "platform/ClipboardViewerPath.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Writes a one-line shell script into dir and returns its path, or a null string when the file
// cannot be opened. Without `executable` the file keeps the plain permissions it was created with,
// which is what the "not executable" rows rely on.
QString makeFile(const QString& dir, const QString& name, bool executable) {
    const QString path = dir + '/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// Each test builds its own temporary directories, so programs are found or started only from files
// made for that run. The message box test needs a running event loop, which the modal box itself
// provides.
class TestPrograms : public QObject {
    Q_OBJECT

  private slots:
    void launcherStartsProgramWithoutWaiting();
    void launcherReportsProgramThatCannotStart_data();
    void launcherReportsProgramThatCannotStart();

    void findsProgramBesideBeforePath_data();
    void findsProgramBesideBeforePath();
    void viewerIsFoundOnPath();

    void messageBoxShowsTextAndTitleWithOkOnly();
};

void TestPrograms::launcherStartsProgramWithoutWaiting() {
    QTemporaryDir dir;
    const QString marker = dir.filePath("started");
    platform::SystemLauncher launcher;

    // The program waits for a file before it leaves its mark: the launcher
    // must have returned before then.
    const QString go = dir.filePath("go");
    // After -c and the script, "sh" becomes $0, so `go` is $1 and `marker` is $2.
    QVERIFY(launcher.startDetached(
        "/bin/sh",
        {"-c", "while [ ! -e \"$1\" ]; do sleep 0.05; done; echo yes > \"$2\"", "sh", go, marker}));
    // The script is still looping, as `go` does not exist yet. A launcher that waited for the
    // program to end would never reach this line.
    QVERIFY(!QFile::exists(marker));
    // Opening for writing creates the empty file, which ends the script's loop.
    QFile(go).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
}

void TestPrograms::launcherReportsProgramThatCannotStart_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("executableFile");
    QTest::newRow("no such file") << "veltrane-test-no-such-program" << false;
    QTest::newRow("file that is not executable") << "not-executable" << true;
    QTest::newRow("no name") << "" << false;
}

void TestPrograms::launcherReportsProgramThatCannotStart() {
    QFETCH(QString, program);
    QFETCH(bool, executableFile);
    QTemporaryDir dir;
    // `executableFile` decides whether a file is made at all; makeFile gets false, so that file
    // has no execute permission. An empty name stays a null string, since joining it to the
    // directory would name the directory itself.
    const QString path = executableFile      ? makeFile(dir.path(), program, false)
                         : program.isEmpty() ? QString()
                                             : dir.filePath(program);

    QVERIFY(!platform::SystemLauncher().startDetached(path));
}

// `expected` is a label, not a path, because the directories exist only once the test runs.
void TestPrograms::findsProgramBesideBeforePath_data() {
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("onPath");
    QTest::addColumn<bool>("onPathExecutable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside and on PATH") << true << true << true << "beside";
    QTest::newRow("on PATH only") << false << true << true << "path";
    QTest::newRow("on PATH, not executable") << false << true << false << "";
    QTest::newRow("nowhere") << false << false << false << "";
}

void TestPrograms::findsProgramBesideBeforePath() {
    QFETCH(bool, beside);
    QFETCH(bool, onPath);
    QFETCH(bool, onPathExecutable);
    QFETCH(QString, expected);
    QTemporaryDir besideDir;
    QTemporaryDir pathDir;
    const QString name = "veltrane-test-program";
    const QString besidePath = beside ? makeFile(besideDir.path(), name, true) : QString();
    const QString pathPath = onPath ? makeFile(pathDir.path(), name, onPathExecutable) : QString();
    const QByteArray oldPath = qgetenv("PATH");
    // The test's directory goes first and the old PATH stays behind it. The change affects the
    // whole process.
    qputenv("PATH", pathDir.path().toLocal8Bit() + ':' + oldPath);

    const QString found = platform::findProgramBesideOrOnPath(name, besideDir.path());
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // later tests with the altered PATH.
    qputenv("PATH", oldPath);

    const QString wanted = expected == "beside" ? besidePath
                           : expected == "path" ? pathPath
                                                : QString();
    QCOMPARE(found, wanted);
}

void TestPrograms::viewerIsFoundOnPath() {
    QTemporaryDir pathDir, besideDir; // nothing beside the program
    const QString viewer = makeFile(pathDir.path(), platform::clipboardViewerName, true);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", pathDir.path().toLocal8Bit() + ':' + oldPath);

    const QString found =
        platform::findProgramBesideOrOnPath(platform::clipboardViewerName, besideDir.path());
    qputenv("PATH", oldPath);

    QCOMPARE(found, viewer);
}

void TestPrograms::messageBoxShowsTextAndTitleWithOkOnly() {
    QString title;
    QString text;
    // Starts as a value the box must not have, so the NoIcon check below also fails if the lambda
    // never ran.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    bool wasModal = false;
    // Queued before inform() is called, since that call blocks until the box closes; the timer
    // then fires inside the box's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        wasModal = box->isModal();
        // Closes the box so that inform() returns; the properties are read first, while it is
        // still open.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

    platform::SystemMessageBox().inform("Veltrane", "プリンタが見つかりません");

    QCOMPARE(title, QString("Veltrane"));
    QCOMPARE(text, QString("プリンタが見つかりません"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(wasModal);
}

// Creates the QApplication that widgets such as the message box need.
QTEST_MAIN(TestPrograms)
#include "tst_programs.moc"
