/*
 * Reduces a finished picture to a list of one-coloured runs and builds a side that works out a
 * figure and then writes the next share of that list. The timed work and the picture function
 * share one Floor, which lives as long as either of them. The picture is drawn on a fresh Floor,
 * so it leaves the timed canvas and its place in the list alone.
 */
#include "PixelFloor.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bench {

namespace {

// Pixels x0..x1 of row y, all of one colour.
struct Run {
    int y, x0, x1;
    QRgb colour;
};

std::vector<Run> runsOf(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    std::vector<Run> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // A row of white, red, red, blue gives the runs 1..2 in red and 3..3 in blue; x then jumps
        // past each run.
        for (int x = 0; x < image.width();) {
            const QRgb colour = row[x] | 0xff000000u;
            int end = x;
            while (end + 1 < image.width() && (row[end + 1] | 0xff000000u) == colour)
                ++end;
            if (colour != white)
                runs.push_back({y, x, end, colour});
            x = end + 1;
        }
    }
    return runs;
}

struct Floor {
    std::vector<Run> runs;
    int figures;
    QImage canvas;
    int next = 0; // the share to write next

    Floor(std::vector<Run> runs, int figures, QSize size)
        : runs(std::move(runs)), figures(figures), canvas(size, QImage::Format_RGB32) {
        canvas.fill(Qt::white);
    }
    void drawShare() {
        auto* bits = reinterpret_cast<QRgb*>(canvas.bits());
        // Counted in pixels, not bytes, because bits points to whole pixels.
        const qsizetype stride = canvas.bytesPerLine() / 4;
        // Shares are counted in runs and rounded down at both ends, so they join without gap or
        // overlap: 10 runs for 4 figures give 0-2, 2-5, 5-7 and 7-10. figures must not be 0.
        const size_t first = runs.size() * size_t(next) / size_t(figures);
        const size_t last = runs.size() * size_t(next + 1) / size_t(figures);
        for (size_t i = first; i < last; ++i) {
            const Run& run = runs[i];
            std::fill(bits + run.y * stride + run.x0, bits + run.y * stride + run.x1 + 1,
                      run.colour);
        }
        next = (next + 1) % figures;
        keep(bits);
    }
};

} // namespace

Side pixelFloor(const QImage& picture, int figures, std::function<void()> figure) {
    auto floor = std::make_shared<Floor>(runsOf(picture), figures, picture.size());
    return {"figure worked out, pixels written from a list",
            repeated([floor, figure = std::move(figure)] {
                figure();
                floor->drawShare();
            }),
            [floor] {
                Floor fresh(floor->runs, floor->figures, floor->canvas.size());
                // Starting from share 0, this many calls write the whole list exactly once.
                for (int i = 0; i < fresh.figures; ++i)
                    fresh.drawShare();
                return fresh.canvas;
            }};
}

} // namespace bench
