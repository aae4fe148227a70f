#pragma once

#include <QIdentityProxyModel>

namespace platform {

// The file dialog's detail columns as Japanese writes them, whatever the
// environment's locale: sizes and dates in the Japanese forms, and types named
// in Japanese (a folder, a bitmap or another file). Names stay as they are.
class JapaneseFileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};

} // namespace platform
