/*
 * Turns the argument list into a CommandLine in a single pass and supplies the fixed texts that go
 * with its outcomes. Help, Version and an unknown option return from inside the loop, while file
 * names are only gathered there and counted afterwards. So "a b --help" gives Help, although two
 * files alone would be a misuse.
 */
#include "shell/CommandLine.h"

namespace shell {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    QStringList files;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == QLatin1String("--help")) {
            return {CommandLine::Action::Help, {}, {}};
        } else if (options && argument == QLatin1String("--version")) {
            return {CommandLine::Action::Version, {}, {}};
        } else if (options && argument.startsWith(u'-') && argument != QLatin1String("-")) {
            // Order decides between a misuse and an option: "-x --help" ends here and never
            // reaches --help.
            return {CommandLine::Action::Misuse,
                    {},
                    QStringLiteral("unrecognized option '%1'").arg(argument)};
        } else {
            // Once "--" has been seen everything lands here, so "-- --help" opens a file named
            // "--help".
            files.append(argument);
        }
    }
    if (files.size() > 1)
        return {CommandLine::Action::Misuse, {}, QStringLiteral("only one FILE can be opened")};
    // With no name given, file stays nullopt and the action stays Run.
    if (!files.isEmpty())
        line.file = files.constFirst();
    return line;
}

QString helpText() {
    return QStringLiteral("Usage: veltrane [FILE]\n"
                          "Paint geometric patterns; FILE, a BMP picture, opens at start-up.\n"
                          "\n"
                          "      --help     display this help and exit\n"
                          "      --version  output version information and exit\n");
}

QString versionText() {
    return QStringLiteral("veltrane " VELTRANE_VERSION "\n"
                          "License MIT: there is NO WARRANTY, to the extent permitted by law.\n");
}

QString usageLine() {
    return QStringLiteral("Usage: veltrane [--help] [--version] [FILE]\n");
}

} // namespace shell
