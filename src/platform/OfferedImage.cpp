#include "platform/OfferedImage.h"

#include "bmp/BmpDecoder.h"
#include "bmp/BmpFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>

namespace platform {

namespace {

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
    return bmp::imageSizeAllowed(size.width(), size.height());
}

// Qt refuses to decode images above an allocation limit of its own (128 MB
// in Qt 6.4); while one offered image is decoded, the limit is the program's.
class ProgramAllocationLimit {
  public:
    ProgramAllocationLimit() : m_previous(QImageReader::allocationLimit()) {
        constexpr int programLimitMb = int(bmp::MaxImageBytes / (1024 * 1024));
        if (m_previous != 0 && m_previous < programLimitMb)
            QImageReader::setAllocationLimit(programLimitMb);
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
    const ProgramAllocationLimit limit;
    QImage decoded = reader.read();
    if (decoded.isNull())
        return Outcome::Unreadable;
    if (!fitsLimits(decoded.size()))
        return Outcome::TooLarge;
    image = decoded;
    return Outcome::Decoded;
}

} // namespace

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
