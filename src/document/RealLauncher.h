#pragma once

#include "document/Outside.h"

// Starts programs with QProcess::startDetached: the program runs on its own,
// and outlives this one.
class RealLauncher : public Launcher {
  public:
    bool startDetached(const QString& program, const QStringList& arguments = {}) override;
};
