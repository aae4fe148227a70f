#include "shell/DisplayCheck.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace shell {

namespace {

constexpr QLatin1String fromDesktop("; start it from a desktop session");

// The Wayland display the toolkit would connect to, as the Wayland client library
// finds it: WAYLAND_DISPLAY (default "wayland-0") in XDG_RUNTIME_DIR, or an absolute path.
bool waylandReachable(const QString& name) {
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name);
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QLatin1Char('/') + name);
}

bool allDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The number N of a local display, ":N" or "unix:N", either with a screen ".S"
// behind it; nullopt for any other display (a host's, a socket path). Read by
// hand: a regular expression would cost start-up its compiler.
std::optional<QStringView> localDisplayNumber(QStringView display) {
    if (display.startsWith(u"unix:"))
        display = display.sliced(4);
    if (!display.startsWith(u':'))
        return std::nullopt;
    display = display.sliced(1);
    const qsizetype dot = display.indexOf(u'.');
    const QStringView number = dot < 0 ? display : display.first(dot);
    if (!allDigits(number) || (dot >= 0 && !allDigits(display.sliced(dot + 1))))
        return std::nullopt;
    return number;
}

QString x11Problem(const QString& display) {
    if (display.isEmpty())
        return QStringLiteral("no display found (DISPLAY is not set)") + fromDesktop;
    // A local display ":N" has its socket in /tmp/.X11-unix.
    const std::optional<QStringView> number = localDisplayNumber(display);
    if (number && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number->toString()))
        return QStringLiteral("cannot reach the display %1").arg(display) + fromDesktop;
    return QString();
}

} // namespace

QString displayProblem() {
    // Without a choice the toolkit tries Wayland first, then X11; a choice may be
    // a list ("wayland;xcb"), tried in its order.
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QStringList platforms =
        chosen.isEmpty() ? QStringList{QStringLiteral("wayland"), QStringLiteral("xcb")}
                         : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bool tryWayland = false;
    bool tryX11 = false;
    for (const QString& platform : platforms) {
        if (platform.startsWith(QLatin1String("wayland")))
            tryWayland = true;
        else if (platform.startsWith(QLatin1String("xcb")))
            tryX11 = true;
        else
            return QString(); // another platform chosen on purpose: let it decide
    }
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString waylandName = wayland.isEmpty() ? QStringLiteral("wayland-0") : wayland;
    if (tryWayland && waylandReachable(waylandName))
        return QString();
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString x11 = x11Problem(display);
    if (tryX11 && x11.isEmpty())
        return QString();
    // Neither answers: name the display the session pointed to.
    if (tryWayland && (!tryX11 || (display.isEmpty() && !wayland.isEmpty())))
        return QStringLiteral("cannot reach the Wayland display %1").arg(waylandName) + fromDesktop;
    return x11;
}

} // namespace shell
