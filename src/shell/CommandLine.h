#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace shell {

// What the command line asks for: `veltrane [FILE]`, `--help` or `--version`.
// GNU style: the first of --help and --version wins, "--" ends the options, and
// anything else that starts with "-" (the lone "-" aside) is a misuse.
struct CommandLine {
    enum class Action { Run, Help, Version, Misuse };
    Action action = Action::Run;
    std::optional<QString> file; // Run: the picture to open at start-up, if any
    QString problem;             // Misuse: what was wrong, in one line
};

// `arguments` without the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

// The texts printed for --help and --version, and the line shown on a misuse,
// each ending in a newline.
QString helpText();
QString versionText();
QString usageLine();

} // namespace shell
