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
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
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

    // The background the figures start from; none before the first restart.
    const std::optional<Background>& background() const { return m_background; }
    bool isEmpty() const { return count() == 0; }
    std::size_t count() const { return (m_background ? 1 : 0) + m_records; }
    // The memory the records hold, texts included; pictures are shared with
    // their owners and not counted.
    std::size_t bytes() const;
    // Every operation in order, the background first; a chain with the vertices
    // walkChain gives it.
    void replay(SurfaceOutput& out) const;

    // Starts again from a background.
    void restart(Background background);
    void append(const Line& line) {
        appendRecord(Kind::Line, LineData{line.from, line.to, line.width, line.colour.rgba()});
    }
    void append(const Chain& chain) {
        appendRecord(Kind::Chain,
                     ChainData{chain.chain, chain.mapping, chain.width, chain.colour.rgba()});
    }
    void append(const Circle& circle) {
        appendRecord(Kind::Circle,
                     CircleData{circle.centre, circle.radius, circle.width, circle.outline.rgba(),
                                circle.fillColour.rgba(), circle.fillStyle});
    }
    void append(Text text);

  private:
    // A record is a word that gives its kind, then its data: plain bytes, which
    // a move writes, no more than its figure needs, and a reset frees without a
    // look at each. Colours are kept as 8-bit values, all the outputs use; a
    // text is its place in its block's texts.
    enum class Kind : std::uint64_t { Line, Chain, Circle, Text };
    struct LineData {
        QPointF from, to;
        std::int32_t width;
        QRgb colour;
    };
    struct ChainData {
        FigureChain chain;
        PixelMapping mapping;
        std::int32_t width;
        QRgb colour;
    };
    struct CircleData {
        QPointF centre;
        double radius;
        std::int32_t width;
        QRgb outline, fillColour;
        fill::Style fillStyle;
    };
    struct TextData {
        std::uint64_t index;
    };
    template <typename Data> static constexpr std::size_t RecordBytes = sizeof(Kind) + sizeof(Data);
    static_assert(std::is_trivially_copyable_v<LineData> &&
                  std::is_trivially_copyable_v<ChainData> &&
                  std::is_trivially_copyable_v<CircleData> && sizeof(LineData) % 8 == 0 &&
                  sizeof(ChainData) % 8 == 0 && sizeof(CircleData) % 8 == 0);
    static std::size_t recordBytes(Kind kind);

    // Records fill blocks of a fixed size that never move once made; a block
    // may be shared by figures that hold more or less of it.
    static constexpr std::size_t BlockBytes = 16384;
    struct Block {
        std::shared_ptr<const Block> previous;
        std::size_t previousHeld = 0; // the bytes of `previous` the figures through here hold
        std::size_t used = 0;         // by the figures that went on furthest
        std::unique_ptr<std::byte[]> bytes =
            std::make_unique_for_overwrite<std::byte[]>(BlockBytes);
        std::vector<Text> texts;
    };
    // The texts among the first `held` bytes of `block`.
    static std::size_t textsIn(const Block& block, std::size_t held);

    // Whether a record of `bytes` can go into the last block: it has the room,
    // and no figures sharing it went on past these.
    bool lastBlockTakes(std::size_t bytes) const {
        return m_last && m_held == m_last->used && BlockBytes - m_held >= bytes;
    }
    template <typename Data> void appendRecord(Kind kind, const Data& data) {
        constexpr std::size_t Bytes = RecordBytes<Data>;
        if (!lastBlockTakes(Bytes)) [[unlikely]]
            startBlock(Bytes);
        std::byte* at = m_last->bytes.get() + m_held;
        std::memcpy(at, &kind, sizeof kind);
        std::memcpy(at + sizeof kind, &data, sizeof data);
        m_held += Bytes;
        m_last->used = m_held;
        ++m_records;
    }
    // Makes the last block one these figures alone go on in, with room for `bytes`.
    void startBlock(std::size_t bytes);

    std::optional<Background> m_background;
    std::shared_ptr<Block> m_last;
    std::size_t m_held = 0; // the bytes of m_last these figures hold
    std::size_t m_records = 0;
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
