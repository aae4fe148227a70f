#pragma once

#include "MapWatch.h"

#include <optional>
#include <string>
#include <vector>

namespace bench {

// One start of a program as a whole process.
struct StartupSample {
    double seconds = 0; // from just before exec to the first map of its window
    double rssMiB = 0;  // resident memory once the window is up and settled
};

// Starts `command` (its output thrown away), waits for the first top-level
// window it maps, waits `settleMs` more for it to finish what it does after the
// map, reads its VmRSS and ends it. nullopt, with the reason on stderr, when the
// program cannot start, ends by itself or shows no window within 20 s.
std::optional<StartupSample> measureStartup(MapWatch& watch,
                                            const std::vector<std::string>& command, int settleMs);

} // namespace bench
