/*
 * Runs a folder watch from its command line to its exit status. run() first merges in an arguments
 * file, if one is named, by parsing the whole line again, then hands over to WatchStatus or to
 * watch(). watch() checks the folders, locks and loads the state file, and connects the signals of
 * FolderWatch to a BatchView and to JSON lines; an event loop then runs until the watch reports
 * that it is idle. The order matters: usage checks come before folders are made, the lock before
 * the state is read, and the connections before the watch starts.
 */
#include "cli/watch/WatchCommand.h"

#include "cli/BatchView.h"
#include "cli/CliInputs.h"
#include "cli/CliLanguage.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/CommandParts.h"
#include "cli/ConvertCommand.h"
#include "cli/ExitStatus.h"
#include "cli/ItemLines.h"
#include "cli/watch/WatchCliTexts.h"
#include "cli/watch/WatchStatus.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/watch/FolderWatch.h"
#include "core/jobs/watch/WatchRules.h"
#include "core/jobs/watch/WatchState.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

namespace WatchCommand
{

namespace
{

void sayError(const QString &text)
{
    CliOutput::toStandardError(text + QLatin1Char('\n'));
}

// The arguments of an arguments file: one a line, blanks at its ends dropped, blank lines and
// lines starting with "#" left out.
bool readArguments(const QString &file, QStringList &arguments)
{
    // A relative name is taken from the current folder.
    QFile in(QDir::current().absoluteFilePath(file));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    for (const QString &line : CliInputs::lines(QString::fromUtf8(in.readAll()))) {
        // Trimming comes first, so an indented "#" line is left out too. Blanks inside a line do
        // not split it: "-o out" on one line is a single argument, so an option and its separate
        // value need a line each.
        const QString argument = line.trimmed();
        if (!argument.startsWith(QLatin1Char('#')))
            arguments << argument;
    }
    return true;
}

// The folders to watch, absolute; one inside another is watched as part of the outer one.
QStringList watchedFolders(const QStringList &given, const QString &workingFolder)
{
    QStringList folders;
    for (const QString &text : given)
        folders << PathUtils::resolvedFolder(text, workingFolder);
    // Each folder is compared with the whole resolved list, so the order given does not matter:
    // /a/b, /a, /a gives just /a. The test other != folder stops two equal entries from ruling
    // each other out; the repeat is dropped by kept.contains instead.
    QStringList kept;
    for (const QString &folder : std::as_const(folders)) {
        const bool inner = std::any_of(folders.cbegin(), folders.cend(), [&](const QString &other) {
            return other != folder && WatchRules::isAtOrBelow(folder, other);
        });
        if (!inner && !kept.contains(folder))
            kept << folder;
    }
    return kept;
}

// True for the same path text or, failing that, when isSameFile matches two different spellings.
// It does not test for being inside: a folder below a watched one passes as not watched.
bool isWatched(const QString &folder, const QStringList &watched)
{
    return std::any_of(watched.cbegin(), watched.cend(),
                       [&](const QString &w) { return w == folder || isSameFile(w, folder); });
}

// A file that starts waiting (its output not yet planned), or starts to be converted.
QString jsonEvent(const QString &source, const QString &output, const QString &result)
{
    ItemLines::Report report;
    report.source = source;
    report.output = output;
    // arg applies to the last literal only, so a "%1" inside a file name stays as it is. `result`
    // is inserted without JSON escaping and must be a plain word, such as "waiting" or "running".
    return QLatin1Char('{') + ItemLines::jsonInputs(report) + QStringLiteral(",\"result\":\"%1\"}\n").arg(result);
}

// Keep is also the fallback after the switch, so a value without a case of its own leaves the
// source file alone. With no default label, compilers can warn about an enumerator that is not
// handled.
FolderWatch::Then thenOf(CliOptions::Watch::Then then)
{
    switch (then) {
    case CliOptions::Watch::Then::Delete:
        return FolderWatch::Then::Delete;
    case CliOptions::Watch::Then::Move:
        return FolderWatch::Then::Move;
    case CliOptions::Watch::Then::Keep:
        break;
    }
    return FolderWatch::Then::Keep;
}

// Returns 1 or a usage error if the watch cannot begin; otherwise it blocks in the event loop
// until the watch ends.
int watch(const CliOptions::Watch &options, const QString &usage, const AppPaths &paths)
{
    const QString workingFolder = QDir::currentPath();
    const QStringList folders = watchedFolders(options.inputs, workingFolder);
    for (const QString &folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            sayError(WatchCliTexts::FolderMissing().arg(folder));
            return 1;
        }
    }
    const QString output = PathUtils::resolvedFolder(options.outputFolder, workingFolder);
    if (isWatched(output, folders))
        return CliOutput::usageError(WatchCliTexts::OutputIsWatched().arg(output), usage);
    QString moveFolder;
    if (options.then == CliOptions::Watch::Then::Move) {
        moveFolder = PathUtils::resolvedFolder(options.moveFolder, workingFolder);
        // The move folder is checked against the output folder as well, by text and by isSameFile.
        // This happens before ensureFolder, so a rejected folder is not created.
        if (isWatched(moveFolder, folders) || moveFolder == output || isSameFile(moveFolder, output))
            return CliOutput::usageError(WatchCliTexts::MoveFolderIsWatched().arg(moveFolder), usage);
        if (!PathUtils::ensureFolder(moveFolder)) {
            sayError(WatchCliTexts::MoveFolderUnusable().arg(moveFolder));
            return 1;
        }
    }
    int status = 0;
    // An empty result means that no encoder can be used, and `status` then holds the exit status
    // to return.
    const QString encoder = CommandParts::encoderFor(options, paths.encoder, workingFolder, usage, status);
    if (encoder.isEmpty())
        return status;
    if (!CommandParts::prepareOutputFolder(options.outputFolder, workingFolder))
        return 1;

    WatchState state(WatchStatus::stateFile(paths, output, options.format, true), output, options.format);
    QString holder;
    // Locked before loading, so that a second watch with the same output folder and format stops
    // here, before it reads or writes the state.
    if (!state.lock(holder)) {
        sayError(WatchCliTexts::AlreadyWatching().arg(holder, options.format, output));
        return 1;
    }
    if (!state.load()) {
        sayError(WatchCliTexts::StateBroken().arg(state.file()));
        return 1;
    }
    // Saving straight after the pruning also shows whether the file can be written, before any
    // video is converted.
    state.prune();
    if (!state.save(false)) {
        sayError(WatchCliTexts::StateUnusable().arg(state.file()));
        return 1;
    }

    AppContext context(paths);
    context.encoder = encoder;
    QElapsedTimer clock;
    clock.start();
    const BatchView::Mode mode = CommandParts::viewMode(options.quiet);
    // The view starts without rows, since no source is known yet; rowStarted adds them one at a
    // time.
    BatchView view(mode, options.json, QStringList(), CommandParts::sinks(clock));

    FolderWatch::Options watchOptions;
    watchOptions.folders = folders;
    watchOptions.outputFolder = output;
    // The batch takes its settings from the options but an empty list of inputs, because the
    // sources come from the watch.
    watchOptions.batch = ConvertCommand::batchOf(options, {}, context, workingFolder);
    watchOptions.parallel = options.jobs;
    // Seconds become milliseconds: the default 10 gives 10000.
    watchOptions.settleMs = qint64(options.settleSeconds * 1000);
    watchOptions.then = thenOf(options.then);
    watchOptions.moveFolder = moveFolder;
    watchOptions.retryFailed = options.retryFailed;
    watchOptions.poll = options.poll;
    const CliInputs::FolderFiles files = CliInputs::folderFilesFor(options.format);
    // `files` is captured by value, so the stored function carries its own copy.
    watchOptions.takes = [files](const QString &name) { return CliInputs::folderTakes(name, files); };
    // Only a terminal shows the percentage: elsewhere each row is spared its duration probe.
    watchOptions.progressReported = mode == BatchView::Mode::Terminal;
    if (!CommandParts::keepLogs(view, options, workingFolder, watchOptions.logFolder))
        return 1;
    watchOptions.logText = options.verbose;
    // Declared after `context` and `state`, and therefore destroyed before them.
    FolderWatch watch(context, watchOptions, state);

    const auto results = [&](const QString &line) {
        if (options.json)
            CliOutput::toStandardOutput(line);
    };
    // An entry lives from rowStarted to rowFinished, so the map does not grow with the number of
    // files a long watch converts.
    QHash<int, int> rows; // the view's row of each of the watch's items
    // The context object of the connections below. It is destroyed before `rows`, `view` and
    // `watch`, which cuts the connections while what the lambdas capture by reference still
    // exists.
    QObject receiver;
    QObject::connect(&watch, &FolderWatch::waiting, &receiver, [&](const QString &source) {
        view.notice(WatchCliTexts::Waiting().arg(ItemLines::itemName(source)));
        results(jsonEvent(source, {}, QStringLiteral("waiting")));
    });
    QObject::connect(&watch, &FolderWatch::rowStarted, &receiver,
                     [&](int item, const QString &source, const QString &itemOutput) {
                         // The row has to be in `rows` before view.started looks it up. The
                         // planned output goes only into the JSON line, not into the view's
                         // report.
                         ItemLines::Report report;
                         report.source = source;
                         rows.insert(item, view.add(report));
                         results(jsonEvent(source, itemOutput, QStringLiteral("running")));
                         view.started(rows.value(item));
                     });
    QObject::connect(&watch, &FolderWatch::rowProgress, &receiver,
                     [&](int item, int bar) { view.progress(rows.value(item), bar); });
    // take() returns the view's row and removes the entry in one step.
    QObject::connect(&watch, &FolderWatch::rowFinished, &receiver,
                     [&](int item, const RowOutcome &outcome, bool) { view.finished(rows.take(item), outcome); });
    QObject::connect(&watch, &FolderWatch::folderPolled, &receiver, [&](const QString &folder) {
        view.notice(WatchCliTexts::Polled().arg(folder).arg(watch.pollMs() / 1000));
    });
    QObject::connect(&watch, &FolderWatch::folderGone, &receiver,
                     [&](const QString &folder) { view.notice(WatchCliTexts::FolderGone().arg(folder)); });
    QObject::connect(&watch, &FolderWatch::folderBack, &receiver,
                     [&](const QString &folder) { view.notice(WatchCliTexts::FolderBack().arg(folder)); });
    QObject::connect(&watch, &FolderWatch::stateUnwritable, &receiver,
                     [&](const QString &file) { sayError(WatchCliTexts::StateUnwritable().arg(file)); });

    QEventLoop loop;
    // Queued because quit() has no effect on a loop that is not running yet: if idle is emitted
    // during start(), the call waits and ends exec() once it begins.
    QObject::connect(&watch, &FolderWatch::idle, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    CommandParts::StopRequests stops(
        [&] {
            // The gentle stop: nothing new starts, running conversions finish, and the idle signal
            // then ends the loop.
            watch.stopStarting();
            view.notice(CliTexts::Stopping());
        },
        [&] {
            // The hard stop: the children are shut down rather than waited for. stopStarting is
            // called here too, because this stop can arrive without the gentle one before it.
            view.ending();
            view.notice(CliTexts::Ending());
            context.children.shutdown();
            watch.stopStarting();
        });
    // As a batch does: a reader that went away ends the watch, and the running lines follow the
    // terminal's width.
    bool readerGone = false;
    QTimer glance;
    CommandParts::glanceAtOutput(glance, 500, view, stops, readerGone);

    // Connected before start() so that the signal is not missed if it is emitted from within that
    // call.
    QObject::connect(&watch, &FolderWatch::watching, &receiver, [&] {
        view.notice(WatchCliTexts::Watching().arg(folders.join(CliTexts::ListSeparator()), output));
    });
    QString missing;
    // The folders were checked above, but one can disappear in between, so start() may still name
    // a missing one.
    if (!watch.start(missing)) {
        sayError(WatchCliTexts::FolderMissing().arg(missing));
        return 1;
    }
    loop.exec();
    glance.stop();
    // Delivers events still queued for `receiver` when the loop ended, so that late results reach
    // the view before it closes.
    QCoreApplication::sendPostedEvents(&receiver);
    // What is left waiting is found again by the next start; what was done stays recorded.
    state.setLive({});
    // A failure here is reported but leaves the exit status unchanged.
    if (!state.save(false))
        sayError(WatchCliTexts::StateUnusable().arg(state.file()));
    view.close();
    return readerGone || CliOutput::readerGone() ? ExitStatus::ReaderGone : ExitStatus::Success;
}

} // namespace

int run(const CliOptions::Parsed &parsed, const QStringList &arguments, const AppPaths &paths)
{
    // A copy, because an arguments file replaces the parsed line as a whole.
    CliOptions::Parsed line = parsed;
    if (!parsed.watch.argumentsFile.isEmpty()) {
        QStringList fromFile;
        if (!readArguments(parsed.watch.argumentsFile, fromFile))
            return CliOutput::usageError(WatchCliTexts::ArgumentsUnreadable().arg(parsed.watch.argumentsFile),
                                         parsed.usage);
        // The file's own "--arguments FILE" is left out with the rest of the line's options read again.
        QStringList own = arguments;
        // Starts at 2 to pass over the program name and the command word. For example, korimbo-cli
        // watch --arguments a.txt -o out becomes korimbo-cli watch -o out. Only the first
        // occurrence is removed.
        for (int k = 2; k < own.size(); ++k) {
            if (own.at(k) == QLatin1String("--arguments") && k + 1 < own.size()) {
                own.remove(k, 2);
                break;
            }
            // The joined form holds option and value in one entry, so one entry is removed rather
            // than two.
            if (own.at(k).startsWith(QLatin1String("--arguments="))) {
                own.remove(k);
                break;
            }
        }
        line = CliOptions::parseWatch(own, fromFile);
        // The file can change what the line asks for, so the action is examined again: help is
        // printed with status 0, and any action other than Watch is a usage error whose message is
        // in line.text.
        if (line.action == CliOptions::Action::Help) {
            CliOutput::toStandardOutput(line.text);
            return 0;
        }
        if (line.action != CliOptions::Action::Watch)
            return CliOutput::usageError(line.text, line.usage);
    }
    // Tested after the merge, so --status, -o and -f also count when they come from the arguments
    // file.
    if (line.watch.status)
        return WatchStatus::run(line.watch, paths);
    return watch(line.watch, line.usage, paths);
}

} // namespace WatchCommand
