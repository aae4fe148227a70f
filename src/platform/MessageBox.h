#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

// A modal message box with an OK button only and no icon.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    // Returns once the user has pressed OK.
    virtual void inform(const QString& title, const QString& text) = 0;
};

// QMessageBox with an OK button and no icon, modal to `parent` (none: to the
// whole application).
class SystemMessageBox : public MessageBox {
  public:
    explicit SystemMessageBox(QWidget* parent = nullptr);
    void inform(const QString& title, const QString& text) override;

  private:
    QPointer<QWidget> m_parent;
};

} // namespace platform
