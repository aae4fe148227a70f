#pragma once

#include "engine/Brush.h"

#include <QHash>
#include <QImage>
#include <QLineF>
#include <QRect>
#include <QSet>
#include <vector>

inline constexpr QRgb White = 0xffffffff;

// A StrokeHost for engine tests: field texts from a table, the ticked boxes,
// fixed colours, and a count of the menus shown and the snapshots taken.
//
// Given the drawing state, it notes at every read of the main colour the segment
// (X1, Y1)-(X2, Y2): the polygon brushes read the colour of an edge just before
// they draw that segment, so these are the figure's edges as drawn. It can also
// hand out a scripted main colour per read.
class RecordingHost : public engine::StrokeHost {
  public:
    QHash<engine::Field, QString> fields;
    QSet<engine::Field> ticked;
    engine::Color main = engine::Color::rgb(0, 0, 0);
    engine::Color sub = engine::Color::rgb(255, 255, 255);
    int menusShown = 0;
    int snapshots = 0;
    int colourReads = 0;
    const engine::DrawState* state = nullptr;
    std::vector<QLineF> edges;
    std::vector<engine::Color> colourPerRead; // then `main` once used up
    size_t mainReads = 0;

    QString fieldText(engine::Field field) override { return fields.value(field); }
    void setFieldText(engine::Field field, const QString& text) override { fields[field] = text; }
    bool isTicked(engine::Field field) override { return ticked.contains(field); }
    engine::Color mainColor() override {
        ++colourReads;
        if (state)
            edges.emplace_back(state->X1, state->Y1, state->X2, state->Y2);
        const size_t read = mainReads++;
        return read < colourPerRead.size() ? colourPerRead[read] : main;
    }
    engine::Color subColor() override {
        ++colourReads;
        return sub;
    }
    void showCanvasMenu(QPoint) override { ++menusShown; }
    void undoSnapshot() override { ++snapshots; }
};

// Random numbers from a script, then zeros; counts how many were drawn.
class ScriptedRandom : public engine::RandomSource {
  public:
    std::vector<float> values;
    size_t drawn = 0;
    float next() override { return drawn < values.size() ? values[drawn++] : (++drawn, 0.0f); }
};

// The bounding box of the pixels that differ from `background`; null when none.
inline QRect inkBounds(const QImage& image, QRgb background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// How many pixels differ from `background`.
inline int inkCount(const QImage& image, QRgb background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != background;
    return n;
}
