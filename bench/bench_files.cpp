// Open and Save of a 4000 x 4000 picture through real files in a temporary
// folder, each beside its floor from the same run:
//   Open:  the program's Open of a 24-bit BMP onto a canvas of that size,
//          against mapping the same file and one pass over its pixels into a
//          picture (and, for scale, against only reading the mapped file);
//   Save:  the program's Save of that canvas, against one plain write of the
//          same bytes to a file and the same flush to the disk.
// After the runs a table gives each median beside its floor and their ratio.
#include "bmp/BmpFile.h"
#include "document/FileCommands.h"
#include "engine/DrawingSurface.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Side = 4000;

class NoDialog final : public platform::FileDialog {
  public:
    void setFilter(const QString&) override {}
    bool showOpen() override { return false; }
    bool showSave() override { return false; }
    QString fileName() const override { return {}; }
    void setFileName(const QString&) override {}
};

class CountedMessages final : public platform::MessageBox {
  public:
    int count = 0;
    void inform(const QString&, const QString&) override { ++count; }
};

// The canvas as the commands see it: a surface in pixels, nothing on screen.
class Canvas final : public document::CanvasAccess {
  public:
    engine::DrawingSurface surface{15.0};
    Canvas() {
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Pixels);
        surface.setPixelSize(QSize(Side, Side));
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
    }
    engine::DrawingSurface& canvasSurface() override { return surface; }
    void canvasChanged() override {}
};

// The folder, the picture and its BMP bytes every run shares.
struct Files {
    QTemporaryDir dir;
    QImage picture;
    QByteArray bytes;

    Files() : picture(Side, Side, QImage::Format_RGB32) {
        for (int y = 0; y < Side; ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < Side; ++x)
                row[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bmp::writeBmp(picture, buffer);
        QFile file(path("open.bmp"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write the picture into %s\n", qPrintable(dir.path()));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

Files& files() {
    static Files shared;
    return shared;
}

// Open onto a canvas that already shows a picture of that size. The new
// picture is decoded into fresh pages, then copied into the canvas's image.
void BM_Open(benchmark::State& state) {
    Canvas canvas;
    NoDialog dialog;
    CountedMessages messages;
    document::FileCommands commands(canvas, dialog, messages);
    const QString path = files().path("open.bmp");
    commands.openNamed(path);
    for (auto _ : state) {
        commands.openNamed(path);
        benchmark::DoNotOptimize(canvas.surface.view().constBits());
    }
    if (canvas.surface.picture().isNull())
        state.SkipWithError("open failed");
}

// Maps the file and passes over it: `pass` gets the mapped bytes.
template <typename Pass> void mapAndPass(benchmark::State& state, Pass&& pass) {
    const QByteArray path = QFile::encodeName(files().path("open.bmp"));
    for (auto _ : state) {
        const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        fstat(fd, &info);
        const auto size = std::size_t(info.st_size);
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            state.SkipWithError("cannot map the file");
            break;
        }
        pass(static_cast<const std::uint8_t*>(map), size);
        munmap(map, size);
        close(fd);
    }
}

// The floor of Open: the file mapped and each of its pixels passed once into
// a 32-bit picture of its size that is already there, its pages written before.
void BM_OpenFloor(benchmark::State& state) {
    QImage target(Side, Side, QImage::Format_RGB32);
    target.fill(0);
    mapAndPass(state, [&](const std::uint8_t* file, std::size_t) {
        const std::uint8_t* pixel = file + 54;
        auto* out = reinterpret_cast<std::uint32_t*>(target.bits());
        for (std::size_t i = 0; i < std::size_t(Side) * Side; ++i, pixel += 3)
            out[i] = 0xff000000u | std::uint32_t(pixel[2]) << 16 | std::uint32_t(pixel[1]) << 8 |
                     pixel[0];
        benchmark::DoNotOptimize(out);
    });
}

// Only reading the mapped file, every byte once, with nothing written.
void BM_OpenReadOnly(benchmark::State& state) {
    mapAndPass(state, [](const std::uint8_t* file, std::size_t size) {
        const auto* words = reinterpret_cast<const std::uint64_t*>(file);
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < size / 8; ++i)
            sum += words[i];
        benchmark::DoNotOptimize(sum);
    });
}

void BM_Save(benchmark::State& state) {
    Canvas canvas;
    canvas.surface.setPicture(files().picture);
    NoDialog dialog;
    CountedMessages messages;
    document::FileCommands commands(canvas, dialog, messages);
    commands.FileName = files().path("save.bmp");
    for (auto _ : state)
        commands.save();
    if (messages.count != 0)
        state.SkipWithError("save failed");
}

void BM_SaveFloor(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(files().path("floor.bmp"));
    const QByteArray& bytes = files().bytes;
    for (auto _ : state) {
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size() ||
            fdatasync(fd) != 0)
            state.SkipWithError("cannot write the file");
        close(fd);
    }
}

void configure(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

// The console report, keeping each benchmark's median for the table.
class MedianReporter final : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians; // milliseconds
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatios(const MedianReporter& report) {
    std::printf(
        "\n| what (4000 x 4000, real files) | median | floor | ratio |\n|---|---|---|---|\n");
    const auto row = [&](const char* what, const char* name, const char* floor) {
        const auto time = report.medians.find(name);
        const auto base = report.medians.find(floor);
        if (time == report.medians.end() || base == report.medians.end())
            return;
        std::printf("| %s | %.1f ms | %.1f ms | %.2f |\n", what, time->second, base->second,
                    time->second / base->second);
    };
    row("Open of a 24-bit BMP / mmap + one pass into a picture", "BM_Open", "BM_OpenFloor");
    row("Open of a 24-bit BMP / mmap + reading it only", "BM_Open", "BM_OpenReadOnly");
    row("Save / write + fdatasync of the same bytes", "BM_Save", "BM_SaveFloor");
}

} // namespace

BENCHMARK(BM_OpenReadOnly)->Apply(configure);
BENCHMARK(BM_OpenFloor)->Apply(configure);
BENCHMARK(BM_Open)->Apply(configure);
BENCHMARK(BM_SaveFloor)->Apply(configure);
BENCHMARK(BM_Save)->Apply(configure);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    printRatios(report);
    benchmark::Shutdown();
    return 0;
}
