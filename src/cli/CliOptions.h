#pragma once

#include "cli/CliInputs.h"
#include "core/jobs/convert/ConversionBatchPlan.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The command line of korimbo-cli, read into plain values. Reading only: nothing here looks at
// the file system or starts anything, so every usage rule can be checked on argument lists.
namespace CliOptions
{

// What every command takes: the encoder, its global options and how the batch is shown.
struct Run {
    QString threads; // encoder thread count; empty: the encoder chooses
    bool hwaccel = false;
    bool quiet = false;
    bool json = false;
    QString encoder;     // empty: the program's own encoder, else the one on the PATH
    bool dryRun = false; // plan and tell the items, run nothing (DryRun)
    bool verbose = false; // each item's log on standard error once it is over
    QString logFolder;    // as given: one log file per item goes there; empty: none
    // How "-" reads its INPUTs from standard input (-0: NUL-separated).
    CliInputs::Separator separator = CliInputs::Separator::Line;
};

// What "convert" was asked to do.
struct Convert : Run {
    QString format; // target extension, lower case ("mp4" … "mp3")
    bool beside = false;
    QString outputFolder; // as given; empty: the current folder
    bool deleteSource = false;
    // An output that exists already: left alone by default, so running a batch again converts
    // only what the first run did not finish.
    ExistingOutput existing = ExistingOutput::Skip;
    int jobs = 1;
    QStringList inputs;
};

// What "merge" was asked to do.
struct Merge : Run {
    QStringList first;  // inputs of the first parts, as given
    QStringList second; // inputs of the second parts
    bool joinFirst = false;
    bool joinSecond = false;
    bool transition = false;
    int transitionIndex = 0; // 0: a random transition for every new video; 1 … : that transition
    bool titleFromFirst = true;
    QString format;       // target extension, lower case ("mp4" … "wmv")
    QString outputFolder; // as given
    // A new video that exists already: left alone by default, as in "convert".
    ExistingOutput existing = ExistingOutput::Skip;
};

// What "clip" was asked to do: the inputs, -f, -o, -j, --existing and the run options as for
// "convert" (no --beside, no --delete-source), and the settings file that holds the clip options.
struct Clip : Convert {
    QString optionsFile; // as given; empty: the settings file the window uses
};

// What "watch" was asked to do: the inputs are the folders watched, -f, -o, -j, --existing,
// --delete-source and the run options are those of "convert" (no --beside, no --dry-run).
struct Watch : Convert {
    enum class Then { Keep, Delete, Move };

    double settleSeconds = 10;
    Then then = Then::Keep;
    QString moveFolder; // Then::Move, as given
    bool retryFailed = false;
    bool poll = false;   // read the folders again now and then, whatever the system reports
    bool status = false; // tell the watch's state instead of watching
    // Set: the rest of the line was not read; the command reads this file's arguments, then the
    // line's, and reads them all again (parseWatch).
    QString argumentsFile;
};

enum class Action { Convert, Merge, Clip, Watch, Help, Version, UsageError };

struct Parsed {
    Action action = Action::UsageError;
    // Help: the help text. Version: the version line. UsageError: the one-line reason.
    QString text;
    // UsageError, Convert, Merge and Clip: the command whose help a usage error points to, as
    // typed after the program ("convert"; empty: the program's own help), for CliOutput::usageError.
    QString usage;
    Convert convert;
    Merge merge;
    Clip clip;
    Watch watch;
};

// "help COMMAND ..." read as "COMMAND ... --help", and "help" alone as "--help"; any other line
// as it is. For every command, plan, run and status among them, before they are told apart.
QStringList helpCommandRead(const QStringList &arguments);

// arguments: as the program got them, the program name first.
Parsed parse(const QStringList &arguments);

// A "watch" line (the program name, "watch", its options and folders) with the arguments of an
// arguments file (one a line, as read by the command) put before its own.
Parsed parseWatch(const QStringList &arguments, const QStringList &fromFile = {});

// The reason a parser refused its line, in the program's words where it has them.
QString parseError(const QCommandLineParser &parser);

} // namespace CliOptions
