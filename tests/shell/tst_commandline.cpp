/*
 * Passes argument lists to shell::parseCommandLine and checks the action, the file and whether a
 * problem text is set. The data function fills a table first, and the test function of the same
 * name then runs once for each row. The parser gets the arguments without a program name in front.
 */
#include "shell/CommandLine.h"

#include <QTest>

using shell::CommandLine;
using Action = shell::CommandLine::Action;

// Lets the test table store an Action and QFETCH read it back through Qt's meta-type system.
Q_DECLARE_METATYPE(Action)

class TestCommandLine : public QObject {
    Q_OBJECT
  private slots:
    void readsLikeAGnuProgram_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("file"); // "(none)" when no file is named
        const QString none = QStringLiteral("(none)");
        QTest::newRow("nothing") << QStringList() << Action::Run << none;
        QTest::newRow("a file") << QStringList{"絵.bmp"} << Action::Run << "絵.bmp";
        QTest::newRow("a lone dash is a file") << QStringList{"-"} << Action::Run << "-";
        // After "--" a leading dash no longer marks an option, so "-x.bmp" is the file here, while
        // "-x" alone is a misuse below.
        QTest::newRow("after -- a dash starts a file")
            << QStringList{"--", "-x.bmp"} << Action::Run << "-x.bmp";
        QTest::newRow("-- before --help") << QStringList{"--", "--help"} << Action::Run << "--help";
        QTest::newRow("an empty name is still a file") << QStringList{""} << Action::Run << "";
        QTest::newRow("help") << QStringList{"--help"} << Action::Help << none;
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << none;
        QTest::newRow("the first of them wins")
            << QStringList{"--version", "--help"} << Action::Version << none;
        // Options still count after a file, and the file is then not reported.
        QTest::newRow("help after a file")
            << QStringList{"a.bmp", "--help"} << Action::Help << none;
        QTest::newRow("unknown long option") << QStringList{"--open"} << Action::Misuse << none;
        QTest::newRow("short option") << QStringList{"-h"} << Action::Misuse << none;
        QTest::newRow("toolkit option")
            << QStringList{"-platform", "offscreen"} << Action::Misuse << none;
        QTest::newRow("misuse before help")
            << QStringList{"-x", "--help"} << Action::Misuse << none;
        QTest::newRow("two files") << QStringList{"a.bmp", "b.bmp"} << Action::Misuse << none;
    }
    void readsLikeAGnuProgram() {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, file);
        const CommandLine line = shell::parseCommandLine(arguments);
        QCOMPARE(line.action, action);
        // An unset file becomes "(none)", so it stays distinct from an empty name, which is set:
        // {""} gives "" and {} gives "(none)".
        QCOMPARE(line.file.value_or(QStringLiteral("(none)")), file);
        // A misuse says what was wrong; nothing else has a problem to tell.
        QCOMPARE(line.problem.isEmpty(), action != Action::Misuse);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
