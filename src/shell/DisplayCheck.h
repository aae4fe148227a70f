#pragma once

#include <QString>

namespace shell {

// Why the program cannot open a window here, in one line; empty when it can try.
// Checked before the toolkit starts, which would otherwise abort with a backtrace.
QString displayProblem();

} // namespace shell
