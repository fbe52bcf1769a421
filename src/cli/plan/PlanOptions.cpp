/*
 * Reads the plan, run and status command lines into a Parsed value. handles() tells from the word
 * after the program name whether a line belongs here, and parse() relies on that answer and
 * dispatches on the same word. A plan line is split by hand: its --root options are kept and the
 * rest goes to CliOptions::parse. The run and status lines share readPlanLine(), which deals with
 * help, errors and the PLAN argument before their own options are read. Numbers are checked here
 * for form and sign; whether an item exists depends on the plan, so Run::selected() checks that
 * once the count is known.
 */
#include "cli/plan/PlanOptions.h"

#include "cli/CliTexts.h"
#include "cli/ExitStatus.h"
#include "cli/plan/PlanCliTexts.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <optional>

namespace PlanOptions
{

namespace
{

// These words are matched by handles() and parse() and also returned as `usage`, so changing one
// changes what an error points to as well.
const QString PlanCommand = QStringLiteral("plan");
const QString RunCommand = QStringLiteral("run");
const QString StatusCommand = QStringLiteral("status");

Parsed usageError(const QString &reason, const QString &usage)
{
    Parsed p;
    p.action = Action::UsageError;
    p.text = reason;
    p.usage = usage;
    return p;
}

Parsed helpOf(const QString &usage)
{
    Parsed p;
    p.action = Action::Help;
    p.text = usage;
    return p;
}

// Accepts 0 and up, with spaces around the number. `value` is overwritten even on failure ("abc"
// leaves 0, "-3" leaves -3), so callers must go by the result.
bool readIndex(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= 0;
}

// A count starts at 1: "0" passes readIndex() and is turned down here.
bool readCount(const QString &text, int &value)
{
    return readIndex(text, value) && value > 0;
}

// The usage of "plan": its own line, then the --root option it adds to the job's.
QString planUsage(const QString &program)
{
    // This parser reads no line; it is filled just to lay out the help text.
    QCommandLineParser parser;
    parser.setApplicationDescription(PlanCliTexts::PlanSummary());
    parser.addOption({QStringLiteral("root"), PlanCliTexts::RootOption(), QStringLiteral("NAME=DIR")});
    parser.addPositionalArgument(PlanCommand, PlanCliTexts::PlanSummary(), PlanCommand);
    parser.addPositionalArgument(QStringLiteral("job"), PlanCliTexts::PlanJobArgument(),
                                 QStringLiteral("convert|merge|clip ..."));
    // Qt writes this placeholder when no application object exists yet; with one, the help already
    // has the program's name and the replacement finds nothing.
    return parser.helpText().replace(QStringLiteral("<executable_name>"), program);
}

// Splits the line in two. "prog plan --root in=/a convert x --root=out=/b" gives the roots "in=/a"
// and "out=/b" and the job line "prog convert x", so --root may stand before or after the job's
// word.
Parsed parsePlan(const QStringList &arguments)
{
    const QString usage = PlanCommand;
    Parsed p;
    p.action = Action::Plan;
    // --root belongs to the plan; everything else to the job's own line.
    QStringList job{arguments.first()};
    // Starts after the program name and "plan". A --root that ends the line has no value to take
    // and stays with the job's words.
    for (int k = 2; k < arguments.size(); ++k) {
        const QString &a = arguments.at(k);
        if (a == QLatin1String("--root") && k + 1 < arguments.size())
            p.plan.roots << arguments.at(++k);
        else if (a.startsWith(QLatin1String("--root=")))
            p.plan.roots << a.mid(7);
        else
            job << a;
    }
    // The program name is in the list from the start, so fewer than two entries means that no job
    // was named.
    if (job.size() < 2)
        return usageError(PlanCliTexts::MissingPlanJob(), usage);
    // Tested before the job's word is checked, or -h would be reported as an unknown job.
    if (job.at(1) == QLatin1String("-h") || job.at(1) == QLatin1String("--help"))
        return helpOf(planUsage(arguments.first()));
    if (job.at(1) != QLatin1String("convert") && job.at(1) != QLatin1String("merge") &&
        job.at(1) != QLatin1String("clip"))
        return usageError(PlanCliTexts::UnknownPlanJob().arg(job.at(1)), usage);
    p.plan.job = CliOptions::parse(job);
    // "plan convert --help" shows the help of plan first, which explains --root, then the job's
    // own.
    if (p.plan.job.action == CliOptions::Action::Help)
        return helpOf(planUsage(arguments.first()) + QLatin1Char('\n') + p.plan.job.text);
    // Its help is that of "plan convert", say.
    p.plan.job.usage = usage + QLatin1Char(' ') + job.at(1);
    if (p.plan.job.action == CliOptions::Action::UsageError)
        return usageError(p.plan.job.text, p.plan.job.usage);
    // Only the planned job's options are filled; a plan runs nothing, nor writes its items' logs.
    for (const CliOptions::Run *run : {static_cast<const CliOptions::Run *>(&p.plan.job.convert),
                                       static_cast<const CliOptions::Run *>(&p.plan.job.merge),
                                       static_cast<const CliOptions::Run *>(&p.plan.job.clip)}) {
        if (run->dryRun)
            return usageError(CliTexts::DryRunInPlan(), usage);
        if (run->verbose || !run->logFolder.isEmpty())
            return usageError(CliTexts::LogsInPlan(), usage);
    }
    return p;
}

// The exit statuses a command's help lists below its options.
QString exitStatuses(const QList<QPair<int, QString>> &entries)
{
    QString text = QLatin1Char('\n') + CliTexts::ExitStatusHeading() + QLatin1Char('\n');
    // The width of -4 pads the number on its right to four characters, so the texts line up:
    // status 0 gives two spaces, "0", five spaces, then its text.
    for (const auto &entry : entries)
        text += QStringLiteral("  %1  %2\n").arg(entry.first, -4).arg(entry.second);
    return text;
}

// Reads a "<command> PLAN [options]" line whose options the parser already has: fills `usage`
// and `plan`; returns the Parsed to hand back at once (help, a usage error), or nothing.
std::optional<Parsed> readPlanLine(QCommandLineParser &parser, const QString &command, const QString &summary,
                                   const QStringList &arguments, const QString &exits, QString &usage,
                                   QString &plan)
{
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption()};
    parser.setApplicationDescription(summary);
    parser.addOption(help);
    parser.addPositionalArgument(command, summary, command);
    parser.addPositionalArgument(QStringLiteral("plan"), PlanCliTexts::PlanArgument(),
                                 QStringLiteral("PLAN"));
    // Set before the first check that can fail, since the errors below and the caller's later ones
    // carry it.
    usage = command;
    // parse() hands a failure back, where process() would print it and end the program.
    if (!parser.parse(arguments))
        return usageError(CliOptions::parseError(parser), usage);
    // Looked at before the PLAN argument, so "run --help" works without a plan.
    if (parser.isSet(help))
        return helpOf(parser.helpText().replace(QStringLiteral("<executable_name>"), arguments.first()) +
                      exits);
    // The first positional argument is the command word: "prog run p" leaves "run" and "p", and
    // mid(1) keeps "p".
    const QStringList positional = parser.positionalArguments().mid(1);
    if (positional.isEmpty())
        return usageError(PlanCliTexts::MissingPlan(), usage);
    if (positional.size() > 1)
        return usageError(CliTexts::UnexpectedArgument().arg(positional.at(1)), usage);
    plan = positional.first();
    return std::nullopt;
}

Parsed parseRun(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption item{QStringLiteral("item"), PlanCliTexts::ItemOption(), QStringLiteral("N")};
    const QCommandLineOption items{QStringLiteral("items"), PlanCliTexts::ItemsOption(),
                                   QStringLiteral("A-B")};
    const QCommandLineOption worker{QStringLiteral("worker"), PlanCliTexts::WorkerOption(),
                                    QStringLiteral("K/M")};
    const QCommandLineOption root{QStringLiteral("root"), PlanCliTexts::RootOption(),
                                  QStringLiteral("NAME=DIR")};
    const QCommandLineOption state{QStringLiteral("state"), PlanCliTexts::StateOption(),
                                   QStringLiteral("DIR")};
    const QCommandLineOption lease{QStringLiteral("lease"), PlanCliTexts::LeaseOption(),
                                   QStringLiteral("SECONDS")};
    const QCommandLineOption jobs{
        {QStringLiteral("j"), QStringLiteral("jobs")}, PlanCliTexts::RunJobsOption(), QStringLiteral("N")};
    const QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")}, CliTexts::QuietOption()};
    const QCommandLineOption json{QStringLiteral("json"), CliTexts::JsonOption()};
    const QCommandLineOption encoder{QStringLiteral("encoder"), CliTexts::EncoderOption(),
                                     QStringLiteral("PATH")};
    const QCommandLineOption verbose{QStringLiteral("verbose"), CliTexts::VerboseOption()};
    const QCommandLineOption log{QStringLiteral("log"), CliTexts::LogOption(), QStringLiteral("DIR")};
    parser.addOptions({item, items, worker, root, state, lease, jobs, quiet, json, encoder, verbose, log});
    Parsed p;
    p.action = Action::Run;
    // A reference into `p`: what is stored in `r` below is what the caller gets.
    Run &r = p.run;
    QString usage;
    if (std::optional<Parsed> early =
            readPlanLine(parser, RunCommand, PlanCliTexts::RunSummary(), arguments,
                         exitStatuses({{ExitStatus::Success, PlanCliTexts::RunExitDone()},
                                       {ExitStatus::ItemsFailed, PlanCliTexts::RunExitFailed()},
                                       {ExitStatus::BadUsage, PlanCliTexts::ExitBadPlan()},
                                       {ExitStatus::NotDoneYet, PlanCliTexts::RunExitHeld()},
                                       {ExitStatus::ReaderGone, CliTexts::ExitReaderGone()}}),
                         usage, r.plan))
        return *early;
    // Repeated --item options add up, with duplicates kept; selected() merges them. An index past
    // the end of the plan passes here, as the count is not known yet.
    for (const QString &text : parser.values(item)) {
        int n = -1;
        if (!readIndex(text, n))
            return usageError(PlanCliTexts::BadItem().arg(QStringLiteral("--item"), text), usage);
        r.items << n;
    }
    if (parser.isSet(items)) {
        // "3-7" and " 3 - 7 " both give 3 and 7, ends included; "4-4" is one item and "7-3" is
        // refused. The pattern lets through digits alone, so readIndex() can fail here just for a
        // number too large for an int.
        static const QRegularExpression range(QStringLiteral("^\\s*(\\d+)\\s*-\\s*(\\d+)\\s*$"));
        const QRegularExpressionMatch m = range.match(parser.value(items));
        if (!m.hasMatch() || !readIndex(m.captured(1), r.from) || !readIndex(m.captured(2), r.to) ||
            r.to < r.from)
            return usageError(PlanCliTexts::BadItem().arg(QStringLiteral("--items"), parser.value(items)),
                              usage);
    }
    // K counts from 0 and stays below M: with M = 4 it runs from 0 to 3, and "4/4" is refused. M =
    // 0 is refused as well, because selected() takes workers == 0 to mean that no --worker was
    // given. The size is tested first, so parts.at(1) exists when it is read.
    if (parser.isSet(worker)) {
        const QStringList parts = parser.value(worker).split(QLatin1Char('/'));
        if (parts.size() != 2 || !readIndex(parts.at(0), r.worker) || !readCount(parts.at(1), r.workers) ||
            r.worker >= r.workers)
            return usageError(PlanCliTexts::BadWorker().arg(parser.value(worker)), usage);
    }
    r.roots = parser.values(root);
    r.state = parser.value(state);
    // Without the option the default of 60 seconds stays. On failure the field has been
    // overwritten, but this Parsed is dropped for the error.
    if (parser.isSet(lease) && !readCount(parser.value(lease), r.leaseSeconds))
        return usageError(CliTexts::NotACount().arg(QStringLiteral("--lease"), parser.value(lease)), usage);
    if (parser.isSet(jobs) && !readCount(parser.value(jobs), r.jobs))
        return usageError(CliTexts::NotACount().arg(QStringLiteral("-j"), parser.value(jobs)), usage);
    r.quiet = parser.isSet(quiet);
    r.json = parser.isSet(json);
    r.encoder = parser.value(encoder);
    r.verbose = parser.isSet(verbose);
    r.logFolder = parser.value(log);
    // Kept on success too, because the run itself can still find bad usage, such as an item out of
    // range.
    p.usage = usage;
    return p;
}

// `usage` and the plan's path are written straight into `p` by readPlanLine(). An empty `state` is
// left as it is: the status command then takes the default folder for the plan.
Parsed parseStatus(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption state{QStringLiteral("state"), PlanCliTexts::StateOption(),
                                   QStringLiteral("DIR")};
    const QCommandLineOption json{QStringLiteral("json"), PlanCliTexts::StatusJsonOption()};
    parser.addOptions({state, json});
    Parsed p;
    p.action = Action::Status;
    const QString exits = exitStatuses({{ExitStatus::Success, CliTexts::ExitSuccess()},
                                        {ExitStatus::ItemsFailed, PlanCliTexts::StatusExitFailed()},
                                        {ExitStatus::BadUsage, PlanCliTexts::ExitBadPlan()},
                                        {ExitStatus::NotDoneYet, PlanCliTexts::StatusExitPending()}});
    if (std::optional<Parsed> early = readPlanLine(parser, StatusCommand, PlanCliTexts::StatusSummary(),
                                                   arguments, exits, p.usage, p.status.plan))
        return *early;
    p.status.state = parser.value(state);
    p.status.json = parser.isSet(json);
    return p;
}

} // namespace

// The three ways of choosing add up. Items are marked in a table that is then read from the start,
// which gives index order without duplicates: of 10 items, "--item 5 --item 2 --items 1-2" selects
// 1, 2, 5.
QVector<int> Run::selected(int count, QString &error) const
{
    QVector<bool> chosen(count, false);
    const bool none = items.isEmpty() && from < 0 && workers == 0;
    for (int n : items) {
        // parseRun() has refused negative numbers, so the upper end is what remains to check: with
        // 5 items, 4 is the last one. `error` gets the bare number, and the caller writes the
        // message around it.
        if (n >= count) {
            error = QString::number(n);
            return {};
        }
        chosen[n] = true;
    }
    if (from >= 0) {
        // Testing `to` is enough, since parseRun() made sure that `from` is not above it.
        if (to >= count) {
            error = QString::number(to);
            return {};
        }
        for (int n = from; n <= to; ++n)
            chosen[n] = true;
    }
    for (int n = 0; n < count; ++n) {
        // Deals the items out in turn: of 7 items, worker 1 of 3 gets 1 and 4. Workers with the
        // same M and different K share no item through this rule, and K from 0 to M - 1 together
        // cover the plan.
        if (none || (workers > 0 && n % workers == worker))
            chosen[n] = true;
    }
    QVector<int> list;
    for (int n = 0; n < count; ++n) {
        if (chosen.at(n))
            list << n;
    }
    return list;
}

bool handles(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    const QString &command = arguments.at(1);
    return command == PlanCommand || command == RunCommand || command == StatusCommand;
}

// Call it after handles() has said yes: the second argument is read without a size check, and a
// word other than plan or run is taken as status.
Parsed parse(const QStringList &arguments)
{
    const QString &command = arguments.at(1);
    if (command == PlanCommand)
        return parsePlan(arguments);
    if (command == RunCommand)
        return parseRun(arguments);
    return parseStatus(arguments);
}

} // namespace PlanOptions
