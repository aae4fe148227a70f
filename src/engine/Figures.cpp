/*
 * Stores drawing operations as packed records in fixed-size blocks and plays them back in order to
 * another output. FigureRecorder turns each output call into an append, while a background call
 * starts the store afresh. The blocks are linked from newest to oldest, so readers begin at m_last
 * with m_held and take each older block's extent from previousHeld. Copies share blocks, so bytes
 * or texts beyond that extent belong to other figures and must not be read. A writer adds to a
 * block only where m_held equals its used count; otherwise startBlock first gives it a block of
 * its own.
 */
#include "engine/Figures.h"

#include "engine/SinglePrecision.h"

#include <cstring>
#include <utility>

namespace engine {

namespace {

// The vertices of a recorded run as its brush handed them to the surface: the
// anchor, then every far end walkChain gives, each in single precision.
void runVertices(const FigureChain& chain, std::vector<QPointF>& vertices) {
    vertices.clear();
    // Only the stored points are rounded to single precision; walkChain carries on from its own
    // doubles, so this rounding does not build up along the chain.
    vertices.push_back(singlePrecision(chain.anchor.x(), chain.anchor.y()));
    walkChain(chain,
              [&](double, double x, double y) { vertices.push_back(singlePrecision(x, y)); });
}

} // namespace

// This must give exactly the step appendRecord took for the same kind, or the walk would read the
// next kind from the middle of a record.
std::size_t Figures::recordBytes(Kind kind) {
    switch (kind) {
    case Kind::Line:
        return RecordBytes<LineData>;
    case Kind::Chain:
        return RecordBytes<ChainData>;
    case Kind::Circle:
        return RecordBytes<CircleData>;
    case Kind::Text:
        break;
    }
    return RecordBytes<TextData>;
}

namespace {

// Calls visit(kind, data) for each record in the first `held` bytes of `bytes`.
template <typename Kind, typename Size, typename Visit>
void walkRecords(const std::byte* bytes, std::size_t held, Size&& recordBytes, Visit&& visit) {
    // `held` has to end on a record boundary, since a record is read whole once its start lies
    // below it. Zero visits nothing.
    for (std::size_t at = 0; at < held;) {
        Kind kind;
        std::memcpy(&kind, bytes + at, sizeof kind);
        visit(kind, bytes + at + sizeof kind);
        at += recordBytes(kind);
    }
}

template <typename Data> Data dataAt(const std::byte* at) {
    Data data;
    std::memcpy(&data, at, sizeof data);
    return data;
}

} // namespace

// The block's texts vector may be longer than the answer: if it has five texts but these figures
// hold the records of three, this gives 3.
std::size_t Figures::textsIn(const Block& block, std::size_t held) {
    std::size_t texts = 0;
    walkRecords<Kind>(block.bytes.get(), held, recordBytes,
                      [&](Kind kind, const std::byte*) { texts += kind == Kind::Text; });
    return texts;
}

// A block shared by several copies is counted in full by each of them, so totals of different
// figures overlap.
std::size_t Figures::bytes() const {
    std::size_t total = 0;
    std::size_t held = m_held;
    for (const Block* block = m_last.get(); block; block = block->previous.get()) {
        total += sizeof(Block) + BlockBytes + block->texts.capacity() * sizeof(Text);
        for (std::size_t i = 0, n = textsIn(*block, held); i < n; ++i)
            total += std::size_t(block->texts[i].text.capacity()) * sizeof(QChar);
        held = block->previousHeld;
    }
    return total;
}

void Figures::replay(SurfaceOutput& out) const {
    if (m_background)
        out.background(m_background->colour, m_background->picture);
    // The links lead only backwards, so the blocks are listed newest first and then walked in
    // reverse to restore drawing order.
    std::vector<std::pair<const Block*, std::size_t>> blocks;
    std::size_t held = m_held;
    for (const Block* block = m_last.get(); block; block = block->previous.get()) {
        blocks.emplace_back(block, held);
        held = block->previousHeld;
    }
    // One buffer serves all the chains, so the vertices handed to an output last only until the
    // next chain record.
    std::vector<QPointF> vertices;
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
        const Block& block = *b->first;
        walkRecords<Kind>(
            block.bytes.get(), b->second, recordBytes, [&](Kind kind, const std::byte* at) {
                switch (kind) {
                case Kind::Line: {
                    const auto l = dataAt<LineData>(at);
                    out.line(l.from, l.to, l.width, QColor::fromRgba(l.colour));
                    break;
                }
                case Kind::Chain: {
                    const auto c = dataAt<ChainData>(at);
                    runVertices(c.chain, vertices);
                    out.chain({c.chain, vertices}, c.mapping, c.width, QColor::fromRgba(c.colour));
                    break;
                }
                case Kind::Circle: {
                    const auto c = dataAt<CircleData>(at);
                    out.circle(c.centre, c.radius, c.width, QColor::fromRgba(c.outline),
                               QColor::fromRgba(c.fillColour), c.fillStyle);
                    break;
                }
                case Kind::Text: {
                    const Text& t = block.texts[dataAt<TextData>(at).index];
                    out.text(t.topLeft, t.text, t.font, t.escapement, t.colour);
                    break;
                }
                }
            });
    }
}

// Dropping m_last frees only the blocks no other copy still holds; a snapshot taken before keeps
// its records.
void Figures::restart(Background background) {
    m_background = std::move(background);
    m_last.reset();
    m_held = 0;
    m_records = 0;
}

// Room is made before the index is taken, because the index counts within the block that receives
// the record. appendRecord then finds that room and stays in the same block.
void Figures::append(Text text) {
    constexpr std::size_t Bytes = RecordBytes<TextData>;
    if (!lastBlockTakes(Bytes))
        startBlock(Bytes);
    const std::uint64_t index = m_last->texts.size();
    m_last->texts.push_back(std::move(text));
    appendRecord(Kind::Text, TextData{index});
}

void Figures::startBlock(std::size_t bytes) {
    if (m_last && m_held != m_last->used) {
        // Figures that share the last block went on past what these hold:
        // these go on in a copy of what they hold of it.
        auto copy = std::make_shared<Block>();
        copy->previous = m_last->previous;
        copy->previousHeld = m_last->previousHeld;
        std::memcpy(copy->bytes.get(), m_last->bytes.get(), m_held);
        copy->used = m_held;
        // Copying the leading texts in order keeps every index in the copied records valid.
        const auto texts = std::ptrdiff_t(textsIn(*m_last, m_held));
        copy->texts.assign(m_last->texts.begin(), m_last->texts.begin() + texts);
        m_last = std::move(copy);
    }
    // A copy made above may already have room. With 16360 bytes held, 24 are left, so a 48-byte
    // record starts a new block and those 24 stay unused.
    if (!m_last || BlockBytes - m_held < bytes) {
        auto block = std::make_shared<Block>();
        block->previous = std::move(m_last);
        // The extent must be saved before m_held is cleared, as nothing else records how much of
        // the older block these figures hold.
        block->previousHeld = m_held;
        m_last = std::move(block);
        m_held = 0;
    }
}

QRect FigureRecorder::background(const QColor& colour, const QImage& picture) {
    m_figures.restart({colour, picture});
    return {};
}

QRect FigureRecorder::line(QPointF from, QPointF to, int width, const QColor& colour) {
    m_figures.append(Figures::Line{from, to, width, colour});
    return {};
}

QRect FigureRecorder::chain(const ChainRun& run, const PixelMapping& mapping, int width,
                            const QColor& colour) {
    // The run's vertices are left out because they are a view of the caller's storage; replay
    // works them out again from the chain.
    m_figures.append(Figures::Chain{run.chain, mapping, width, colour});
    return {};
}

QRect FigureRecorder::circle(QPointF centre, double radius, int width, const QColor& outline,
                             const QColor& fillColour, fill::Style fillStyle) {
    m_figures.append(Figures::Circle{centre, radius, width, outline, fillColour, fillStyle});
    return {};
}

QRect FigureRecorder::text(QPointF topLeft, const QString& text, const QFont& font, int escapement,
                           const QColor& colour) {
    m_figures.append(Figures::Text{topLeft, text, font, escapement, colour});
    return {};
}

} // namespace engine
