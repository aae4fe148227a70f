#include "engine/Figures.h"

#include "engine/SinglePrecision.h"

#include <algorithm>

namespace engine {

namespace {

// The vertices of a recorded run as its brush handed them to the surface: the
// anchor, then every far end walkChain gives, each in single precision.
void runVertices(const FigureChain& chain, std::vector<QPointF>& vertices) {
    vertices.clear();
    vertices.push_back(singlePrecision(chain.anchor.x(), chain.anchor.y()));
    walkChain(chain,
              [&](double, double x, double y) { vertices.push_back(singlePrecision(x, y)); });
}

std::size_t payloadBytes(const Figures::Figure& figure) {
    if (const auto* text = std::get_if<Figures::Text>(&figure))
        return std::size_t(text->text.capacity()) * sizeof(QChar);
    return 0;
}

} // namespace

std::size_t Figures::bytes() const {
    std::size_t total = 0;
    std::size_t held = m_count;
    for (const Block* block = m_last.get(); block; block = block->previous.get()) {
        total += sizeof(Block) + block->records.capacity() * sizeof(Figure);
        const std::size_t here = std::min(held - block->before, block->records.size());
        for (std::size_t i = 0; i < here; ++i)
            total += payloadBytes(block->records[i]);
        held = block->before;
    }
    return total;
}

void Figures::replay(SurfaceOutput& out) const {
    std::vector<const Block*> blocks;
    for (const Block* block = m_last.get(); block; block = block->previous.get())
        blocks.push_back(block);
    std::vector<QPointF> vertices;
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
        const Block& block = **b;
        const std::size_t here = std::min(m_count - block.before, block.records.size());
        for (std::size_t i = 0; i < here; ++i) {
            std::visit(
                [&](const auto& f) {
                    using F = std::decay_t<decltype(f)>;
                    if constexpr (std::is_same_v<F, Background>) {
                        out.background(f.colour, f.picture);
                    } else if constexpr (std::is_same_v<F, Line>) {
                        out.line(f.from, f.to, f.width, f.colour);
                    } else if constexpr (std::is_same_v<F, Chain>) {
                        runVertices(f.chain, vertices);
                        out.chain({f.chain, vertices}, f.mapping, f.width, f.colour);
                    } else if constexpr (std::is_same_v<F, Circle>) {
                        out.circle(f.centre, f.radius, f.width, f.outline, f.fillColour,
                                   f.fillStyle);
                    } else {
                        out.text(f.topLeft, f.text, f.font, f.escapement, f.colour);
                    }
                },
                block.records[i]);
        }
    }
}

void Figures::restart(Background background) {
    m_last.reset();
    m_count = 0;
    append(std::move(background));
}

void Figures::append(Figure figure) {
    const std::size_t held = m_last ? m_count - m_last->before : 0;
    if (!m_last || held == BlockCapacity || held != m_last->records.size()) {
        auto block = std::make_shared<Block>();
        block->records.reserve(BlockCapacity);
        if (m_last && held < BlockCapacity) {
            // Figures that share this block went on past what these hold: these
            // go on in a block of their own, from a copy of what they hold of it.
            block->previous = m_last->previous;
            block->before = m_last->before;
            block->records.assign(m_last->records.begin(),
                                  m_last->records.begin() + std::ptrdiff_t(held));
        } else {
            block->previous = m_last;
            block->before = m_count;
        }
        m_last = std::move(block);
    }
    m_last->records.push_back(std::move(figure));
    ++m_count;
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
