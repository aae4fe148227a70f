/*
 * Rewrites the size and date text of a file system model and supplies icons and type names. data()
 * passes the name column, the type column and roles other than display through to the source
 * model, which asks its icon provider for the type text.
 */
#include "platform/JapaneseFileColumns.h"

#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>

namespace platform {

namespace {

// The columns of the toolkit's file system model; its type column comes from
// the model's icon provider.
enum Column { Name, Size, Type, Modified };

} // namespace

QVariant JapaneseFileColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    // fileInfo() takes indexes of the source model, so the proxy's index is mapped first.
    const QFileInfo file = files->fileInfo(mapToSource(index));
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    switch (index.column()) {
    case Size:
        return file.isDir() ? QString() : japanese.formattedDataSize(file.size());
    case Modified:
        return japanese.toString(file.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QIcon JapaneseFileTypes::icon(const QFileInfo& file) const {
    return icon(file.isDir() ? Folder : File);
}

QString JapaneseFileTypes::type(const QFileInfo& file) const {
    if (file.isDir())
        return QStringLiteral("フォルダー");
    // The extension alone decides, so a text file named x.bmp counts as a bitmap; inherits() also
    // accepts types derived from image/bmp.
    if (QMimeDatabase()
            .mimeTypeForFile(file, QMimeDatabase::MatchExtension)
            .inherits(QStringLiteral("image/bmp")))
        return QStringLiteral("ビットマップ画像");
    return QStringLiteral("ファイル");
}

} // namespace platform
