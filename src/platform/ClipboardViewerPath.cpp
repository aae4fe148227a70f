/*
 * Looks a program up in one given directory first and on PATH only when that fails, so a copy
 * beside the executable wins over another of the same name.
 */
#include "platform/ClipboardViewerPath.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace platform {

QString findProgramBesideOrOnPath(const QString& name, const QString& besideDir) {
    const QString beside = QStandardPaths::findExecutable(name, {besideDir});
    if (!beside.isEmpty())
        return beside;
    return QStandardPaths::findExecutable(name);
}

QString clipboardViewerPath() {
    return findProgramBesideOrOnPath(QString::fromLatin1(clipboardViewerName),
                                     QCoreApplication::applicationDirPath());
}

} // namespace platform
