// Cost of one text-brush press with its release for a 22-character line: the very
// first press of the run, which loads the font; then presses with the font
// loaded, beside QPainter and Cairo writing the same line in the same font, size,
// turn and aliasing (neither side takes an undo snapshot), the same line at every
// press or a new line at each; and the process memory across 10 000 presses,
// which shows any font left behind.
#include "FieldHost.h"
#include "Interleaved.h"
#include "PeerCanvas.h"
#include "engine/FontLayer.h"
#include "engine/FontNames.h"
#include "engine/StrokeCycle.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using bench::Contest;
using bench::Role;
using bench::Side;
using engine::Field;

constexpr int CanvasSide = 667;
const QString Text =
    QStringLiteral("幾何学模様のペイントで文字を書いてみる例文字"); // 22 characters
const QColor Ink(200, 0, 0);

class ZeroRandom final : public engine::RandomSource {
  public:
    float next() override { return 0; }
};

// What each press writes: the one line again and again; a new line at each
// press, the line's last four characters the press's number, so that its script
// runs but the last were written before; or a new line of one script, all of it
// new. A number repeats after 10 000 presses.
enum class Novelty { None, Ending, Whole };

// A press: the font, the tilt, whether the text runs downwards and how new the
// text of each press is.
struct Press {
    const char* font;
    const char* tilt;
    bool vertical;
    Novelty newText = Novelty::None;
};

// The texts of the presses in turn.
class Texts {
  public:
    explicit Texts(Novelty novelty) : m_novelty(novelty) {}
    QString next() {
        if (m_novelty == Novelty::None)
            return Text;
        m_step = (m_step + 1) % 10000;
        const QString number = QString::number(m_step).rightJustified(4, u'0');
        if (m_novelty == Novelty::Whole)
            return QStringLiteral("Geometric pattern ") + number; // 22 characters
        return Text.left(Text.size() - 4) + number;
    }

  private:
    Novelty m_novelty;
    int m_step = 0;
};

// The next of a few places on the canvas, in turn.
class Places {
  public:
    QPointF next() {
        m_step = (m_step + 1) % 64;
        return QPointF(100.0 + m_step * 7 % 300, 300.0 + m_step * 13 % 300);
    }

  private:
    int m_step = 0;
};

// A canvas in pixels with the text brush, clicked at the places in turn.
struct TextRig {
    engine::DrawState state;
    FieldHost host;
    ZeroRandom random;
    engine::StrokeCycle strokes{state, random, host};
    engine::DrawingSurface surface{15.0};
    Places places;
    Texts texts;

    explicit TextRig(const Press& press) : texts(press.newText) {
        host.fields = {
            {Field::Text17, Text},
            {Field::Text18, "20"},
            {Field::Combo4, QString::fromUtf8(press.font)},
            {Field::Text19, press.tilt},
        };
        if (press.vertical)
            host.ticked.insert(Field::Check3);
        host.main = engine::Color::rgb(Ink.red(), Ink.green(), Ink.blue());
        host.sub = engine::Color::rgb(255, 255, 255);
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
        surface.setPixelSize(QSize(CanvasSide, CanvasSide));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Pixels);
        state.BrushType = engine::BrushKind::Text;
    }
    void click() {
        const QPointF at = places.next();
        host.fields[Field::Text17] = texts.next();
        strokes.mouseDown(engine::LeftButton, surface, float(at.x()), float(at.y()));
        strokes.mouseUp(engine::LeftButton);
        bench::keep(surface.takeDirty());
    }
    // The font a press prints with, as the press makes it.
    engine::FontRecord pressFont() {
        const QPointF at = places.next();
        strokes.mouseDown(engine::LeftButton, surface, float(at.x()), float(at.y()));
        const engine::FontRecord font = *engine::fontRecord(state.TextFont);
        strokes.mouseUp(engine::LeftButton);
        return font;
    }
};

// How the peers write the press's text: the press's font, which the peers keep
// between presses; at each place, the line (or one character a line) with its
// top left there, turned counter-clockwise by the font's escapement about each
// top left. A new text is cut into its pieces at its press. The surface writes with QPainter in
// QPainter's own coordinates, so the peers set their whole transform themselves, without the
// canvases' half-pixel move.
struct Writing {
    // A line, or one character, and its top left from the press's place.
    struct Piece {
        QString text;
        QByteArray utf8;
        QPointF offset;
    };
    QFont font;
    double degrees;
    double ascent;
    double lineHeight;
    bool vertical;
    Novelty newText;

    Writing(const engine::FontRecord& record, const Press& press)
        : font(record.font), degrees(record.escapement / 10.0), vertical(press.vertical),
          newText(press.newText) {
        const QFontMetricsF metrics(font);
        ascent = metrics.ascent();
        lineHeight = metrics.height();
    }
    std::vector<Piece> piecesOf(const QString& text) const {
        std::vector<Piece> pieces;
        if (!vertical)
            pieces.push_back({text, text.toUtf8(), QPointF()});
        for (qsizetype i = 0; vertical && i < text.size(); ++i)
            pieces.push_back(
                {QString(text[i]), QString(text[i]).toUtf8(), QPointF(0, double(i) * lineHeight)});
        return pieces;
    }
};

// The pieces of the peers' presses in turn: those of the one line, cut once, or
// those of each new text.
class PeerPieces {
  public:
    explicit PeerPieces(const Writing& writing)
        : m_writing(writing), m_texts(writing.newText), m_pieces(writing.piecesOf(Text)) {}
    const std::vector<Writing::Piece>& next() {
        if (m_writing.newText != Novelty::None)
            m_pieces = m_writing.piecesOf(m_texts.next());
        return m_pieces;
    }

  private:
    const Writing& m_writing;
    Texts m_texts;
    std::vector<Writing::Piece> m_pieces;
};

struct PainterText {
    Writing writing;
    bench::PainterCanvas canvas{QSize(CanvasSide, CanvasSide)};
    Places places;
    PeerPieces pieces{writing};
    explicit PainterText(const Writing& writing) : writing(writing) {
        canvas.painter.setFont(writing.font);
        canvas.painter.setPen(Ink);
    }
    void press() {
        const QPointF at = places.next();
        for (const Writing::Piece& piece : pieces.next()) {
            const QPointF topLeft = at + piece.offset;
            QTransform placement;
            placement.translate(topLeft.x(), topLeft.y());
            placement.rotate(-writing.degrees);
            canvas.painter.setTransform(placement);
            canvas.painter.drawText(QPointF(0, writing.ascent), piece.text);
        }
    }
};

// Cairo with the installed family the font resolves to, at its pixel size,
// aliased.
struct CairoText {
    Writing writing;
    bench::CairoCanvas canvas{QSize(CanvasSide, CanvasSide)};
    Places places;
    PeerPieces pieces{writing};
    explicit CairoText(const Writing& writing) : writing(writing) {
        cairo_t* cr = canvas.cr;
        cairo_select_font_face(cr, QFontInfo(writing.font).family().toUtf8().constData(),
                               CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, writing.font.pixelSize());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        // Of Cairo's hintings, the one whose glyphs come closest to QPainter's.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        canvas.setSource(Ink);
    }
    void press() {
        const QPointF at = places.next();
        cairo_t* cr = canvas.cr;
        for (const Writing::Piece& piece : pieces.next()) {
            const QPointF topLeft = at + piece.offset;
            cairo_identity_matrix(cr);
            cairo_translate(cr, topLeft.x(), topLeft.y());
            cairo_rotate(cr, -writing.degrees * M_PI / 180);
            cairo_move_to(cr, 0, writing.ascent);
            cairo_show_text(cr, piece.utf8.constData());
        }
    }
};

template <class Peer> Side textPeer(const char* form, const Writing& writing) {
    auto peer = std::make_shared<Peer>(writing);
    return {form, bench::repeated([peer] { peer->press(); }), [writing] {
                Peer fresh(writing);
                fresh.press();
                return fresh.canvas.picture();
            }};
}

Contest pressContest(const Press& press) {
    auto rig = std::make_shared<TextRig>(press);
    const Writing writing(rig->pressFont(), press);
    rig->click(); // loads the font, as the first press of a run does
    Side engine{"mouse down and up", bench::repeated([rig] { rig->click(); }), [press] {
                    TextRig fresh(press);
                    fresh.click();
                    return fresh.surface.image();
                }};
    return {std::move(engine),
            {{"QPainter", Role::Peer, textPeer<PainterText>("drawText", writing)},
             {"Cairo", Role::Peer, textPeer<CairoText>("show_text", writing)}}};
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

const Press Tilted{"ＭＳ Ｐゴシック", "30", false};

// The first press of the run: nothing has loaded the font yet.
void firstPress() {
    TextRig rig(Tilted);
    QElapsedTimer clock;
    clock.start();
    rig.click();
    std::printf("first text press of the run (loads the font): %.2f ms\n",
                double(clock.nsecsElapsed()) / 1e6);
}

// 10 000 presses after a warm-up: the growth of the resident set and the fonts
// still alive afterwards.
void pressMemory() {
    TextRig rig(Tilted);
    for (int i = 0; i < 1000; ++i)
        rig.click();
    const long before = residentKiB();
    for (int i = 0; i < 10000; ++i)
        rig.click();
    rig.surface.endPainting();
    std::printf("\n10 000 text presses: resident set grew by %ld KiB, %d fonts alive after\n",
                residentKiB() - before, engine::liveFontCount());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    engine::installFallbackFontSubstitutions();
    bench::Interleaved runner(argc, argv);
    firstPress();
    runner.table("Text presses, 22 characters at 20 points, beside QPainter and Cairo writing "
                 "them in the same aliased font",
                 "engine");
    const std::pair<const char*, Press> presses[] = {
        {"tilted30", Tilted},
        {"tilted30 installed family", {"IPAPGothic", "30", false}},
        {"upright", {"ＭＳ Ｐゴシック", "0", false}},
        {"tilted30 vertical", {"ＭＳ Ｐゴシック", "30", true}},
        {"new text tilted30", {"ＭＳ Ｐゴシック", "30", false, Novelty::Ending}},
        {"new text upright", {"ＭＳ Ｐゴシック", "0", false, Novelty::Ending}},
        {"new text tilted30 vertical", {"ＭＳ Ｐゴシック", "30", true, Novelty::Ending}},
        {"all-new latin text tilted30", {"ＭＳ Ｐゴシック", "30", false, Novelty::Whole}},
        {"all-new latin vertical text tilted30", {"ＭＳ Ｐゴシック", "30", true, Novelty::Whole}},
    };
    for (const auto& [name, press] : presses)
        runner.row(std::string("text press ") + name, [press] { return pressContest(press); });
    pressMemory();
    return 0;
}
