#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts other programs without waiting for or watching them.
class Launcher {
  public:
    virtual ~Launcher() = default;
    // Returns false when the program could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments = {}) = 0;
};

// Starts programs with QProcess::startDetached: the program runs on its own,
// and outlives this one.
class SystemLauncher : public Launcher {
  public:
    bool startDetached(const QString& program, const QStringList& arguments = {}) override;
};

} // namespace platform
