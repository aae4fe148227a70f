#pragma once

#include <QObject>
#include <QString>

class QDropEvent;
class QWidget;

namespace document {
class FileCommands;
}

namespace shell {

// Opens a BMP file dropped onto the window it watches (the main window, with the
// canvas and every part that takes no drop of its own) as Open does with that
// file confirmed in the dialog. A drag of anything else, or of more than one
// file, is refused, and nothing is said. The drop takes a copy, or a link where
// the source offers nothing else, never a move: the file stays where it is.
class PictureDrop : public QObject {
  public:
    PictureDrop(QWidget& window, document::FileCommands& files);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Accepts the drag with m_action while it carries a picture, else refuses it.
    void answer(QDropEvent& event) const;

    document::FileCommands& m_files;
    QString m_path; // the picture the drag under way carries; empty when refused
    Qt::DropAction m_action = Qt::IgnoreAction;
};

} // namespace shell
