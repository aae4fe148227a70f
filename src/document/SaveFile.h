#pragma once

#include "document/SaveFailure.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

struct stat;

namespace document {

// The file a save writes. open() looks at the target first: anything but a
// regular file, and a file the user may not write, is refused and left as it
// is; a link is written through to the file it names. Then one of two ways:
// - Replacing, the usual way: the bytes go to a new file without a name in
//   the target's folder (a short hidden one where the file system has no such
//   files), and commit() flushes it to the disk, names it over the target and
//   flushes the folder. A failure at any step leaves the old file as it was and
//   nothing beside it; so does a crash or a kill, but in the moment between
//   the hidden name and the rename, or with a hidden name from the start. The
//   new file keeps the old one's mode, owner and group.
// - In place, where a rename would lose something: a file with more than one
//   name, a folder that takes no new entries, an owner or group the program
//   may not give a new file. The bytes are gathered in memory, and commit()
//   reserves the room for them on the disk before it writes them over the
//   file: only the disk failing during the write leaves the file part written.
// Unlike the toolkit's save file it keeps the system's own reason for a
// failure, the first one met.
class SaveFile final : public QIODevice {
  public:
    explicit SaveFile(const QString& path);
    // Drops the new file unless commit() succeeded.
    ~SaveFile() override;

    // Looks at the target, makes the new file and opens the device for writing.
    bool open();
    // Puts what was written in the target's place.
    bool commit();
    // The errno of the first failure; 0 while there is none.
    int systemError() const { return m_error; }
    // Set when open() refused the target.
    std::optional<SaveRefusal> refusal() const { return m_refusal; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    bool fail(int error);
    bool refuse(SaveRefusal refusal);
    bool createNewFile();
    bool openReplacing(const struct stat& existing);
    bool openInPlace();
    bool commitReplacing();
    bool commitInPlace();
    bool giveName();
    bool flushFolder();
    void discard();

    QByteArray m_target; // encoded absolute path, links resolved
    QByteArray m_folder;
    bool m_existed = false; // a file had the target's name at open()
    int m_fd = -1;
    bool m_unnamed = false; // m_fd is a new file that has no name yet
    QByteArray m_temporary; // the new file's hidden name while it has one
    bool m_inPlace = false;
    QByteArray m_inPlaceBytes;
    off_t m_written = 0;
    int m_error = 0;
    std::optional<SaveRefusal> m_refusal;
};

// Writes a file at `path` the way a save does, through a SaveFile: `write` fills
// it, then it is committed. False when any step failed; *reason then says why,
// in a sentence of SaveFailure.h (writers that fail without a system reason,
// such as an image too large for its format, get the general one).
bool saveThrough(const QString& path, const std::function<bool(QIODevice&)>& write,
                 QString* reason);

} // namespace document
