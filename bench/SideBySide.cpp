#include "SideBySide.h"

#include <cstdio>
#include <map>
#include <unistd.h>

namespace bench {

namespace {

// Benchmarks named "<prefix><group> pen:<width>" form a sweep over pen widths.
const std::string SweepPrefix = "pen sweep ";

struct Times {
    double engine = 0; // ns per figure; 0 until measured
    double qpainter = 0;
    std::string form;
};

// The console table as usual, and every run's time kept for the side-by-side rows:
// the median of repetitions where there are some, else the one run.
class SideBySideReporter final : public benchmark::ConsoleReporter {
  public:
    SideBySideReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(single || median))
                continue;
            const std::string& name = run.run_name.function_name;
            const double runNs =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (name.rfind(SweepPrefix, 0) == 0)
                m_sweep.emplace_back(name.substr(SweepPrefix.size()), runNs);
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            const double ns = runNs;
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
        // Each sweep row beside the first row of its sweep, the one-pixel pen.
        double first = 0;
        std::string group;
        for (const auto& [name, ns] : m_sweep) {
            const std::string prefix = name.substr(0, name.rfind(" pen:"));
            if (prefix != group) {
                group = prefix;
                first = ns;
                std::printf("\n%-40s %12s %12s\n", prefix.c_str(), "time", "/ pen 1");
            }
            std::printf("%-40s %12s %12.2f\n", name.substr(prefix.size() + 1).c_str(),
                        human(ns).c_str(), ns / first);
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
    std::vector<std::pair<std::string, double>> m_sweep; // in the order they ran
};

} // namespace

void sideBySide(const std::string& figure, Body engine, Forms qpainter, benchmark::TimeUnit unit) {
    benchmark::RegisterBenchmark((figure + "/engine").c_str(), engine)->Unit(unit);
    for (auto& [form, body] : qpainter)
        benchmark::RegisterBenchmark((figure + "/qpainter:" + form).c_str(), body)->Unit(unit);
}

benchmark::BenchmarkReporter& sideBySideReporter() {
    static SideBySideReporter reporter;
    return reporter;
}

} // namespace bench
