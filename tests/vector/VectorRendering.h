#pragma once

// The exported figures rendered back to pixels by the tools other programs use:
// librsvg's rsvg-convert for SVG and poppler's pdftoppm for PDF.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// `svg` rendered `zoom` times the canvas's size; a null image when the tool fails.
inline QImage renderSvg(const QByteArray& svg, int zoom = 1) {
    QProcess rsvg;
    rsvg.start("rsvg-convert", {"--zoom", QString::number(zoom), "--format", "png"});
    if (!rsvg.waitForStarted())
        return {};
    rsvg.write(svg);
    rsvg.closeWriteChannel();
    if (!rsvg.waitForFinished(60000) || rsvg.exitCode() != 0)
        return {};
    return QImage::fromData(rsvg.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// `pdf` rendered at `dpi` dots per inch (96 gives the canvas's size).
inline QImage renderPdf(const QByteArray& pdf, int dpi = 96) {
    QTemporaryDir dir;
    QFile file(dir.filePath("figures.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", file.fileName(),
                                dir.filePath("page")});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

inline bool haveTool(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}
