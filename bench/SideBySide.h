#pragma once

// The engine's figures beside QPainter's forms of the same figures. Each figure is
// registered as "<figure>/engine" and "<figure>/qpainter:<form>", one benchmark
// per form; after the usual table the run prints one row per figure with the
// engine's time, the fastest QPainter form's time, both from this run, and their
// ratio. The widths of a pen sweep, first width first, are printed beside the
// first width of their sweep.

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Body = std::function<void(benchmark::State&)>;
using Forms = std::vector<std::pair<std::string, Body>>;

// Registers the engine's figure and QPainter's forms of it, timed in `unit`.
void sideBySide(const std::string& figure, Body engine, Forms qpainter,
                benchmark::TimeUnit unit = benchmark::kMicrosecond);

// Registers one width of the pen sweep of `group`, timed in `unit` over a few
// repetitions, their median and the fastest one printed.
void penSweep(const std::string& group, int width, Body body,
              benchmark::TimeUnit unit = benchmark::kMillisecond);

// The console reporter that prints the side-by-side table after the usual one.
benchmark::BenchmarkReporter& sideBySideReporter();

} // namespace bench
