// Saving and loading a 4000 x 4000 canvas in memory: the program's own BMP code
// against Qt's BMP handler; and reading every file of the BMP test suite (in
// tests/data unless VELTRANE_TESTDATA names another folder), hostile ones included.
#include "bmp/BmpFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace {

constexpr int CanvasSide = 4000;

// Painted on the first call and kept, so both writers are given the same pixels.
const QImage& canvas() {
    static const QImage image = [] {
        QImage picture(CanvasSide, CanvasSide, QImage::Format_RGB32);
        for (int y = 0; y < CanvasSide; ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            // The channels repeat every 256 pixels: x = 300, y = 5 gives red 44, green 5 and blue
            // 41. Neighbouring pixels in a row differ, so there are no long runs of one colour
            // outside the ellipses' lines.
            for (int x = 0; x < CanvasSide; ++x)
                row[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
        }
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 9));
        // The largest ellipse, at i = 3750, has radii 1875 and 1250, so it stays inside the canvas
        // around the centre at 2000.
        for (int i = 0; i < CanvasSide; i += 250)
            painter.drawEllipse(QPoint(CanvasSide / 2, CanvasSide / 2), i / 2, i / 3);
        return picture;
    }();
    return image;
}

// Encoded by the program's own writer and kept, so loadOwn and loadQt decode the same bytes.
const QByteArray& canvasFile() {
    static const QByteArray bytes = [] {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        bmp::writeBmp(canvas(), buffer);
        return file;
    }();
    return bytes;
}

// Each iteration starts from an empty array, so the growth of the output is part of the time.
void saveOwn(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!bmp::writeBmp(canvas(), buffer))
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Sets up its buffer just as saveOwn does, which leaves the encoder as the difference between the
// two.
void saveQt(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!canvas().save(&buffer, "BMP"))
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Decodes from memory, so no disk access is timed; a null image counts as a failed read.
void loadOwn(benchmark::State& state) {
    for (auto _ : state) {
        const QImage image = bmp::readBmp(canvasFile());
        if (image.isNull())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void loadQt(benchmark::State& state) {
    for (auto _ : state) {
        const QImage image = QImage::fromData(canvasFile(), "BMP");
        if (image.isNull())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Each file of one folder of the suite read once an iteration; slowest_file_ms is
// the slowest single file (the budget: under a second each, malformed or not).
void readSuiteFolder(benchmark::State& state, const char* folder) {
    // The environment variable wins over the folder compiled in as TESTDATA_DIR.
    const QDir dir(qEnvironmentVariable("VELTRANE_TESTDATA", QStringLiteral(TESTDATA_DIR)) +
                   "/bmpsuite/" + folder);
    // The files are read into memory before the loop, so the timings cover decoding alone. One
    // that cannot be opened is left out.
    QList<QByteArray> files;
    for (const QString& name : dir.entryList({"*.bmp"}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.append(file.readAll());
    }
    // Reached when the folder is absent as well as when it holds no readable .bmp file.
    if (files.isEmpty()) {
        state.SkipWithError("no BMP test suite in VELTRANE_TESTDATA");
        return;
    }
    // Kept across all iterations of a run, so it is the worst single read and not an average.
    double slowest = 0;
    for (auto _ : state) {
        for (const QByteArray& bytes : files) {
            const auto start = std::chrono::steady_clock::now();
            // A null image is no error here, unlike in loadOwn: the folders include malformed
            // files, and the time taken to refuse one counts too.
            const QImage image = bmp::readBmp(bytes);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            benchmark::DoNotOptimize(image.constBits());
            slowest = std::max(slowest, took.count());
        }
    }
    state.counters["slowest_file_ms"] = slowest;
}

// Nine repetitions give the median and spread for comparing the two codes; the single repetitions
// are not printed.
void configure(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(saveOwn)->Apply(configure);
BENCHMARK(saveQt)->Apply(configure);
BENCHMARK(loadOwn)->Apply(configure);
BENCHMARK(loadQt)->Apply(configure);
// The suite folders go without configure, so each is reported as a plain run. The second argument
// only names the benchmark, while the third is the folder that is read.
BENCHMARK_CAPTURE(readSuiteFolder, good, "g")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readSuiteFolder, questionable, "q")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readSuiteFolder, bad, "b")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
