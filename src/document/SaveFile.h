#pragma once

#include <QIODevice>
#include <QString>

namespace document {

// A file written whole or not at all: the bytes go to a new file beside the
// target, and commit() flushes that to the disk and only then puts it in the
// target's place, so a failure at any step leaves an existing file as it was.
// A link is written through to the file it names, and a replaced file's
// permissions carry over. Unlike the toolkit's save file it keeps the system's
// own reason for a failure, the first one met.
class SaveFile final : public QIODevice {
  public:
    explicit SaveFile(const QString& path);
    // Removes the new file unless commit() succeeded.
    ~SaveFile() override;

    // Creates the new file and opens the device for writing.
    bool open();
    // Flushes, closes and renames the new file over the target.
    bool commit();
    // The errno of the first failure; 0 while there is none.
    int systemError() const { return m_error; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    bool fail(int error);
    void discard();

    QString m_target;
    QByteArray m_temporary; // encoded path of the new file while it exists
    int m_fd = -1;
    int m_error = 0;
};

} // namespace document
