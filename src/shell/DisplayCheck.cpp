#include "shell/DisplayCheck.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace shell {

QString displayProblem() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return QString(); // another platform chosen on purpose: let it decide
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return wayland.isEmpty() || platform.startsWith(QLatin1String("xcb"))
                   ? QStringLiteral(
                         "no display found (DISPLAY is not set); start it from a desktop session")
                   : QString();
    // A local display ":N" has its socket in /tmp/.X11-unix.
    static const QRegularExpression local(QStringLiteral("^(unix)?:(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch m = local.match(display);
    if (m.hasMatch() && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + m.captured(2)))
        return QStringLiteral("cannot reach the display %1; start it from a desktop session")
            .arg(display);
    return QString();
}

} // namespace shell
