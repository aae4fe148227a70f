#pragma once

#include <QString>

namespace shell {

// Why the program cannot open a window here, in one line; empty when it can try.
// Checked before the toolkit starts, which would otherwise abort with a backtrace.
// A reachable display of a platform the toolkit will try is enough: Wayland, then
// X11, or those QT_QPA_PLATFORM names.
QString displayProblem();

} // namespace shell
