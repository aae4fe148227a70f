#pragma once

#include <QFileIconProvider>
#include <QIdentityProxyModel>

namespace platform {

// The file dialog's detail columns as Japanese writes them, whatever the
// environment's locale: sizes and dates in the Japanese forms here, and types
// named in Japanese by JapaneseFileTypes below. Names stay as they are.
class JapaneseFileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};

// The file dialog's icons and type names (a folder, a bitmap or another file),
// told from a file's name and kind alone: no file is opened to learn its
// type, so a folder whose files may never answer a read, such as /proc, lists
// like any other and a slow one does not stall the window.
class JapaneseFileTypes final : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& file) const override;
    QString type(const QFileInfo& file) const override;
};

} // namespace platform
