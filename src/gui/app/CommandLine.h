#pragma once

#include <QString>
#include <QStringList>

// The window program's command line: "korimbo [-h|-v] [--] [FILE…]". Files given there (a file
// manager's "open with", the menu entry's %F) go into the conversion list like dropped files.
// Pure: read before the application object exists (so --version needs no display) and again
// after it has taken its own options (-platform and the like) out.
namespace CommandLine
{

enum class Action { Start, Version, Help, UsageError };

struct Parsed {
    Action action = Action::Start;
    QStringList files; // absolute and native, in the order given
    QString text;      // what to print for Version, Help and UsageError
};

// `arguments` begins with the program; relative files are taken against `workingFolder`.
Parsed parse(const QStringList &arguments, const QString &workingFolder);

} // namespace CommandLine
