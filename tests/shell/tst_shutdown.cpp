/*
 * Starts the program named by SHUTDOWN_CHILD once for each row, with the kind of ending as its one
 * argument, and compares what it prints with the expected lines, so the order of the unloads
 * counts as well.
 */
#include <QProcess>
#include <QTest>

// Exit and the main window's close, each in a child process with a real event loop.
class TestShutdown : public QObject {
    Q_OBJECT
  private slots:
    void endings_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("exit runs no close handler")
            << "exit" << QStringList({"loop ended, canvas kept"});
        QTest::newRow("closing the main window closes each child once")
            << "close"
            << QStringList(
                   {"unload brush", "unload palette", "unload canvas", "loop ended, canvas gone"});
        QTest::newRow("a closed canvas is not brought back by the brush panel's handler")
            << "close-after-canvas"
            << QStringList(
                   {"unload canvas", "unload brush", "unload palette", "loop ended, canvas gone"});
    }
    void endings() {
        QFETCH(QString, how);
        QFETCH(QStringList, lines);
        QProcess child;
        child.start(QStringLiteral(SHUTDOWN_CHILD), {how});
        // Also false when the child could not be started or its loop has not ended after 20
        // seconds.
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // Without the trim, a final newline would add an empty last entry to the split.
        const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QCOMPARE(out.split('\n'), lines);
    }
};

QTEST_GUILESS_MAIN(TestShutdown)
#include "tst_shutdown.moc"
