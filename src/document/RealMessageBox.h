#pragma once

#include "document/Outside.h"

#include <QPointer>

class QWidget;

// QMessageBox with an OK button and no icon, modal to `parent` (none: to the
// whole application).
class RealMessageBox : public MessageBox {
  public:
    explicit RealMessageBox(QWidget* parent = nullptr);
    void inform(const QString& title, const QString& text) override;

  private:
    QPointer<QWidget> m_parent;
};
