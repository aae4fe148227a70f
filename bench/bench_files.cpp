// Open and Save of a 4000 x 4000 picture through real files in a temporary
// folder, each beside its floors, timed in turns:
//   Open:  the program's Open of a 24-bit BMP onto a canvas that shows a picture
//          of that size, against the least work that gives the canvas that
//          picture from the mapped file (one pass over its pixel bytes writing
//          the decoded pixels into the canvas), and against only reading the
//          mapped file;
//   Save:  the program's Save of that canvas, against one plain write of the
//          same bytes to a file and the same flush to the disk.
#include "Interleaved.h"
#include "bmp/BmpFile.h"
#include "document/FileCommands.h"
#include "engine/DrawingSurface.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <immintrin.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using bench::Contest;
using bench::Role;
using bench::Side;

constexpr int PictureSide = 4000;
constexpr std::size_t HeadersSize = 54;
constexpr std::size_t RowBytes = (PictureSide * 3 + 3) & ~std::size_t(3);

class NoDialog final : public platform::FileDialog {
  public:
    void setFilter(const QString&) override {}
    bool showOpen() override { return false; }
    bool showSave() override { return false; }
    QString fileName() const override { return {}; }
    void setFileName(const QString&) override {}
    std::optional<SaveChoice> showSaveAs(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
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
        surface.setPixelSize(QSize(PictureSide, PictureSide));
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
    }
    engine::DrawingSurface& canvasSurface() override { return surface; }
    void canvasChanged() override {}
};

// The folder, the picture and its BMP bytes every row shares.
struct Files {
    QTemporaryDir dir;
    QImage picture;
    QByteArray bytes;

    Files() : picture(PictureSide, PictureSide, QImage::Format_RGB32) {
        for (int y = 0; y < PictureSide; ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < PictureSide; ++x)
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

// The program's Open onto a canvas that already shows a picture of that size.
struct Opening {
    Canvas canvas;
    NoDialog dialog;
    CountedMessages messages;
    document::FileCommands commands{canvas, dialog, messages};
    QString path = files().path("open.bmp");

    void open() {
        if (!commands.openNamed(path))
            std::fprintf(stderr, "the program's Open failed\n");
        bench::keep(canvas.surface.view().constBits());
    }
};

Side programOpen() {
    auto opening = std::make_shared<Opening>();
    opening->open();
    return {"openNamed", bench::repeated([opening] { opening->open(); }), [] {
                Opening fresh;
                fresh.open();
                return fresh.canvas.surface.image();
            }};
}

// Maps the picture's file and hands its bytes to `pass`.
template <class Pass> void mapAndPass(Pass&& pass) {
    const QByteArray path = QFile::encodeName(files().path("open.bmp"));
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        std::fprintf(stderr, "cannot open the picture\n");
        std::exit(1);
    }
    const auto size = std::size_t(info.st_size);
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) {
        std::fprintf(stderr, "cannot map the picture\n");
        std::exit(1);
    }
    pass(static_cast<const std::uint8_t*>(map), size);
    munmap(map, size);
}

// Four pixels from the low twelve bytes of `bytes`, stored opaque at `out`,
// bypassing the cache.
__attribute__((target("ssse3"))) void streamFour(std::uint32_t* out, __m128i bytes) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    _mm_stream_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_shuffle_epi8(bytes, spread), alpha));
}

// Blue, green, red bytes of one row to opaque 0xAARRGGBB words, sixteen pixels
// from 48 bytes at a time.
__attribute__((target("ssse3"))) void decodeRow(const std::uint8_t* src, std::uint32_t* out) {
    int x = 0;
    for (; x + 16 <= PictureSide; x += 16, src += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32));
        streamFour(out + x, a);
        streamFour(out + x + 4, _mm_alignr_epi8(b, a, 12));
        streamFour(out + x + 8, _mm_alignr_epi8(c, b, 8));
        streamFour(out + x + 12, _mm_srli_si128(c, 4));
    }
    for (; x < PictureSide; ++x, src += 3)
        out[x] = 0xff000000u | std::uint32_t(src[2]) << 16 | std::uint32_t(src[1]) << 8 | src[0];
}

// The floor of Open: the file mapped and its pixel bytes passed over once, each
// row decoded into its row of the canvas's image (bottom row first, as the file
// holds them), whose pages are there already. The stores bypass the cache: a
// picture this size does not fit in it, and they halve the pass.
struct OpenFloor {
    QImage canvas{PictureSide, PictureSide, QImage::Format_RGB32};
    OpenFloor() { canvas.fill(Qt::white); }
    void open() {
        mapAndPass([&](const std::uint8_t* file, std::size_t) {
            auto* out = reinterpret_cast<std::uint32_t*>(canvas.bits());
            const qsizetype stride = canvas.bytesPerLine() / 4;
            for (int row = 0; row < PictureSide; ++row)
                decodeRow(file + HeadersSize + std::size_t(row) * RowBytes,
                          out + (PictureSide - 1 - row) * stride);
            _mm_sfence();
            bench::keep(out);
        });
    }
};

Side openFloor() {
    if (!__builtin_cpu_supports("ssse3")) {
        std::fprintf(stderr, "the floor of Open needs SSSE3\n");
        std::exit(1);
    }
    auto floor = std::make_shared<OpenFloor>();
    return {"mapped, one pass into the canvas", bench::repeated([floor] { floor->open(); }), [] {
                OpenFloor fresh;
                fresh.open();
                return fresh.canvas;
            }};
}

// Only reading the mapped file, every byte once, with nothing written.
Side readOnly() {
    return {"mapped, every byte read", bench::repeated([] {
                mapAndPass([](const std::uint8_t* file, std::size_t size) {
                    std::uint64_t sum = 0;
                    for (std::size_t i = 0; i + 8 <= size; i += 8) {
                        std::uint64_t word;
                        std::memcpy(&word, file + i, 8);
                        sum += word;
                    }
                    bench::keep(sum);
                });
            })};
}

struct Saving {
    Canvas canvas;
    NoDialog dialog;
    CountedMessages messages;
    document::FileCommands commands{canvas, dialog, messages};
    Saving() {
        canvas.surface.setPicture(files().picture);
        commands.FileName = files().path("save.bmp");
    }
    void save() {
        commands.save();
        if (messages.count != 0) {
            std::fprintf(stderr, "the program's Save failed\n");
            std::exit(1);
        }
    }
};

// One plain write of the file's bytes and the flush to the disk.
void writeFloor() {
    const QByteArray path = QFile::encodeName(files().path("floor.bmp"));
    const QByteArray& bytes = files().bytes;
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size() ||
        fdatasync(fd) != 0) {
        std::fprintf(stderr, "cannot write the floor's file\n");
        std::exit(1);
    }
    close(fd);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::Interleaved runner(argc, argv);
    files();
    runner.table("Open and Save of a 4000 x 4000 picture through real files, beside their floors",
                 "program");
    runner.row("Open of a 24-bit BMP", [] {
        return Contest{programOpen(),
                       {{"floor", Role::Floor, openFloor()}, {"floor", Role::Floor, readOnly()}}};
    });
    runner.row("Save as a 24-bit BMP", [] {
        auto saving = std::make_shared<Saving>();
        return Contest{{"save", bench::repeated([saving] { saving->save(); })},
                       {{"floor",
                         Role::Floor,
                         {"write + fdatasync of the same bytes", bench::repeated(writeFloor)}}}};
    });
    return 0;
}
