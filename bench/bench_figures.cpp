// The figures kept beside the pixels: what recording adds to a move of each
// brush ("move/<brush>" beside "recording/<brush>", the recorder taking the same
// operation alone), the memory of 1,000 moves of the largest polygon and star,
// and exporting 100,000 mixed figures to SVG and PDF.
#include "FieldHost.h"
#include "QtBenchmarkMain.h"
#include "engine/Figures.h"
#include "engine/StrokeCycle.h"
#include "vector/PdfWriter.h"
#include "vector/SvgWriter.h"

#include <QBuffer>
#include <QGuiApplication>

namespace {

using engine::BrushKind;
using engine::Field;

constexpr float TwipsPerPixel = 15.0f;
constexpr int Side = 600;

struct Stroke {
    engine::DrawState state;
    FieldHost host;
    engine::ClockSeededRandom random{1};
    engine::DrawingSurface surface{TwipsPerPixel};
    engine::StrokeCycle strokes{state, random, host};
    float centre = Side * TwipsPerPixel / 2;

    Stroke(BrushKind brush, QHash<Field, QString> fields) {
        host.fields = std::move(fields);
        state.BrushType = brush;
        surface.setPixelSize(QSize(Side, Side));
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Twips);
        strokes.mouseDown(engine::LeftButton, surface, centre, centre);
    }
    void move() {
        strokes.mouseMove(surface, centre, centre);
        benchmark::DoNotOptimize(surface.takeDirty());
    }
};

QHash<Field, QString> fieldsOf(BrushKind brush) {
    switch (brush) {
    case BrushKind::Circle:
        return {{Field::F2R1, "900"}, {Field::F2R2, "0"}};
    case BrushKind::Polygon:
        return {{Field::F3N, "12"},
                {Field::F3L1, "600"},
                {Field::F3L2, "0"},
                {Field::F3A1, "0"},
                {Field::F3A2, "0"}};
    case BrushKind::Star:
        return {{Field::F4N, "5"},  {Field::F4L1, "2000"}, {Field::F4L2, "0"},
                {Field::F4A1, "0"}, {Field::F4A2, "0"},    {Field::CmbF4S, "2"}};
    default:
        return {{Field::F0L1, "1500"}, {Field::F0L2, "0"}, {Field::F0A1, "30"}, {Field::F0A2, "0"}};
    }
}

void move(benchmark::State& state, BrushKind brush) {
    Stroke stroke(brush, fieldsOf(brush));
    std::size_t moves = 0;
    for (auto _ : state) {
        stroke.move();
        if (++moves % 100000 == 0) // the figures of one background, bounded
            stroke.surface.setBackColor(engine::Color::rgb(255, 255, 255));
    }
}

// The recorder taking what one move of `brush` hands the surface.
void recording(benchmark::State& state, BrushKind brush) {
    engine::Figures figures;
    engine::FigureRecorder recorder(figures);
    const QColor ink(20, 40, 200), fill(250, 200, 10);
    const engine::FigureChain chain{QPointF(4500, 4500), 600, 0, -0.5, 0, 12, 1};
    const QPointF vertices[2] = {QPointF(4500, 4500), QPointF(5100, 4500)};
    std::size_t moves = 0;
    for (auto _ : state) {
        switch (brush) {
        case BrushKind::Circle:
            recorder.circle(QPointF(300, 300), 60, 1, ink, fill, engine::fill::Solid);
            break;
        case BrushKind::Polygon:
        case BrushKind::Star:
            recorder.chain({chain, vertices}, engine::PixelMapping{}, 1, ink);
            break;
        default:
            recorder.line(QPointF(250, 270), QPointF(350, 330), 1, ink);
        }
        if (++moves % 100000 == 0)
            recorder.background(Qt::white, QImage());
    }
}

// 1,000 moves with a figure of 32767 corners: the bytes the figures hold.
void largestFigures(benchmark::State& state, BrushKind brush) {
    for (auto _ : state) {
        Stroke stroke(brush, brush == BrushKind::Star
                                 ? QHash<Field, QString>{{Field::F4N, "32767"},
                                                         {Field::F4L1, "30"},
                                                         {Field::F4L2, "0"},
                                                         {Field::F4A1, "0"},
                                                         {Field::F4A2, "0"},
                                                         {Field::CmbF4S, "16383"}}
                                 : QHash<Field, QString>{{Field::F3N, "32767"},
                                                         {Field::F3L1, "1"},
                                                         {Field::F3L2, "0"},
                                                         {Field::F3A1, "0"},
                                                         {Field::F3A2, "0"}});
        const std::size_t before = stroke.surface.figures().bytes();
        for (int i = 0; i < 1000; ++i)
            stroke.move();
        state.counters["bytes"] = double(stroke.surface.figures().bytes() - before);
    }
}

// 100,000 figures: lines, circles of every fill style, polygons and texts.
engine::Figures mixedFigures() {
    engine::Figures figures;
    figures.restart({Qt::white, QImage()});
    QFont font;
    font.setPixelSize(14);
    for (int i = 0; i < 100000; ++i) {
        const QPointF at((i * 37) % Side, (i * 91) % Side);
        const QColor colour = QColor::fromHsv(i % 360, 200, 200);
        switch (i % 4) {
        case 0:
            figures.append(engine::Figures::Line{at, at + QPointF(40, 15), 1 + i % 9, colour});
            break;
        case 1:
            figures.append(engine::Figures::Circle{at, 20, 1 + i % 3, colour, Qt::yellow,
                                                   engine::fill::Style(i % 8)});
            break;
        case 2:
            figures.append(engine::Figures::Chain{
                {at * TwipsPerPixel, 300, 0.1 * i, -6.283185306 / 7, 0, 7, 1},
                {QPointF(0, 0), QPointF(TwipsPerPixel, TwipsPerPixel)},
                1,
                colour});
            break;
        default:
            figures.append(engine::Figures::Text{at, "Veltrane", font, (i % 36) * 100, colour});
        }
    }
    return figures;
}

void exportSvg(benchmark::State& state) {
    const engine::Figures figures = mixedFigures();
    for (auto _ : state)
        benchmark::DoNotOptimize(vector::svgOf(figures, QSize(Side, Side)));
}

void exportPdf(benchmark::State& state) {
    const engine::Figures figures = mixedFigures();
    for (auto _ : state) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(vector::writePdf(figures, QSize(Side, Side), buffer));
    }
}

void registerAll() {
    const std::pair<const char*, BrushKind> brushes[] = {{"line", BrushKind::Line},
                                                         {"circle", BrushKind::Circle},
                                                         {"polygon", BrushKind::Polygon},
                                                         {"star", BrushKind::Star}};
    for (const auto& [name, brush] : brushes) {
        benchmark::RegisterBenchmark((std::string("move/") + name).c_str(), move, brush);
        benchmark::RegisterBenchmark((std::string("recording/") + name).c_str(), recording, brush);
    }
    benchmark::RegisterBenchmark("memory/1000 moves of the 32767-gon", largestFigures,
                                 BrushKind::Polygon)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory/1000 moves of the {32767/16383} star", largestFigures,
                                 BrushKind::Star)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/svg 100000 figures", exportSvg)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/pdf 100000 figures", exportPdf)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksInQt<QGuiApplication>(argc, argv, registerAll);
}
