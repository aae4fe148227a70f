/*
 * Runs the program from its command line. Help, version and misuse are answered before any
 * application object exists; after that the display is checked, and then the application, its
 * translation and the main window are made, in that order. A file that cannot be opened is
 * reported, but the window still comes up.
 */
#include "document/FileCommands.h"
#include "shell/CommandLine.h"
#include "shell/DisplayCheck.h"
#include "shell/MainMDI.h"
#include "shell/ToolkitTranslation.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const shell::CommandLine line = shell::parseCommandLine(arguments);
    switch (line.action) {
    case shell::CommandLine::Action::Help:
        print(stdout, shell::helpText());
        return 0;
    case shell::CommandLine::Action::Version:
        print(stdout, shell::versionText());
        return 0;
    case shell::CommandLine::Action::Misuse:
        print(stderr, QStringLiteral("veltrane: ") + line.problem + u'\n' + shell::usageLine());
        return 2;
    case shell::CommandLine::Action::Run:
        break;
    }

    // Asked before QApplication is constructed, since that aborts the process when it cannot reach
    // a display.
    if (const QString problem = shell::displayProblem(); !problem.isEmpty()) {
        print(stderr, QStringLiteral("veltrane: ") + problem + u'\n');
        return 1;
    }
    // The toolkit sees none of the arguments, so it never takes a file name for
    // one of its own options.
    int toolkitArgc = 1;
    // QApplication keeps a reference to the count, so toolkitArgc has to live as long as `app`.
    QApplication app(toolkitArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrane"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELTRANE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/veltrane/veltrane.png")));

    // The result is ignored: without the translation the program still runs, with Qt's
    // untranslated texts.
    shell::installToolkitTranslation(app);

    shell::MainMDI window;
    // As File > Open with that name confirmed, but a failure is told on the terminal.
    QString reason;
    // A relative name is resolved against the current directory: `a.bmp` given in /tmp opens as
    // /tmp/a.bmp.
    if (line.file && !window.files().openNamed(QFileInfo(*line.file).absoluteFilePath(), &reason))
        print(stderr, QStringLiteral("veltrane: cannot open '%1': %2\n").arg(*line.file, reason));
    window.showMaximized();
    return app.exec();
}
