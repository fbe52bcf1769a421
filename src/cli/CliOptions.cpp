/*
 * Turns the argument list into a Parsed value: an action with its settings, a help or version
 * text, or a usage error with its reason. parse rewrites a leading help command, lets TopLevel
 * read what stands before the command, then hands the line to parseConvert (also for clip),
 * parseWatch or parseMerge. These rely on the program at index 0 and the command at index 1. Each
 * builds a fresh object with a parser and its options, answers --help before it checks required
 * options, and stops at the first error. A watch with --arguments goes through parseWatch twice.
 */
#include "cli/CliOptions.h"

#include "cli/CliTexts.h"
#include "cli/ClipCliTexts.h"
#include "cli/ExitStatus.h"
#include "cli/watch/WatchCliTexts.h"
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/Transitions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace CliOptions
{

namespace
{

// The same strings match the typed command in parse, name the command in usage errors and appear
// in the help, so changing one changes what the user must type.
const QString ConvertCommand = QStringLiteral("convert");
const QString MergeCommand = QStringLiteral("merge");
const QString ClipSubcommand = QStringLiteral("clip");
const QString HelpCommand = QStringLiteral("help");
const QString WatchSubcommand = QStringLiteral("watch");

QString programName(const QStringList &arguments)
{
    // Keeps the file name of argument 0, so "/opt/bin/korimbo-cli" shows as "korimbo-cli" in the
    // version line and the help hint.
    return arguments.isEmpty() ? QStringLiteral("korimbo-cli") : QFileInfo(arguments.first()).fileName();
}

// `command` is the command whose line was wrong; parse passes an empty text when the mistake comes
// before a known command.
Parsed usageError(const QString &reason, const QString &command)
{
    Parsed p;
    p.action = Action::UsageError;
    p.text = reason;
    p.usage = command;
    return p;
}

// A whole number above zero, or -1.
int positiveCount(const QString &text)
{
    bool ok = false;
    // toInt clears ok for text that is no whole number or does not fit an int, so "2.5" and
    // "99999999999" give -1 just as "0" and "-3" do, while " 4 " gives 4. Callers need only test
    // for a negative result.
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : -1;
}

// The exit statuses, as every help ends; a command that runs until it is stopped says what its own
// success and failure are.
QString exitStatusHelp(const QString &success = CliTexts::ExitSuccess(),
                       const QString &failure = CliTexts::ExitItemsFailed())
{
    const auto entry = [](int status, const QString &meaning) {
        // A negative width pads on the right, so a one-digit status gets three blanks after it and
        // the meanings line up.
        return QStringLiteral("  %1  %2\n").arg(status, -4).arg(meaning);
    };
    return QLatin1Char('\n') + CliTexts::ExitStatusHeading() + QLatin1Char('\n') +
           entry(ExitStatus::Success, success) + entry(ExitStatus::ItemsFailed, failure) +
           entry(ExitStatus::BadUsage, CliTexts::ExitBadUsage()) +
           entry(ExitStatus::ReaderGone, CliTexts::ExitReaderGone());
}

// Reads the options before the command and finds the command. The description texts are fetched
// while the object is built, so the message language has to be installed before parse is called.
struct TopLevel {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption()};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, CliTexts::VersionOption()};

    explicit TopLevel(const QString &program)
    {
        parser.setApplicationDescription(CliTexts::ProgramDescription());
        // The parser stores a copy. After parsing, isSet and value find an option by its name, so
        // the member serves only as the key to ask with.
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(QStringLiteral("command"), CliTexts::CommandArgument(),
                                     QStringLiteral("<command> [...]"));
        // Everything from the command on belongs to the command.
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
        m_program = program;
    }

    QString helpText() const
    {
        // QCommandLineParser knows options and positional arguments but no commands, so their list
        // is appended to its help by hand; a command shows up there only with a row here.
        const QList<QPair<QString, QString>> commands{{ConvertCommand, CliTexts::ConvertSummary()},
                                                      {MergeCommand, CliTexts::MergeSummary()},
                                                      {ClipSubcommand, ClipCliTexts::ClipSummary()},
                                                      {WatchSubcommand, WatchCliTexts::WatchSummary()},
                                                      {QStringLiteral("plan"), CliTexts::PlanSummary()},
                                                      {QStringLiteral("run"), CliTexts::RunSummary()},
                                                      {QStringLiteral("status"), CliTexts::StatusSummary()},
                                                      {HelpCommand, CliTexts::HelpSummary()}};
        QString text =
            parser.helpText() + QLatin1Char('\n') + CliTexts::CommandsHeading() + QLatin1Char('\n');
        for (const auto &command : commands)
            text += QStringLiteral("  %1  %2\n").arg(command.first, -10).arg(command.second);
        return text + QLatin1Char('\n') + CliTexts::CommandHelpHint().arg(m_program) + QLatin1Char('\n') +
               exitStatusHelp();
    }

private:
    QString m_program;
};

// The options every command takes besides its own.
struct RunLine {
    QCommandLineOption threads{QStringLiteral("threads"), CliTexts::ThreadsOption(), QStringLiteral("N")};
    QCommandLineOption hwaccel{QStringLiteral("hwaccel"), CliTexts::HwaccelOption()};
    QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")}, CliTexts::QuietOption()};
    QCommandLineOption json{QStringLiteral("json"), CliTexts::JsonOption()};
    QCommandLineOption encoder{QStringLiteral("encoder"), CliTexts::EncoderOption(), QStringLiteral("PATH")};
    QCommandLineOption dryRun{QStringLiteral("dry-run"), CliTexts::DryRunOption()};
    QCommandLineOption null{{QStringLiteral("0"), QStringLiteral("null")}, CliTexts::NullOption()};
    QCommandLineOption verbose{QStringLiteral("verbose"), CliTexts::VerboseOption()};
    QCommandLineOption log{QStringLiteral("log"), CliTexts::LogOption(), QStringLiteral("DIR")};

    QList<QCommandLineOption> all() const
    {
        // Convert, clip and merge give this list to their parsers. An option added here also needs
        // its line in read, and a place in watching() if it is read before the early return there.
        return {threads, hwaccel, quiet, json, encoder, dryRun, null, verbose, log};
    }

    // Without --dry-run and -0: a command that neither plans ahead nor reads INPUTs (a watch).
    QList<QCommandLineOption> watching() const { return {threads, hwaccel, quiet, json, encoder, verbose, log}; }

    // Fills `run`; returns the usage error, or an empty text.
    QString read(const QCommandLineParser &parser, Run &run, bool watching = false) const
    {
        // Without --threads the field keeps its default. A valid count is written back as text
        // from the number, so " 08 " is stored as "8".
        if (parser.isSet(threads)) {
            const QString text = parser.value(threads);
            const int n = positiveCount(text);
            if (n < 0)
                return CliTexts::NotACount().arg(QStringLiteral("--threads"), text);
            run.threads = QString::number(n);
        }
        run.hwaccel = parser.isSet(hwaccel);
        run.quiet = parser.isSet(quiet);
        run.json = parser.isSet(json);
        // value gives an empty text for an option that was not given, so an empty encoder or log
        // folder means that none was named.
        run.encoder = parser.value(encoder);
        run.verbose = parser.isSet(verbose);
        run.logFolder = parser.value(log);
        // A watch's parser was built from watching() and does not know the two options below;
        // asking it for them would make Qt warn about an undefined option. Both fields keep their
        // defaults.
        if (watching)
            return {};
        run.dryRun = parser.isSet(dryRun);
        run.separator = parser.isSet(null) ? CliInputs::Separator::Nul : CliInputs::Separator::Line;
        return {};
    }
};

// The target extension of -f, lower case, when it is one of `targets`; else the usage error.
bool readFormat(const QCommandLineParser &parser, const QCommandLineOption &format,
                const QStringList &targets, QString &value, QString &error)
{
    if (!parser.isSet(format)) {
        error = CliTexts::MissingFormat();
        return false;
    }
    // " MP3 " is looked up as "mp3", so the entries of `targets` must be lower case. `value` is
    // written even when the lookup fails and counts only after true is returned.
    value = parser.value(format).trimmed().toLower();
    if (targets.contains(value))
        return true;
    // The message quotes the format as it was typed, not the lower-case form.
    error = CliTexts::UnknownFormat().arg(parser.value(format), targets.join(CliTexts::ListSeparator()));
    return false;
}

// The finished help travels in the field that holds the reason in a usage error, so the action
// tells which of the two it is.
Parsed helpOf(const QString &usage)
{
    Parsed p;
    p.action = Action::Help;
    p.text = usage;
    return p;
}

// Holds the options of both commands as members, but a parser knows only those the constructor
// hands to it. parseConvert therefore asks for --beside and --delete-source only for convert, and
// for --options only for clip.
struct ConvertLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption()};
    QCommandLineOption format{
        {QStringLiteral("f"), QStringLiteral("format")}, CliTexts::FormatOption(), QStringLiteral("FORMAT")};
    QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")}, CliTexts::OutputOption(), QStringLiteral("DIR")};
    QCommandLineOption beside{QStringLiteral("beside"), CliTexts::BesideOption()};
    QCommandLineOption deleteSource{QStringLiteral("delete-source"), CliTexts::DeleteSourceOption()};
    QCommandLineOption existing{QStringLiteral("existing"), CliTexts::ExistingOption(),
                                QStringLiteral("skip|number|replace")};
    QCommandLineOption jobs{
        {QStringLiteral("j"), QStringLiteral("jobs")}, CliTexts::JobsOption(), QStringLiteral("N")};
    QCommandLineOption options{QStringLiteral("options"), ClipCliTexts::OptionsOption(),
                               QStringLiteral("FILE")};
    RunLine run;

    // The line of "convert", or of "clip": the same without --beside and --delete-source, with
    // the settings file of the clip options.
    explicit ConvertLine(bool clip = false)
    {
        const QString command = clip ? ClipSubcommand : ConvertCommand;
        const QString summary = clip ? ClipCliTexts::ClipSummary() : CliTexts::ConvertSummary();
        // The texts must be replaced before addOptions below: the parser keeps its own copies, and
        // a later setDescription would not reach the help.
        if (clip) {
            format.setDescription(ClipCliTexts::FormatOption());
            output.setDescription(ClipCliTexts::OutputOption());
            existing.setDescription(ClipCliTexts::ExistingOption());
            jobs.setDescription(ClipCliTexts::JobsOption());
        }
        parser.setApplicationDescription(summary);
        parser.addOptions({help, format, output});
        parser.addOptions(clip ? QList<QCommandLineOption>{options}
                               : QList<QCommandLineOption>{beside, deleteSource});
        parser.addOption(existing);
        parser.addOptions(run.all());
        parser.addOption(jobs);
        // Shown in the usage line as the command itself.
        parser.addPositionalArgument(command, summary, command);
        parser.addPositionalArgument(QStringLiteral("inputs"),
                                     clip ? ClipCliTexts::InputsArgument() : CliTexts::InputsArgument(),
                                     QStringLiteral("INPUT..."));
    }
};

// A merge has two input lists, while a QCommandLineParser option takes one value at a time.
// splitLists takes the lists out first, and the parser gets a shorter line on which the command is
// the only positional argument expected.
struct MergeLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption()};
    // Both lists are read before the parser sees the line (see splitLists); these two only
    // describe them in the help.
    QCommandLineOption first{QStringLiteral("first"), CliTexts::FirstOption(), QStringLiteral("INPUT...")};
    QCommandLineOption second{QStringLiteral("second"), CliTexts::SecondOption(), QStringLiteral("INPUT...")};
    QCommandLineOption joinFirst{QStringLiteral("join-first"), CliTexts::JoinFirstOption()};
    QCommandLineOption joinSecond{QStringLiteral("join-second"), CliTexts::JoinSecondOption()};
    QCommandLineOption transition{QStringLiteral("transition"), CliTexts::TransitionOption(),
                                  QStringLiteral("NAME")};
    QCommandLineOption title{QStringLiteral("title"), CliTexts::TitleOption(),
                             QStringLiteral("first|second")};
    QCommandLineOption format{{QStringLiteral("f"), QStringLiteral("format")},
                              CliTexts::MergeFormatOption(),
                              QStringLiteral("FORMAT")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              CliTexts::MergeOutputOption(),
                              QStringLiteral("DIR")};
    QCommandLineOption existing{QStringLiteral("existing"), CliTexts::MergeExistingOption(),
                                QStringLiteral("skip|number|replace")};
    RunLine run;

    MergeLine()
    {
        parser.setApplicationDescription(CliTexts::MergeSummary());
        parser.addOptions(
            {help, first, second, joinFirst, joinSecond, transition, title, format, output, existing});
        parser.addOptions(run.all());
        parser.addPositionalArgument(MergeCommand, CliTexts::MergeSummary(), MergeCommand);
    }

    // Whether `argument` is one of the parser's options that takes a value in the next argument.
    bool takesNextValue(const QString &argument) const
    {
        // An attached value needs no next argument: "--title=second" ends here, and "-fmp4"
        // becomes "fmp4", which matches no name below.
        if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('=')))
            return false;
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        // Has to hold each merge option with a value except --first and --second. If --title were
        // missing, splitLists would take the "second" of "--title second" for an input of the
        // current list.
        for (const QCommandLineOption &option :
             {transition, title, format, output, existing, run.threads, run.encoder, run.log}) {
            if (option.names().contains(name))
                return true;
        }
        return false;
    }
};

// Takes the inputs of --first and --second out of the merge's arguments: every argument that is
// not an option (or comes after "--") belongs to the list named last. Returns what is left for
// the parser: the program, the command, the other options and anything outside both lists.
QStringList splitLists(const MergeLine &line, const QStringList &arguments, QStringList &first,
                       QStringList &second)
{
    QStringList rest = arguments.mid(0, 2);
    // Points at the caller's list named last and stays null until one is named. Other options do
    // not end a list: "--first a --second b -f mp4 c" gives a to the first, b and c to the second,
    // and leaves "-f mp4" for the parser.
    QStringList *list = nullptr;
    bool optionsOver = false;
    for (int k = 2; k < arguments.size(); ++k) {
        const QString &a = arguments.at(k);
        // A lone "-" is one character long and so counts as an input, the one CliInputs::rows
        // takes as standard input.
        const bool isOption = !optionsOver && a.size() > 1 && a.startsWith(QLatin1Char('-'));
        if (!isOption) {
            if (list)
                list->append(a);
            else
                rest << a; // the parser calls it unexpected
        } else if (a == QLatin1String("--")) {
            // The "--" itself is not passed on. After it a name such as "-a.mp4" joins the current
            // list instead of being read as an option.
            optionsOver = true;
        } else if (a == QLatin1String("--first") || a == QLatin1String("--second")) {
            list = a == QLatin1String("--first") ? &first : &second;
        } else if (a.startsWith(QLatin1String("--first=")) || a.startsWith(QLatin1String("--second="))) {
            list = a.startsWith(QLatin1String("--first=")) ? &first : &second;
            // Only the first "=" separates, so "--first=a=b.mp4" adds "a=b.mp4". The list stays
            // current, and inputs that follow join it.
            list->append(a.section(QLatin1Char('='), 1));
        } else {
            rest << a;
            // The value goes to the parser along with its option; without the extra step the "mp4"
            // of "-f mp4" would land in the current list. When the line ends here nothing is
            // added, and the parser reports the missing value.
            if (line.takesNextValue(a) && k + 1 < arguments.size())
                rest << arguments.at(++k);
        }
    }
    return rest;
}

// --existing, when given, into `existing`; false with the reason for a word it does not know.
bool readExisting(const QCommandLineParser &parser, const QCommandLineOption &option,
                  ExistingOutput &existing, QString &error)
{
    // An option that was not given is a success and leaves `existing` at the value the caller's
    // struct started with.
    if (!parser.isSet(option))
        return true;
    const QString text = parser.value(option);
    const QHash<QString, ExistingOutput> policies{{QStringLiteral("skip"), ExistingOutput::Skip},
                                                  {QStringLiteral("number"), ExistingOutput::Number},
                                                  {QStringLiteral("replace"), ExistingOutput::Replace}};
    // The word must match exactly, since it is neither trimmed nor put in lower case. It is looked
    // up before value is called, which would return a default policy for an unknown word.
    if (!policies.contains(text)) {
        error = CliTexts::UnknownExisting().arg(text);
        return false;
    }
    existing = policies.value(text);
    return true;
}

// --existing, -j and the run options of a convert-like line into `c`; the usage error, or empty.
QString readBatchOptions(const QCommandLineParser &parser, const QCommandLineOption &existing,
                         const QCommandLineOption &jobs, const RunLine &run, Convert &c, bool watching = false)
{
    // `c` is filled while the checks run, so after an error it may hold only part of the line, or
    // -1 in jobs. The callers return the error and drop it.
    QString error;
    if (!readExisting(parser, existing, c.existing, error))
        return error;
    error = run.read(parser, c, watching);
    if (!error.isEmpty())
        return error;
    if (parser.isSet(jobs)) {
        const QString text = parser.value(jobs);
        c.jobs = positiveCount(text);
        if (c.jobs < 0)
            return CliTexts::NotACount().arg(QStringLiteral("-j"), text);
    }
    return {};
}

// Serves both commands, as a clip line differs from a convert line in a few options. The first
// failure is the one reported, in this order: parser errors, format, output folder, --existing,
// run options, -j, inputs, and for clip the options file.
Parsed parseConvert(const QStringList &arguments, bool clip = false)
{
    ConvertLine line(clip);
    const QString usage = clip ? ClipSubcommand : ConvertCommand;
    // parse only records what it finds. QCommandLineParser's process would print the error and end
    // the program, leaving no Parsed to return.
    if (!line.parser.parse(arguments))
        return usageError(parseError(line.parser), usage);
    // Comes before the required options are checked, so "convert --help" works without -f and
    // without an input.
    if (line.parser.isSet(line.help))
        return helpOf(line.parser.helpText() + exitStatusHelp());

    Convert c;
    QString error;
    const QStringList &targets = clip ? ClipCommand::targetExtensions() : ConversionPlan::targetExtensions();
    if (!readFormat(line.parser, line.format, targets, c.format, error))
        return usageError(error, usage);

    // `!clip` is tested first because a clip's parser has no --beside and must not be asked for
    // it.
    c.beside = !clip && line.parser.isSet(line.beside);
    // The output folder is optional here, unlike in a merge or a watch, but it may not be blank
    // once -o is given, nor stand together with --beside.
    if (line.parser.isSet(line.output)) {
        if (c.beside)
            return usageError(CliTexts::OutputAndBeside(), usage);
        c.outputFolder = line.parser.value(line.output);
        if (c.outputFolder.trimmed().isEmpty())
            return usageError(CliTexts::BlankOutputFolder(), usage);
    }
    c.deleteSource = !clip && line.parser.isSet(line.deleteSource);
    error = readBatchOptions(line.parser, line.existing, line.jobs, line.run, c);
    if (!error.isEmpty())
        return usageError(error, usage);

    c.inputs = line.parser.positionalArguments().mid(1); // after the command itself
    if (c.inputs.isEmpty())
        return usageError(clip ? ClipCliTexts::MissingInputs() : CliTexts::MissingInputs(), usage);

    Parsed p;
    p.action = clip ? Action::Clip : Action::Convert;
    p.usage = usage;
    if (!clip) {
        p.convert = c;
        return p;
    }
    // Clip extends Convert: the assignment through the base fills the shared part and leaves the
    // fields that Clip adds, such as optionsFile, to be set after it.
    static_cast<Convert &>(p.clip) = c;
    p.clip.optionsFile = line.parser.value(line.options);
    // Leaving --options out is allowed and gives an empty optionsFile; a blank value, as from
    // "--options=", is refused.
    if (line.parser.isSet(line.options) && p.clip.optionsFile.trimmed().isEmpty())
        return usageError(ClipCliTexts::BlankOptionsFile(), usage);
    return p;
}

// Options of a watch, which takes folders in place of inputs and shares --existing, -j and most
// run options with convert, so that readBatchOptions can read them for both.
struct WatchLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption()};
    QCommandLineOption format{
        {QStringLiteral("f"), QStringLiteral("format")}, CliTexts::FormatOption(), QStringLiteral("FORMAT")};
    QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")}, WatchCliTexts::OutputOption(), QStringLiteral("DIR")};
    QCommandLineOption existing{QStringLiteral("existing"), CliTexts::ExistingOption(),
                                QStringLiteral("skip|number|replace")};
    QCommandLineOption deleteSource{QStringLiteral("delete-source"), WatchCliTexts::DeleteSourceOption()};
    // Read before the parser sees the line (its value may be two words, see takeThen); here it only
    // describes itself in the help.
    QCommandLineOption then{QStringLiteral("then"), WatchCliTexts::ThenOption(),
                            QStringLiteral("keep|delete|move DIR")};
    QCommandLineOption settle{QStringLiteral("settle"), WatchCliTexts::SettleOption(), QStringLiteral("SECONDS")};
    QCommandLineOption retryFailed{QStringLiteral("retry-failed"), WatchCliTexts::RetryFailedOption()};
    QCommandLineOption poll{QStringLiteral("poll"), WatchCliTexts::PollOption()};
    QCommandLineOption status{QStringLiteral("status"), WatchCliTexts::StatusOption()};
    QCommandLineOption arguments{QStringLiteral("arguments"), WatchCliTexts::ArgumentsOption(),
                                 QStringLiteral("FILE")};
    QCommandLineOption jobs{
        {QStringLiteral("j"), QStringLiteral("jobs")}, CliTexts::JobsOption(), QStringLiteral("N")};
    RunLine run;

    WatchLine()
    {
        // Has to happen before run.watching() copies the options into the parser, or the help
        // would show the general --json text.
        run.json.setDescription(WatchCliTexts::JsonOption());
        parser.setApplicationDescription(WatchCliTexts::WatchSummary());
        parser.addOptions(
            {help, format, output, existing, deleteSource, then, settle, retryFailed, poll, status, arguments});
        parser.addOptions(run.watching());
        parser.addOption(jobs);
        parser.addPositionalArgument(WatchSubcommand, WatchCliTexts::WatchSummary(), WatchSubcommand);
        parser.addPositionalArgument(QStringLiteral("folders"), WatchCliTexts::FoldersArgument(),
                                     QStringLiteral("FOLDER..."));
    }
};

// Takes "--then keep|delete" and "--then move DIR" (or "--then=…") out of a watch's arguments;
// the last one counts. Returns what is left for the parser; `error` is set for a move without
// its folder.
QStringList takeThen(const QStringList &arguments, QString &value, QString &folder, QString &error)
{
    // Without a --then, `value` and `folder` keep what the caller put in them.
    QStringList rest;
    for (int k = 0; k < arguments.size(); ++k) {
        const QString &a = arguments.at(k);
        if (a == QLatin1String("--")) {
            // What follows "--" passes through unread, so a folder there may even be called
            // "--then". The "--" goes along, because the parser needs it to end the options too.
            rest << arguments.mid(k);
            break;
        }
        if (a != QLatin1String("--then") && !a.startsWith(QLatin1String("--then="))) {
            rest << a;
            continue;
        }
        if (a == QLatin1String("--then")) {
            if (k + 1 >= arguments.size()) {
                error = WatchCliTexts::BadThen().arg(QString());
                return rest;
            }
            // The word is not checked here; parseWatch refuses an unknown one after help has been
            // answered.
            value = arguments.at(++k);
        } else {
            // "--then=" is seven characters long, so "--then=move" gives "move"; the folder is
            // still the next argument.
            value = a.mid(7);
        }
        // An earlier folder must not outlive its --then: "--then move Done --then delete" ends
        // with "delete" and no folder.
        folder.clear();
        if (value == QLatin1String("move")) {
            // A next argument that starts with "-" is taken for an option, so "--then move --poll"
            // is refused instead of naming "--poll" as the folder. A folder called "-done" can be
            // written "./-done".
            if (k + 1 >= arguments.size() || arguments.at(k + 1).isEmpty() ||
                arguments.at(k + 1).startsWith(QLatin1Char('-'))) {
                error = WatchCliTexts::MoveNeedsFolder();
                return rest;
            }
            folder = arguments.at(++k);
        }
    }
    return rest;
}

} // namespace

// `fromFile` is empty on the first call and holds the arguments read from the --arguments file on
// the second.
Parsed parseWatch(const QStringList &arguments, const QStringList &fromFile)
{
    WatchLine line;
    const QString usage = WatchSubcommand;
    // Refused in both spellings, so an arguments file cannot lead to another one.
    if (fromFile.contains(QLatin1String("--arguments")) ||
        std::any_of(fromFile.cbegin(), fromFile.cend(),
                    [](const QString &a) { return a.startsWith(QLatin1String("--arguments=")); }))
        return usageError(WatchCliTexts::NestedArguments(), usage);
    // The file's arguments go between the command and the typed ones. For a repeated option both
    // the parser's value and takeThen keep the last, so a typed "-f mp3" beats "-f mp4" from the
    // file, while folders from both add up.
    QStringList all = arguments.mid(0, 2) + fromFile + arguments.mid(2);
    QString thenValue = QStringLiteral("keep");
    Watch w;
    QString error;
    all = takeThen(all, thenValue, w.moveFolder, error);
    // A move without its folder is reported even when --help is on the line, since the parser has
    // not run yet.
    if (!error.isEmpty())
        return usageError(error, usage);
    if (!line.parser.parse(all))
        return usageError(parseError(line.parser), usage);
    if (line.parser.isSet(line.help))
        return helpOf(line.parser.helpText() +
                      exitStatusHelp(WatchCliTexts::ExitStopped(), WatchCliTexts::ExitNotWatching()));

    Parsed p;
    p.action = Action::Watch;
    p.usage = usage;
    // The file's arguments come first: the command reads them and calls this again.
    if (fromFile.isEmpty() && line.parser.isSet(line.arguments)) {
        // Only the path is returned on this pass. Format, output folder and watched folders are
        // not checked yet, because the file may supply them. A call with `fromFile` filled skips
        // this branch, although --arguments is still on the line.
        p.watch.argumentsFile = line.parser.value(line.arguments);
        if (p.watch.argumentsFile.trimmed().isEmpty())
            return usageError(WatchCliTexts::ArgumentsUnreadable().arg(QString()), usage);
        return p;
    }

    if (!readFormat(line.parser, line.format, ConversionPlan::targetExtensions(), w.format, error))
        return usageError(error, usage);
    w.outputFolder = line.parser.value(line.output);
    // The text is empty when -o is missing and blank when its value is; isSet picks the message
    // that fits.
    if (w.outputFolder.trimmed().isEmpty())
        return usageError(line.parser.isSet(line.output) ? CliTexts::BlankOutputFolder() : CliTexts::MissingOutput(),
                          usage);
    // Watch extends Convert, so the shared reader can fill it; `true` keeps it from asking for
    // --dry-run and -0.
    error = readBatchOptions(line.parser, line.existing, line.jobs, line.run, w, true);
    if (!error.isEmpty())
        return usageError(error, usage);
    if (line.parser.isSet(line.settle)) {
        bool ok = false;
        const QString text = line.parser.value(line.settle);
        w.settleSeconds = text.trimmed().toDouble(&ok);
        if (!ok || !(w.settleSeconds >= 0 && w.settleSeconds <= 86400))
            return usageError(WatchCliTexts::BadSettle().arg(text), usage);
    }
    const QHash<QString, Watch::Then> thens{{QStringLiteral("keep"), Watch::Then::Keep},
                                            {QStringLiteral("delete"), Watch::Then::Delete},
                                            {QStringLiteral("move"), Watch::Then::Move}};
    if (!thens.contains(thenValue))
        return usageError(WatchCliTexts::BadThen().arg(thenValue), usage);
    w.then = thens.value(thenValue);
    // Another way to ask for --then delete: it replaces keep, which is also the default, agrees
    // with delete, and is refused beside move, because a source cannot be both moved and deleted.
    if (line.parser.isSet(line.deleteSource)) {
        if (w.then != Watch::Then::Keep && w.then != Watch::Then::Delete)
            return usageError(WatchCliTexts::DeleteSourceAndThen().arg(thenValue), usage);
        w.then = Watch::Then::Delete;
    }
    // Derived from `then`, so the two fields agree whether deletion came from "--then delete" or
    // from --delete-source.
    w.deleteSource = w.then == Watch::Then::Delete;
    w.retryFailed = line.parser.isSet(line.retryFailed);
    w.poll = line.parser.isSet(line.poll);
    w.status = line.parser.isSet(line.status);
    w.inputs = line.parser.positionalArguments().mid(1);
    // Blank names go before the test for an empty list, so a line whose only folder is "" counts
    // as having none. Only --status may go without a folder.
    w.inputs.removeIf([](const QString &folder) { return folder.trimmed().isEmpty(); });
    if (w.inputs.isEmpty() && !w.status)
        return usageError(WatchCliTexts::MissingFolders(), usage);
    p.watch = w;
    return p;
}

namespace
{

Parsed parseMerge(const QStringList &arguments)
{
    MergeLine line;
    const QString usage = MergeCommand;
    Merge m;
    // splitLists has filled m.first and m.second by the time the parser sees what is left of the
    // line.
    if (!line.parser.parse(splitLists(line, arguments, m.first, m.second)))
        return usageError(parseError(line.parser), usage);
    if (line.parser.isSet(line.help))
        return helpOf(line.parser.helpText() + exitStatusHelp());
    // An argument still here after the command stood before --first and --second. It belongs to
    // neither list, so the line is refused and the input is not silently dropped.
    const QStringList stray = line.parser.positionalArguments().mid(1);
    if (!stray.isEmpty())
        return usageError(CliTexts::UnexpectedArgument().arg(stray.first()), usage);

    QString error;
    if (!readFormat(line.parser, line.format, MergePlan::targetExtensions(), m.format, error))
        return usageError(error, usage);
    m.outputFolder = line.parser.value(line.output);
    if (m.outputFolder.trimmed().isEmpty())
        return usageError(line.parser.isSet(line.output) ? CliTexts::BlankOutputFolder()
                                                         : CliTexts::MissingOutput(),
                          usage);
    m.joinFirst = line.parser.isSet(line.joinFirst);
    m.joinSecond = line.parser.isSet(line.joinSecond);
    if (!readExisting(line.parser, line.existing, m.existing, error))
        return usageError(error, usage);

    // A filter name ("slideleft") or the label the window shows for it ("向左滑动").
    const QString transition = line.parser.value(line.transition).trimmed().toLower();
    // Index 0 stands for random. Without --transition, or with "none", both transition fields keep
    // their defaults.
    if (transition == QLatin1String("random")) {
        m.transition = true;
        m.transitionIndex = 0;
    } else if (!transition.isEmpty() && transition != QLatin1String("none")) {
        int k = Transitions::filterNames().indexOf(transition);
        if (k < 0)
            k = Transitions::labels().indexOf(transition);
        if (k < 0)
            return usageError(CliTexts::UnknownTransition().arg(line.parser.value(line.transition)), usage);
        m.transition = true;
        // Named transitions count from 1 to keep 0 free for random: the third name has k = 2 and
        // is stored as 3. A name and its label give the same number only while both lists keep the
        // same order.
        m.transitionIndex = k + 1;
    }

    const QString title = line.parser.value(line.title).trimmed().toLower();
    if (!title.isEmpty() && title != QLatin1String("first") && title != QLatin1String("second"))
        return usageError(CliTexts::UnknownTitle().arg(line.parser.value(line.title)), usage);
    // Only "second" changes the source of the title, so a missing --title counts as "first".
    m.titleFromFirst = title != QLatin1String("second");

    // A merge has no -j, so the run options are read directly and not through readBatchOptions.
    error = line.run.read(line.parser, m);
    if (!error.isEmpty())
        return usageError(error, usage);
    // Checked last although the lists were filled first, so a wrong option is reported before a
    // missing list.
    if (m.first.isEmpty())
        return usageError(CliTexts::MissingFirst(), usage);
    if (m.second.isEmpty())
        return usageError(CliTexts::MissingSecond(), usage);

    Parsed p;
    p.action = Action::Merge;
    p.usage = usage;
    p.merge = m;
    return p;
}

} // namespace

// QCommandLineParser's own error texts are English; the common case gets ours.
QString parseError(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    // The names come without their dashes, which are put back by length: "x" is shown as "-x" and
    // "colour" as "--colour". Only the first unknown option is named; other errors, such as a
    // missing value, keep Qt's text.
    if (!unknown.isEmpty())
        return CliTexts::UnknownOption().arg(
            (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first());
    return parser.errorText();
}

// Rewrites the help command as an option, so that the parsers handle one form: "korimbo-cli help
// merge" becomes "korimbo-cli merge --help", and "korimbo-cli help" becomes "korimbo-cli --help".
// A line with another word in second place comes back unchanged.
QStringList helpCommandRead(const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments.at(1) != HelpCommand)
        return arguments;
    // "help help convert" asks for no more than "help convert".
    QStringList command = arguments.mid(1);
    while (!command.isEmpty() && command.first() == HelpCommand)
        command.removeFirst();
    return QStringList{arguments.first()} + command + QStringList{QStringLiteral("--help")};
}

Parsed parse(const QStringList &given)
{
    const QStringList arguments = helpCommandRead(given);
    const QString program = programName(arguments);
    TopLevel top(program);
    // The top parser stops reading options at the command, so an error found here lies before it
    // and there is no command to name.
    if (!top.parser.parse(arguments))
        return usageError(parseError(top.parser), QString());

    // Holds the command and all that follows it, options included and still unread: "convert -f
    // mp4 a.avi" gives four entries.
    QStringList rest = top.parser.positionalArguments();
    // Tested first, so --version wins over --help and over a command on the same line.
    if (top.parser.isSet(top.version)) {
        Parsed p;
        p.action = Action::Version;
        p.text = program + QLatin1Char(' ') + QCoreApplication::applicationVersion();
        return p;
    }
    if (rest.isEmpty()) {
        if (top.parser.isSet(top.help)) {
            Parsed p;
            p.action = Action::Help;
            p.text = top.helpText();
            return p;
        }
        return usageError(CliTexts::MissingCommand(), QString());
    }
    // Comes before --help is moved behind the command, so "--help nonsense" is reported as an
    // unknown command.
    if (rest.first() != ConvertCommand && rest.first() != MergeCommand && rest.first() != ClipSubcommand &&
        rest.first() != WatchSubcommand)
        return usageError(CliTexts::UnknownCommand().arg(rest.first()), QString());
    // "korimbo-cli --help convert" asks for the command's help.
    if (top.parser.isSet(top.help))
        rest.insert(1, QStringLiteral("--help"));
    // Restores the order the command parsers count on. A moved --help stands right behind the
    // command, ahead of any "--" after which it would be read as an input.
    const QStringList line = QStringList{arguments.first()} + rest;
    if (rest.first() == ClipSubcommand)
        return parseConvert(line, true);
    if (rest.first() == WatchSubcommand)
        return parseWatch(line);
    return rest.first() == ConvertCommand ? parseConvert(line) : parseMerge(line);
}

} // namespace CliOptions
