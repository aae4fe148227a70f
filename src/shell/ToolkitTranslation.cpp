/*
 * Loads Qt's Japanese texts and installs them in the application, which owns the translator.
 */
#include "shell/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

bool installToolkitTranslation(QCoreApplication& app) {
    auto* texts = new QTranslator(&app);
    if (!texts->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    // Installing takes no ownership; the parent set above keeps the translator alive.
    return QCoreApplication::installTranslator(texts);
}

} // namespace shell
