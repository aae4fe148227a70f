#pragma once

#include "engine/FigureChain.h"
#include "engine/FillStyle.h"
#include "engine/PixelMapping.h"
#include "engine/SurfaceOutput.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

namespace engine {

// The drawing operations the persistent image took since it was last reset, in
// drawing order, the background colour and picture under them first: the figures
// as geometry, for outputs that draw them at any resolution. A value: copies
// share the records, and a copy taken earlier (an undo snapshot) shares its
// records with the later figures, of which it is a prefix.
class Figures {
  public:
    struct Background {
        QColor colour;
        QImage picture;
    };
    struct Line {
        QPointF from, to;
        int width;
        QColor colour;
    };
    // A polygon or star run: what its brush worked out, not its vertices.
    struct Chain {
        FigureChain chain;
        PixelMapping mapping;
        int width;
        QColor colour;
    };
    struct Circle {
        QPointF centre;
        double radius;
        int width;
        QColor outline, fillColour;
        fill::Style fillStyle;
    };
    struct Text {
        QPointF topLeft;
        QString text;
        QFont font;
        int escapement;
        QColor colour;
    };
    using Figure = std::variant<Background, Line, Chain, Circle, Text>;

    bool isEmpty() const { return m_count == 0; }
    std::size_t count() const { return m_count; }
    // The memory the records hold, texts included; pictures are shared with
    // their owners and not counted.
    std::size_t bytes() const;
    // Every operation in order, the background first; a chain with the vertices
    // walkChain gives it.
    void replay(SurfaceOutput& out) const;

    // Starts again from a background.
    void restart(Background background);
    void append(Figure figure);

  private:
    // Records fill blocks of a fixed capacity that never move once made; a block
    // may be shared by figures that hold more or fewer of its records.
    struct Block {
        std::shared_ptr<const Block> previous;
        std::size_t before = 0; // records in the blocks before this one
        std::vector<Figure> records;
    };
    static constexpr std::size_t BlockCapacity = 256;

    std::shared_ptr<Block> m_last;
    std::size_t m_count = 0;
};

// The drawing surface's output that keeps its operations as figures.
class FigureRecorder final : public SurfaceOutput {
  public:
    explicit FigureRecorder(Figures& figures) : m_figures(figures) {}

    QRect background(const QColor& colour, const QImage& picture) override;
    QRect line(QPointF from, QPointF to, int width, const QColor& colour) override;
    QRect chain(const ChainRun& run, const PixelMapping& mapping, int width,
                const QColor& colour) override;
    QRect circle(QPointF centre, double radius, int width, const QColor& outline,
                 const QColor& fillColour, fill::Style fillStyle) override;
    QRect text(QPointF topLeft, const QString& text, const QFont& font, int escapement,
               const QColor& colour) override;

  private:
    Figures& m_figures;
};

} // namespace engine
