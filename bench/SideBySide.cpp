#include "SideBySide.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace bench {

namespace {

// Benchmarks named "<prefix><group> pen:<width>" form a sweep over pen widths.
const std::string SweepPrefix = "pen sweep ";
const std::string Fastest = "fastest";
const int SweepRepetitions = 5;

struct SweepTimes {
    std::string name;               // "<group> pen:<width>"
    double median = 0, fastest = 0; // ns per figure
};

struct Times {
    double engine = 0; // ns per figure; 0 until measured
    double qpainter = 0;
    std::string form;
};

// The console table as usual, and every run's time kept for the side-by-side rows:
// the median of repetitions where there are some, else the one run. A sweep's
// rows also keep their fastest repetition.
class SideBySideReporter final : public benchmark::ConsoleReporter {
  public:
    SideBySideReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            const bool median = aggregate && run.aggregate_name == "median";
            const bool fastest = aggregate && run.aggregate_name == Fastest;
            if (run.error_occurred || !(single || median || fastest))
                continue;
            const std::string& name = run.run_name.function_name;
            const double ns =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (name.rfind(SweepPrefix, 0) == 0) {
                const std::string row = name.substr(SweepPrefix.size());
                if (m_sweep.empty() || m_sweep.back().name != row)
                    m_sweep.push_back({row});
                (fastest ? m_sweep.back().fastest : m_sweep.back().median) = ns;
                continue;
            }
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            Times& t = m_times[name.substr(0, slash)];
            const std::string side = name.substr(slash + 1);
            if (side == "engine") {
                t.engine = ns;
            } else if (side.rfind("qpainter:", 0) == 0 && (t.qpainter == 0 || ns < t.qpainter)) {
                t.qpainter = ns;
                t.form = side.substr(9);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %12s %12s %-22s %8s\n", "figure", "engine", "QPainter",
                    "(fastest form)", "ratio");
        for (const auto& [figure, t] : m_times) {
            if (t.engine == 0 || t.qpainter == 0)
                continue;
            std::printf("%-40s %12s %12s %-22s %8.2f\n", figure.c_str(), human(t.engine).c_str(),
                        human(t.qpainter).c_str(), ("(" + t.form + ")").c_str(),
                        t.engine / t.qpainter);
        }
        // Each sweep row beside the first row of its sweep, the one-pixel pen, by
        // the median and by the fastest repetition: on a shared machine a burst
        // of other work lifts single repetitions, rarely the fastest one.
        SweepTimes first;
        std::string group;
        for (const SweepTimes& row : m_sweep) {
            const std::string prefix = row.name.substr(0, row.name.rfind(" pen:"));
            if (prefix != group) {
                group = prefix;
                first = row;
                std::printf("\n%-40s %12s %8s %12s %8s\n", prefix.c_str(), "median", "/ pen 1",
                            "fastest", "/ pen 1");
            }
            std::printf("%-40s %12s %8.2f %12s %8.2f\n", row.name.substr(prefix.size() + 1).c_str(),
                        human(row.median).c_str(), row.median / first.median,
                        human(row.fastest).c_str(), row.fastest / first.fastest);
        }
    }

  private:
    static std::string human(double ns) {
        char text[32];
        if (ns >= 1e6)
            std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
        else if (ns >= 1e3)
            std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
        else
            std::snprintf(text, sizeof text, "%.0f ns", ns);
        return text;
    }
    std::map<std::string, Times> m_times;
    std::vector<SweepTimes> m_sweep; // in the order they ran
};

} // namespace

void sideBySide(const std::string& figure, Body engine, Forms qpainter, benchmark::TimeUnit unit) {
    benchmark::RegisterBenchmark((figure + "/engine").c_str(), engine)->Unit(unit);
    for (auto& [form, body] : qpainter)
        benchmark::RegisterBenchmark((figure + "/qpainter:" + form).c_str(), body)->Unit(unit);
}

void penSweep(const std::string& group, int width, Body body, benchmark::TimeUnit unit) {
    benchmark::RegisterBenchmark((SweepPrefix + group + " pen:" + std::to_string(width)).c_str(),
                                 std::move(body))
        ->Unit(unit)
        ->MinWarmUpTime(0.2) // the first width would otherwise also pay for a cold start
        ->Repetitions(SweepRepetitions)
        ->ComputeStatistics(Fastest, [](const std::vector<double>& times) {
            return *std::min_element(times.begin(), times.end());
        });
}

benchmark::BenchmarkReporter& sideBySideReporter() {
    static SideBySideReporter reporter;
    return reporter;
}

} // namespace bench
