#pragma once

#include <QString>

namespace document {

// What the user reads when a save fails, for the system's reason (an errno):
// one Japanese sentence for a full disk, missing permission, a read-only file
// system, a missing folder and a file in use, and a general one for the rest.
QString saveFailureReason(int systemError);

// Targets a save refuses before it writes anything: the file stays as it is.
enum class SaveRefusal {
    NotARegularFile, // a device, a FIFO or a socket
    WriteProtected,  // a file the user may not write
};

// The Japanese sentence for a refused target.
QString saveRefusalReason(SaveRefusal refusal);

} // namespace document
