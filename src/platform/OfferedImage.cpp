#include "platform/OfferedImage.h"

#include "bmp/BmpFile.h"
#include "bmp/PictureLimit.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>

#include <limits>

namespace platform {

namespace {

// Qt names an X11 client's PIXMAP target image/ppm; its BITMAP target keeps the
// atom's name.
const QString X11BitmapTarget = QStringLiteral("BITMAP");

const QStringList& bmpNames() {
    static const QStringList names = {"image/bmp", "image/x-bmp", "image/x-ms-bmp"};
    return names;
}

// The offered image formats worth trying, most wanted first. The synthetic
// application/x-qt-image is left out: asking for it decodes without limits.
QStringList imageFormatsToTry(const QStringList& offered) {
    QStringList readable;
    for (const QByteArray& type : QImageReader::supportedMimeTypes())
        readable << QString::fromLatin1(type);

    QStringList result;
    for (const QString& format : QStringList{"image/png"} + bmpNames()) {
        if (offered.contains(format, Qt::CaseInsensitive))
            result << format;
    }
    for (const QString& format : offered) {
        if (format.startsWith("image/", Qt::CaseInsensitive) &&
            readable.contains(format, Qt::CaseInsensitive) &&
            !result.contains(format, Qt::CaseInsensitive))
            result << format;
    }
    return result;
}

bool fitsLimits(QSize size) {
    return bmp::imageSizeAllowed(size.width(), size.height(), bmp::availableMemory());
}

// Qt refuses to decode images above an allocation limit of its own (128 MB
// in Qt 6.4); while one offered image is decoded, the limit is what an image
// of its size takes in the widest pixel format (16 bytes a pixel).
class ProgramAllocationLimit {
  public:
    explicit ProgramAllocationLimit(QSize size) : m_previous(QImageReader::allocationLimit()) {
        const qint64 megabytes = (qint64(size.width()) * size.height() * 16 >> 20) + 1;
        if (m_previous != 0 && m_previous < megabytes)
            QImageReader::setAllocationLimit(
                int(qMin<qint64>(megabytes, std::numeric_limits<int>::max())));
    }
    ~ProgramAllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    ProgramAllocationLimit(const ProgramAllocationLimit&) = delete;
    ProgramAllocationLimit& operator=(const ProgramAllocationLimit&) = delete;

  private:
    int m_previous;
};

enum class Outcome { Decoded, Unreadable, TooLarge };

Outcome decodeWithQt(QByteArray bytes, QImage& image) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return Outcome::Unreadable;
    // A format that cannot tell its size without decoding is not trusted.
    const QSize size = reader.size();
    if (!size.isValid())
        return Outcome::Unreadable;
    if (!fitsLimits(size))
        return Outcome::TooLarge;
    const ProgramAllocationLimit limit(size);
    QImage decoded = reader.read();
    if (decoded.isNull())
        return Outcome::Unreadable;
    // The memory free now holds the decoded picture too: only a size the
    // header did not announce is looked at again.
    if (decoded.size() != size && !fitsLimits(decoded.size()))
        return Outcome::TooLarge;
    image = decoded;
    return Outcome::Decoded;
}

} // namespace

bool offersImage(const QMimeData& offered) {
    for (const QString& format : offered.formats()) {
        if (format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive) ||
            format == X11BitmapTarget)
            return true;
    }
    return false;
}

QImage decodeOfferedImage(const QMimeData& offered) {
    for (const QString& format : imageFormatsToTry(offered.formats())) {
        if (bmpNames().contains(format, Qt::CaseInsensitive)) {
            // Refuses what is over the limits, like anything it cannot read.
            const QImage image = bmp::readBmp(offered.data(format));
            if (!image.isNull())
                return image;
            continue;
        }
        QImage image;
        switch (decodeWithQt(offered.data(format), image)) {
        case Outcome::Decoded:
            return image;
        case Outcome::TooLarge:
            // The same picture in another format is just as large.
            return QImage();
        case Outcome::Unreadable:
            break;
        }
    }
    return QImage();
}

} // namespace platform
