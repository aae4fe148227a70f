/*
 * Sets the environment variables that select a display, calls shell::displayProblem and compares
 * the start of its answer with the expected text. The environment belongs to the whole process, so
 * each run sets or clears all four variables before the call and leaves nothing over from the
 * previous row. Each run also has its own runtime directory. The test starts without a GUI
 * application, so it needs no display itself.
 */
#include "shell/DisplayCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which display the program accepts before the toolkit starts, for the
// combinations a desktop session hands it. "here" is a Wayland display present
// in XDG_RUNTIME_DIR, "/here" the same one by its absolute path; no X server
// answers on :9999.
class TestDisplayCheck : public QObject {
    Q_OBJECT

  private slots:
    void chooseAReachableDisplay_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("problem");
        // Means an unset variable in the first three columns and an accepted display in the last.
        const QString none = QString();
        QTest::newRow("nothing") << none << none << none << "no display found";
        QTest::newRow("X11 gone") << none << none << ":9999"
                                  << "cannot reach the display :9999";
        QTest::newRow("X11 gone, by its socket") << none << none << "unix:9999"
                                                 << "cannot reach the display unix:9999";
        QTest::newRow("X11 gone, a screen") << none << none << ":9999.1"
                                            << "cannot reach the display :9999.1";
        // Not a local display: the toolkit finds out itself.
        QTest::newRow("X11 on a host") << none << none << "nohost:9999" << none;
        // A malformed number or screen is not reported as unreachable, unlike the well-formed
        // :9999.1 above.
        QTest::newRow("X11 misspelt") << none << none << ":9999x" << none;
        QTest::newRow("X11 screen misspelt") << none << none << ":9999." << none;
        QTest::newRow("Wayland gone")
            << none << "gone" << none << "cannot reach the Wayland display gone";
        QTest::newRow("Wayland") << none << "here" << none << none;
        QTest::newRow("Wayland by path") << none << "/here" << none << none;
        QTest::newRow("Wayland, X11 gone") << none << "here"
                                           << ":9999" << none;
        // With no platform chosen and both displays unreachable, the message names the X11 one.
        QTest::newRow("both gone") << none << "gone"
                                   << ":9999"
                                   << "cannot reach the display :9999";
        // Choosing xcb rules out the Wayland display, though it is present, and DISPLAY is unset.
        QTest::newRow("X11 chosen, Wayland") << "xcb"
                                             << "here" << none << "no display found";
        // Choosing Wayland makes it the display to report, even with DISPLAY set; compare "both
        // gone".
        QTest::newRow("Wayland chosen and gone") << "wayland"
                                                 << "gone"
                                                 << ":9999"
                                                 << "cannot reach the Wayland display gone";
        QTest::newRow("Wayland chosen") << "wayland"
                                        << "here"
                                        << ":9999" << none;
        // The same empty variables as in "nothing", but this platform needs no display.
        QTest::newRow("another platform") << "offscreen" << none << none << none;
    }
    void chooseAReachableDisplay() {
        QFETCH(QString, platform);
        QFETCH(QString, wayland);
        QFETCH(QString, display);
        QFETCH(QString, problem);
        QTemporaryDir runtime;
        // A plain file takes the place of the Wayland socket; opening it for writing creates it.
        QFile socket(runtime.filePath("here"));
        QVERIFY(socket.open(QIODevice::WriteOnly));
        // The table cannot know the temporary directory, so "/here" is completed to its full path
        // at run time.
        if (wayland.startsWith('/'))
            wayland = runtime.path() + wayland;
        // An empty value removes the variable instead of setting it to an empty string.
        const auto set = [](const char* name, const QString& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value.toLocal8Bit());
        };
        set("QT_QPA_PLATFORM", platform);
        set("WAYLAND_DISPLAY", wayland);
        set("DISPLAY", display);
        set("XDG_RUNTIME_DIR", runtime.path());
        const QString found = shell::displayProblem();
        set("QT_QPA_PLATFORM", "offscreen");
        // A problem is compared by its beginning only, so more text may follow; no problem must be
        // exactly empty.
        if (problem.isEmpty())
            QCOMPARE(found, QString());
        else
            QVERIFY2(found.startsWith(problem), qPrintable(found));
    }
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
