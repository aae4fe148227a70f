#pragma once

#include <QString>

namespace platform {

// The program's own clipboard viewer, installed beside the program.
inline constexpr char clipboardViewerName[] = "veltrane-clipview";

// The full path of the executable `name` in `besideDir`, else on PATH; empty
// when there is none.
QString findProgramBesideOrOnPath(const QString& name, const QString& besideDir);

// The clipboard viewer's path: beside the running executable first, then on
// PATH; empty when it is nowhere.
QString clipboardViewerPath();

} // namespace platform
