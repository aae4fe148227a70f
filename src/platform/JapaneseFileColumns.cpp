#include "platform/JapaneseFileColumns.h"

#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>

namespace platform {

namespace {

// The columns of the toolkit's file system model.
enum Column { Name, Size, Type, Modified };

QString typeName(const QFileInfo& file) {
    if (file.isDir())
        return QStringLiteral("フォルダー");
    if (QMimeDatabase().mimeTypeForFile(file).inherits(QStringLiteral("image/bmp")))
        return QStringLiteral("ビットマップ画像");
    return QStringLiteral("ファイル");
}

} // namespace

QVariant JapaneseFileColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const QFileInfo file = files->fileInfo(mapToSource(index));
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    switch (index.column()) {
    case Size:
        return file.isDir() ? QString() : japanese.formattedDataSize(file.size());
    case Type:
        return typeName(file);
    case Modified:
        return japanese.toString(file.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace platform
