/*
 * Builds a list of named drawing scenes, each a function that draws on a SceneCanvas handed to it.
 * The canvas methods choose a brush, fill in the host's fields as a user would, and then play
 * mouse events through the stroke cycle, so figures arise by the same path as in the engine tests.
 * Settings stay on the canvas after a call, so a scene may combine calls but should start on a
 * fresh canvas.
 */
#pragma once

// Scenes of figures drawn by the real brushes, for the tests that check what is
// kept of them: each brush, pen widths 1 and 9, every fill style, tilted and
// vertical text, a background picture, figures partly off the canvas.

#include "EngineFixture.h"
#include "engine/FontNames.h"

#include <QPainter>
#include <QString>
#include <functional>
#include <string>
#include <vector>

// A 160 x 120 pixel canvas on a light background; figures in twips (15 a pixel)
// unless the text brush says otherwise.
struct SceneCanvas : EngineFixture {
    SceneCanvas()
        : EngineFixture(engine::BrushKind::Line, engine::DrawingSurface::ScaleMode::Twips,
                        QSize(160, 120)) {
        // Replaces the white set by the base constructor. The inherited ink() counts pixels that
        // are not white, so it can't tell figures from background here.
        surface.setBackColor(engine::Color::rgb(250, 245, 230));
        host.main = engine::Color::rgb(20, 40, 160);
        host.sub = engine::Color::rgb(200, 30, 30);
    }
    void use(engine::BrushKind brush, int penWidth) {
        state.BrushType = brush;
        // Only 0 to 255 fit; 256 would wrap to 0.
        state.PenWidth = std::uint8_t(penWidth);
    }
    // A drag through `points` (pixels), one figure at each.
    void drag(std::initializer_list<QPointF> points) {
        // Points are given in pixels and scaled to the surface's unit: in twips {40, 40} is
        // pressed at 600, 600.
        const double unit =
            surface.scaleMode() == engine::DrawingSurface::ScaleMode::Twips ? 15 : 1;
        // The list must not be empty, since its first point is read unconditionally.
        const QPointF first = *points.begin() * unit;
        press(float(first.x()), float(first.y()));
        // The first point is visited again on purpose: the press alone is not a move, and the
        // figure there comes from the move, as in stamp().
        for (const QPointF p : points)
            move(float(p.x() * unit), float(p.y() * unit));
        release();
    }
    void lines(int penWidth, const char* tilt) {
        use(engine::BrushKind::Line, penWidth);
        // Assigning replaces all the fields, so none are left from an earlier brush. The values
        // are text; 900 twips make 60 pixels.
        host.fields = {{engine::Field::F0L1, "900"},
                       {engine::Field::F0L2, "0"},
                       {engine::Field::F0A1, tilt},
                       {engine::Field::F0A2, "0"}};
        drag({{40, 40}, {80, 60}, {120, 80}});
    }
    void fan(int penWidth) {
        use(engine::BrushKind::Fan, penWidth);
        host.fields = {{engine::Field::F0L1, "900"}, {engine::Field::F0A1, "30"}};
        drag({{20, 100}, {70, 30}, {150, 60}});
    }
    void circles(int penWidth, int fillStyle) {
        use(engine::BrushKind::Circle, penWidth);
        // The fill style stays on the surface for whatever is drawn next.
        surface.setFillStyle(fillStyle);
        host.fields = {{engine::Field::F2R1, "600"}, {engine::Field::F2R2, "0"}};
        drag({{50, 60}, {110, 60}});
    }
    void polygon(int penWidth, const char* sides, const char* length) {
        use(engine::BrushKind::Polygon, penWidth);
        host.fields = {{engine::Field::F3N, sides},
                       {engine::Field::F3L1, length},
                       {engine::Field::F3L2, "0"},
                       {engine::Field::F3A1, "15"},
                       {engine::Field::F3A2, "0"}};
        drag({{60, 30}, {70, 40}});
    }
    void star(int penWidth) {
        use(engine::BrushKind::Star, penWidth);
        host.fields = {{engine::Field::F4N, "7"},  {engine::Field::F4L1, "1200"},
                       {engine::Field::F4L2, "0"}, {engine::Field::F4A1, "0"},
                       {engine::Field::F4A2, "0"}, {engine::Field::CmbF4S, "3"}};
        drag({{50, 20}});
    }
    void text(const char* tilt, bool vertical) {
        // Done before the click, because the font field below names one of the fallback fonts.
        engine::installFallbackFontSubstitutions();
        use(engine::BrushKind::Text, 1);
        // The surface stays in pixels afterwards. A later drag() would still hit the same points,
        // but field lengths meant as twips, such as 900, would come out 15 times too large.
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Pixels);
        host.fields = {{engine::Field::Text17, "Veltrane"},
                       {engine::Field::Text18, "14"},
                       {engine::Field::Combo4, engine::FallbackFontNames[0].toString()},
                       {engine::Field::Text19, tilt}};
        // Nothing removes the tick again, so later text on the same canvas would be vertical too.
        if (vertical)
            host.ticked.insert(engine::Field::Check3);
        // Already in pixels, so there is no scaling as in drag(), and the text needs no move
        // between press and release.
        press(30, 20);
        release();
    }
    void picture() {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(qRgb(180, 220, 250));
        QPainter p(&picture);
        p.fillRect(20, 10, 50, 40, qRgb(30, 120, 60));
        // Painting must be finished before the image is handed to the surface.
        p.end();
        surface.setPicture(picture);
    }
};

struct FigureScene {
    std::string name;
    std::function<void(SceneCanvas&)> draw;
};

// Returns 30 scenes: the 14 written out here and 16 of circles, from 8 fill styles in 2 pen
// widths. The names are unique, so a failing scene can be told by its name.
inline std::vector<FigureScene> figureScenes() {
    std::vector<FigureScene> scenes = {
        {"lines width 1", [](SceneCanvas& c) { c.lines(1, "30"); }},
        {"lines width 9", [](SceneCanvas& c) { c.lines(9, "-60"); }},
        {"lines width 4", [](SceneCanvas& c) { c.lines(4, "10"); }},
        {"fan width 1", [](SceneCanvas& c) { c.fan(1); }},
        {"fan width 9", [](SceneCanvas& c) { c.fan(9); }},
        {"polygon width 1", [](SceneCanvas& c) { c.polygon(1, "6", "500"); }},
        {"polygon width 9", [](SceneCanvas& c) { c.polygon(9, "5", "600"); }},
        {"star width 1", [](SceneCanvas& c) { c.star(1); }},
        {"star width 9", [](SceneCanvas& c) { c.star(9); }},
        {"text level", [](SceneCanvas& c) { c.text("0", false); }},
        {"text tilted", [](SceneCanvas& c) { c.text("30", false); }},
        {"text vertical", [](SceneCanvas& c) { c.text("0", true); }},
        {"picture under lines",
         [](SceneCanvas& c) {
             // The picture is set first so that the lines are drawn over it.
             c.picture();
             c.lines(3, "45");
         }},
        {"partly off the canvas",
         [](SceneCanvas& c) {
             // 1500 twips are 100 pixels, which makes an eight-sided figure too big for the 160 x
             // 120 canvas.
             c.polygon(2, "8", "1500");
             c.circles(5, 0);
             c.lines(1, "0");
         }},
    };
    // Indexed by fill style number, so the order matters and the loop's limit of 8 must match the
    // number of names.
    static const char* const FillNames[] = {"solid",    "transparent",   "horizontal",
                                            "vertical", "diagonal down", "diagonal up",
                                            "cross",    "diagonal cross"};
    for (int style = 0; style < 8; ++style) {
        for (const int width : {1, 9}) {
            // Style and width are captured by value because the function runs after the loop has
            // ended. Style 2 with width 9 becomes "circles horizontal width 9".
            scenes.push_back(
                {std::string("circles ") + FillNames[style] + " width " + std::to_string(width),
                 [style, width](SceneCanvas& c) { c.circles(width, style); }});
        }
    }
    return scenes;
}
