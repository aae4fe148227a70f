#pragma once

#include <QString>

namespace document {

// What the user reads when a save fails, for the system's reason (an errno):
// one Japanese sentence for a full disk, missing permission, a read-only file
// system, a missing folder and a file in use, and a general one for the rest.
QString saveFailureReason(int systemError);

} // namespace document
