#include "shell/DisplayCheck.h"
#include "shell/MainMDI.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (const QString problem = shell::displayProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "veltrane: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrane"));

    // The toolkit's own dialog texts in Japanese, like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    shell::MainMDI window;
    window.showMaximized();
    return app.exec();
}
