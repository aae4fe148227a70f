// Start-up of the program beside a lean peer (a bare main window with an empty
// multiple-document area, bench_startup_peer), each started as a whole process
// on the X server of $DISPLAY: the time from exec to the first map of its
// window, and its resident memory once that window is up and settled.
//
// Both are started a few times first, unmeasured, so that both find the disk
// cache and the font caches warm; then the runs alternate program, peer,
// program, peer ... The table gives each side's lowest, median and highest
// figures and, over the runs, the median of program / peer with the lowest and
// highest run's ratio: two runs agree when each ratio lies within the other's
// spread.
//
//   private-xvfb.sh -- bench_startup [--runs=N] [--warm=N] [--settle-ms=M]
//                                    [--program=PATH] [--peer=PATH]
//
// --runs: measured runs of each (at least 15, 15 unless given); --warm: the
// unmeasured starts of each (2); --settle-ms: how long after the map the memory
// is read (500); the programs default to veltrane and bench_startup_peer beside
// this benchmark.
#include "MapWatch.h"
#include "StartupRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int MinRuns = 15;

struct Options {
    int runs = MinRuns;
    int warm = 2;
    int settleMs = 500;
    std::string program, peer;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: bench_startup [--runs=N (>= %d)] [--warm=N] [--settle-ms=M] "
                 "[--program=PATH] [--peer=PATH]\n",
                 MinRuns);
    std::exit(2);
}

// The number after `prefix` in `argument`, or -1 when the argument is not that option.
int optionNumber(const char* argument, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(argument, prefix, length) != 0)
        return -1;
    char* end = nullptr;
    const long value = std::strtol(argument + length, &end, 10);
    if (end == argument + length || *end || value < 0 || value > 100000)
        usage();
    return int(value);
}

Options readOptions(int argc, char** argv) {
    const std::filesystem::path here =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    Options options{MinRuns, 2, 500, (here / "veltrane").string(),
                    (here / "bench_startup_peer").string()};
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (int n = optionNumber(argument, "--runs="); n >= 0)
            options.runs = n;
        else if (int w = optionNumber(argument, "--warm="); w >= 0)
            options.warm = w;
        else if (int s = optionNumber(argument, "--settle-ms="); s >= 0)
            options.settleMs = s;
        else if (std::strncmp(argument, "--program=", 10) == 0)
            options.program = argument + 10;
        else if (std::strncmp(argument, "--peer=", 7) == 0)
            options.peer = argument + 7;
        else
            usage();
    }
    if (options.runs < MinRuns)
        usage();
    return options;
}

struct Spread {
    double lowest, median, highest;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

struct Runs {
    std::vector<double> milliseconds, rssMiB;
};

bench::StartupSample measured(bench::MapWatch& watch, const std::string& path, int settleMs) {
    const std::optional<bench::StartupSample> sample =
        bench::measureStartup(watch, {path}, settleMs);
    if (!sample)
        std::exit(1);
    return *sample;
}

void printSide(const char* name, const Runs& runs) {
    const Spread time = spreadOf(runs.milliseconds);
    const Spread rss = spreadOf(runs.rssMiB);
    std::printf("%-10s %7.1f %7.1f %7.1f ms   %6.1f %6.1f %6.1f MiB\n", name, time.lowest,
                time.median, time.highest, rss.lowest, rss.median, rss.highest);
}

std::vector<double> ratios(const std::vector<double>& top, const std::vector<double>& bottom) {
    std::vector<double> result;
    for (std::size_t i = 0; i < top.size(); ++i)
        result.push_back(top[i] / bottom[i]);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    bench::MapWatch watch;
    for (int i = 0; i < options.warm; ++i) {
        measured(watch, options.program, 0);
        measured(watch, options.peer, 0);
    }
    Runs program, peer;
    for (int i = 0; i < options.runs; ++i) {
        for (auto [path, runs] : {std::pair{&options.program, &program}, {&options.peer, &peer}}) {
            const bench::StartupSample sample = measured(watch, *path, options.settleMs);
            runs->milliseconds.push_back(sample.seconds * 1000);
            runs->rssMiB.push_back(sample.rssMiB);
        }
    }

    std::printf("Start-up to the first mapped window, %d runs in turns after %d warm-up "
                "runs each; RSS %d ms after the map\n",
                options.runs, options.warm, options.settleMs);
    std::printf("%-10s %7s %7s %7s      %6s %6s %6s\n", "", "lowest", "median", "highest", "lowest",
                "median", "highest");
    printSide("program", program);
    printSide("peer", peer);
    const Spread time = spreadOf(ratios(program.milliseconds, peer.milliseconds));
    const Spread rss = spreadOf(ratios(program.rssMiB, peer.rssMiB));
    std::printf("program / peer: time %.2f [%.2f-%.2f], RSS %.2f [%.2f-%.2f]\n", time.median,
                time.lowest, time.highest, rss.median, rss.lowest, rss.highest);
    return 0;
}
