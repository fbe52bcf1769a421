#pragma once

#include <QString>
#include <QStringList>

// The command line of korimbo-cli, read into plain values. Reading only: nothing here looks at
// the file system or starts anything, so every usage rule can be checked on argument lists.
namespace CliOptions
{

// What "convert" was asked to do.
struct Convert {
    QString format; // target extension, lower case ("mp4" … "mp3")
    bool beside = false;
    QString outputFolder; // as given; empty: the current folder
    bool deleteSource = false;
    QString threads; // encoder thread count; empty: the encoder chooses
    bool hwaccel = false;
    int jobs = 1;
    bool quiet = false;
    bool json = false;
    QString encoder; // empty: the program's own encoder, else the one on the PATH
    QStringList inputs;
};

enum class Action { Convert, Help, Version, UsageError };

struct Parsed {
    Action action = Action::UsageError;
    // Help: the help text. Version: the version line. UsageError: the one-line reason.
    QString text;
    // UsageError and Convert: the usage of the command concerned, shown below a reason.
    QString usage;
    Convert convert;
};

// arguments: as the program got them, the program name first.
Parsed parse(const QStringList &arguments);

} // namespace CliOptions
