/*
 * Runs the chosen items of a plan file. run() reads the plan, settles which items are meant,
 * checks them, adds the roots given on the line, and prepares the state folder and the encoder; a
 * failure at one of these steps returns before a job is built. It then creates the row guard and
 * passes it to the function for the plan's kind of job, which turns the items into a batch and a
 * view. runGuarded() joins job, guard, logs and view and starts the batch. The callbacks hold
 * local objects by reference, so those objects must stay alive until the batch is over.
 */
#include "cli/plan/RunCommand.h"

#include "cli/BatchView.h"
#include "cli/CliLanguage.h"
#include "cli/CliOutput.h"
#include "cli/CommandParts.h"
#include "cli/ExitStatus.h"
#include "cli/MergeCommand.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/LeftoverJournal.h"
#include "core/jobs/clip/ClipJob.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/plan/BatchPlan.h"
#include "core/jobs/plan/ClipItems.h"
#include "core/jobs/plan/ConversionItems.h"
#include "core/jobs/plan/MergeItems.h"
#include "core/jobs/plan/PlanCheck.h"
#include "core/jobs/plan/PlanRowGuard.h"
#include "core/jobs/plan/PlanTexts.h"
#include "core/platform/AppVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace RunCommand
{

namespace
{

int failWith(const QString &text)
{
    CliOutput::toStandardError(text + QLatin1Char('\n'));
    return 1;
}

// What the two jobs share around their own batch: the guard on every row, the stop after too
// many failures in a row, and the view.
int runGuarded(BatchJob &job, PlanRowGuard &guard, BatchView &view, AppContext &context,
               const PlanOptions::Run &options)
{
    guard.setInterrupted(context.shutdownTest());
    // Each temporary file an item makes is noted with its claim as well as in this process's journal.
    context.journal.setFileListener([&guard](const QString &path) { guard.noteTemporary(path); });
    // The number in the message comes from a default Options. That matches the guard's own limit
    // as long as run() changes just the lease and the deletion of sources.
    guard.setGiveUp([&job] {
        job.requestStop();
        CliOutput::toStandardError(
            CliLanguage::coreText(PlanTexts::WorkerGivingUp).arg(PlanRowGuard::Options().failuresInARow) +
            QLatin1Char('\n'));
    });
    job.setRowGuard(&guard);
    job.setParallel(options.jobs);
    // When the logs cannot be kept, no row is started: the view is closed and its status returned.
    if (!CommandParts::keepLogs(job, view, options, QDir::currentPath()))
        return view.close();
    return CommandParts::runBatch(job, view, context);
}

int runConversion(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots,
                  PlanRowGuard &guard, AppContext &context, const PlanOptions::Run &options)
{
    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    // Must stay in scope until the batch ends, because the command callback below reads it by
    // reference.
    const ConversionItems::Run work = ConversionItems::runOf(plan, items, roots);
    BatchView view(mode, options.json, work.batch.rows, CommandParts::sinks(clock));
    auto live = std::make_shared<ConversionSettings>();
    live->setValues(work.values);
    ConversionJob job(context, work.batch, live);
    // Progress is asked for just when the view draws on a terminal; the other modes do without it.
    job.setProgressReported(mode == BatchView::Mode::Terminal);
    guard.setCommands([&work](int row) { return ConversionItems::commandsOf(work, row); });
    return runGuarded(job, guard, view, context, options);
}

int runMerge(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots, PlanRowGuard &guard,
             AppContext &context, const PlanOptions::Run &options)
{
    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    const MergeItems::Run work = MergeItems::runOf(plan, items, roots);
    QVector<ItemLines::Report> reports;
    QStringList names;
    // Both lists are read at the same row, so firstParts and secondParts must have the same
    // length. The view gets one report and one name per row, in row order.
    for (int row = 0; row < work.firstParts.size(); ++row) {
        ItemLines::Report report;
        report.first = work.firstParts.at(row);
        report.second = work.secondParts.at(row);
        names << MergeCommand::partName(report.first) + QStringLiteral(" + ") +
                     MergeCommand::partName(report.second);
        reports << report;
    }
    BatchView view(mode, options.json, reports, names, CommandParts::sinks(clock));
    // The pointer is tested once and not used again, but it owns the folder: QTemporaryDir deletes
    // its folder when destroyed, by default, so it has to live until runGuarded() returns.
    const std::unique_ptr<QTemporaryDir> folder = CommandParts::ownWorkFolder(context);
    if (!folder)
        return view.close();
    auto settings = std::make_shared<MergeSettings>();
    settings->setValues(work.values);
    MergeJob job(context, work.batch, settings);
    job.setProgressReported(mode == BatchView::Mode::Terminal);
    return runGuarded(job, guard, view, context, options);
}

int runClip(const BatchPlan &plan, const QVector<int> &items, const PlanRoots &roots, PlanRowGuard &guard,
            AppContext &context, const PlanOptions::Run &options)
{
    // Building a clip batch can fail. This is settled before the view exists, so the reason is the
    // whole output.
    QString problem;
    const ClipBatch batch = ClipItems::runOf(plan, items, roots, problem);
    if (!problem.isEmpty())
        return failWith(problem);
    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    BatchView view(mode, options.json, batch.rows, CommandParts::sinks(clock));
    const std::unique_ptr<QTemporaryDir> folder = CommandParts::ownWorkFolder(context);
    if (!folder)
        return view.close();
    ClipJob job(context, batch);
    job.setProgressReported(mode == BatchView::Mode::Terminal);
    // The commands come from the job itself, so it has to be built before this callback is set. A
    // row without a command gives an empty array.
    guard.setCommands([&job](int row) {
        const QStringList command = job.commandOf(row);
        return command.isEmpty() ? QJsonArray() : QJsonArray{QJsonArray::fromStringList(command)};
    });
    return runGuarded(job, guard, view, context, options);
}

} // namespace

int run(const PlanOptions::Run &options, const QString &usage, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    // Made absolute once, as the path also serves the messages, the check and the default state
    // folder.
    const QString planPath = QFileInfo(QDir(workingFolder), options.plan).absoluteFilePath();
    QFile file(planPath);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(CliLanguage::coreText(PlanTexts::PlanUnreadable.arg(planPath)));
    // The bytes are kept because the plan may have to be parsed a second time below.
    const QByteArray bytes = file.readAll();
    // Only the items this run works on are read (a process per item of a large plan would
    // otherwise read the whole plan each time).
    QVector<int> items;
    QVector<bool> chosen;
    QString error;
    // Settles the selection on the first call, when the number of items becomes known. Later calls
    // do nothing: `chosen` then has at least one slot, even for a count of 0.
    const auto selected = [&](int count) {
        if (chosen.isEmpty()) {
            items = options.selected(count, error);
            // The extra slot stays false and answers for an index at or past the count: with 3
            // items, 3 and above read chosen[3], through the qMin() in the filter below.
            chosen.fill(false, count + 1);
            for (int index : std::as_const(items))
                chosen[index] = true;
        }
    };
    BatchPlan plan;
    if (!BatchPlan::parse(bytes, planPath, plan, error, [&](int index, int count) {
            selected(count);
            return chosen.at(qMin(index, count));
        }))
        return failWith(CliLanguage::coreText(error));
    // Another version may plan names or commands differently: its items would not be the batch
    // that was planned.
    if (plan.version != AppVersion::text())
        return failWith(CliLanguage::coreText(PlanTexts::PlanVersion).arg(plan.version, AppVersion::text()));
    // Without effect when the filter has already run; needed when parse() had no item to ask
    // about.
    selected(int(plan.items.size()));
    // An index out of range empties the list and leaves its number in `error`, which goes into
    // this message.
    if (items.isEmpty())
        return CliOutput::usageError(CliLanguage::coreText(PlanTexts::NoSuchItem, int(plan.items.size()))
                                         .arg(error)
                                         .arg(plan.items.size()),
                                     usage);
    // Checked before anything is written: the plan is a file others can write.
    const QString problem = PlanCheck::problem(plan, planPath, items);
    if (!problem.isEmpty()) {
        CliOutput::toStandardError(CliLanguage::coreText(problem) + QLatin1Char('\n'));
        return ExitStatus::BadUsage;
    }
    // A source goes only once every item reading it is done with it: those items are read too.
    for (int index : std::as_const(items)) {
        // One such item is enough: the second parse has no filter, so it fills in the items
        // skipped before, and the loop can end.
        if (plan.items.at(index).options.contains(QStringLiteral("deletable_sources"))) {
            BatchPlan::parse(bytes, planPath, plan, error);
            break;
        }
    }
    // A copy, so the roots given on this command line are added without changing those in `plan`.
    PlanRoots roots = plan.roots;
    if (!roots.add(options.roots, error))
        return CliOutput::usageError(CliLanguage::coreText(error), usage);
    const PlanState state(options.state.isEmpty() ? PlanState::defaultFolder(planPath)
                                                  : QDir(workingFolder).absoluteFilePath(options.state));
    if (!state.prepare())
        return failWith(CliLanguage::coreText(PlanTexts::StateUnusable).arg(state.folder()));

    // What a killed run of this machine left behind, and only that.
    LeftoverJournal::cleanLeftovers(paths.journalFolder);
    AppContext context(paths);
    int status = 0;
    // An empty path means that there is no encoder to run with; `status` then holds the exit
    // status to return.
    context.encoder = CommandParts::encoderFor(options, context.paths.encoder, workingFolder, usage, status);
    if (context.encoder.isEmpty())
        return status;

    PlanRowGuard::Options guarding;
    guarding.leaseSeconds = options.leaseSeconds;
    guarding.deleteSources = true; // the plan names the sources that may go
    PlanRowGuard guard(plan, roots, state, items, guarding);
    if (plan.job == ClipItems::Job)
        return runClip(plan, items, roots, guard, context, options);
    // A job name that is neither clip nor merge is run as a conversion.
    return plan.job == MergeItems::Job ? runMerge(plan, items, roots, guard, context, options)
                                       : runConversion(plan, items, roots, guard, context, options);
}

} // namespace RunCommand
