/*
 * Rejects an empty program name, then returns what QProcess reports about the start.
 */
#include "platform/Launcher.h"

#include <QProcess>

namespace platform {

bool SystemLauncher::startDetached(const QString& program, const QStringList& arguments) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

} // namespace platform
