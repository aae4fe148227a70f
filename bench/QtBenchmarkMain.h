#pragma once

#include <QByteArray>

#include <benchmark/benchmark.h>

// Runs the registered benchmarks inside a Qt application of type App on the
// offscreen platform; `setUp` runs once the application exists. The results go
// to `reporter`, or to the usual console table.
template <class App>
int runBenchmarksInQt(int argc, char** argv, void (*setUp)() = nullptr,
                      benchmark::BenchmarkReporter* reporter = nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}
