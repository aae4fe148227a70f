/*
 * Exports the canvas as SVG, PDF or PNG. A table pairs each suffix with a writer function of the
 * same shape; exportFile asks for a path, picks the entry by the typed suffix or else by the
 * chosen filter, and runs its writer through saveThrough. A cancelled dialog ends the command
 * silently, a failed save with a message that gives the reason.
 */
#include "document/ExportCommands.h"

#include "document/SaveFile.h"
#include "engine/DrawingSurface.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "vector/PdfWriter.h"
#include "vector/SvgWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <array>

namespace document {

namespace {

struct ExportType {
    QStringView suffix;
    bool (*write)(engine::DrawingSurface& surface, QIODevice& out);
};

bool writeSvg(engine::DrawingSurface& surface, QIODevice& out) {
    const QByteArray svg = vector::svgOf(surface.figures(), surface.pixelSize());
    return out.write(svg) == svg.size();
}

bool writePdf(engine::DrawingSurface& surface, QIODevice& out) {
    return vector::writePdf(surface.figures(), surface.pixelSize(), out);
}

bool writePng(engine::DrawingSurface& surface, QIODevice& out) {
    QImageWriter writer(&out, "png");
    return writer.write(surface.image());
}

// In the order of ExportFilter.
constexpr std::array<ExportType, 3> ExportTypes{{
    {u"svg", writeSvg},
    {u"pdf", writePdf},
    {u"png", writePng},
}};

// `currentFile` in its folder under its base name with `suffix`; nothing without one.
QString proposedName(const QString& currentFile, QStringView suffix) {
    if (currentFile.isEmpty())
        return QString();
    // Only the last suffix is replaced: star.v2.bmp with svg is proposed as star.v2.svg.
    const QFileInfo info(currentFile);
    return QDir(info.path()).filePath(info.completeBaseName() + u'.' + suffix.toString());
}

} // namespace

void ExportCommands::exportFile(const QString& currentFile) {
    const auto choice = m_dialog.showSaveAs(QStringLiteral("書き出し"), ExportFilter.toString(),
                                            proposedName(currentFile, ExportTypes.front().suffix));
    if (!choice)
        return;
    QString path = choice->path;
    // A known suffix in the path wins over the chosen filter, in upper or lower case: star.PNG is
    // written as PNG even under the first filter.
    const QString typed = QFileInfo(path).suffix();
    const ExportType* type = nullptr;
    for (const ExportType& t : ExportTypes)
        if (typed.compare(t.suffix, Qt::CaseInsensitive) == 0)
            type = &t;
    if (!type) {
        // An unknown suffix stays and the filter's is added, so star.bmp under the first filter
        // becomes star.bmp.svg. The clamp keeps an index outside the table from reading past it.
        type = &ExportTypes[std::size_t(
            std::clamp(choice->filterIndex, 0, int(ExportTypes.size()) - 1))];
        path += u'.';
        path += type->suffix;
    }
    engine::DrawingSurface& surface = m_canvas.canvasSurface();
    QString reason;
    if (saveThrough(
            path, [&](QIODevice& file) { return type->write(surface, file); }, &reason))
        return;
    m_messages.inform(QStringLiteral("Veltrane"),
                      QStringLiteral("「%1」に書き出せませんでした。\n%2")
                          .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace document
