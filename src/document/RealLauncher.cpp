/*
 * Starts a detached program; an empty name fails without reaching QProcess.
 */
#include "document/RealLauncher.h"

#include <QProcess>

bool RealLauncher::startDetached(const QString& program, const QStringList& arguments) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}
