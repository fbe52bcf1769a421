/*
 * Runs one conversion row for each settled file that has no verdict yet and records how it ended.
 * A path goes from the arrivals to take(), waits in m_queue until startRows() finds a free place,
 * and gets its own job and thread in startRow(). The thread posts its outcome back to rowDone(),
 * which records it or sends a changed source back to settle, then fills the free place. The queue,
 * the sets and the state are used on the watch's thread alone; a row's thread works on its Row and
 * copied values.
 */
#include "core/jobs/watch/FolderWatch.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/batch/AfterRow.h"
#include "core/jobs/batch/ExistingOutput.h"
#include "core/jobs/batch/ItemLog.h"
#include "core/jobs/batch/RowGuard.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/convert/ConversionSettings.h"
#include "core/jobs/watch/ArrivingFiles.h"
#include "core/jobs/watch/SourceMove.h"
#include "core/jobs/watch/WatchJobTexts.h"
#include "core/jobs/watch/WatchRules.h"
#include "core/jobs/watch/WatchState.h"
#include "core/platform/PathUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>

// Lets a row's output take its final name only while the source is still the version that was
// taken; a source changed meanwhile is a try that does not count.
class FolderWatch::Guard : public RowGuard
{
public:
    Guard(QString source, FileVersion version) : m_source(std::move(source)), m_version(version) {}

    std::optional<RowOutcome> before(int) override { return std::nullopt; }
    bool mayCommit(int) override
    {
        // A source that is gone counts as changed too, since a version that does not exist equals
        // none, not even itself.
        if (FileVersion::of(m_source) == m_version)
            return true;
        m_changed = true;
        return false;
    }
    RowOutcome after(int, RowOutcome outcome) override
    {
        if (m_changed) {
            outcome.success = false;
            outcome.reason = WatchJobTexts::ReasonSourceChanged;
        }
        return outcome;
    }
    bool changed() const { return m_changed; }

private:
    const QString m_source;
    const FileVersion m_version;
    std::atomic_bool m_changed{false};
};

// One running conversion, owned through m_running until rowDone() or the destructor deletes it.
// The order of the last three members matters: they are destroyed from the bottom up, so the
// thread goes before the job it runs, and the job before the guard it was given as a bare pointer.
struct FolderWatch::Row {
    int item = -1;
    QString source;
    FileVersion version;
    QString output;
    QString afterwards; // what became of the source; written by the row's thread
    std::unique_ptr<Guard> guard;
    std::unique_ptr<ConversionJob> job;
    std::unique_ptr<QThread> thread;
};

namespace
{

ArrivingFiles::Options arrivalsOf(const FolderWatch::Options &options)
{
    ArrivingFiles::Options arrivals;
    arrivals.folders = options.folders;
    // What the watch writes into a watched folder is never a source.
    for (const QString &written : {options.outputFolder, options.moveFolder}) {
        if (!written.isEmpty())
            arrivals.leftOut << WatchRules::folderPath(written);
    }
    arrivals.settleMs = options.settleMs;
    arrivals.poll = options.poll;
    arrivals.takes = options.takes;
    return arrivals;
}

} // namespace

FolderWatch::FolderWatch(AppContext &context, Options options, WatchState &state, QObject *parent)
    : QObject(parent), m_context(context), m_options(std::move(options)), m_state(state),
      m_live(std::make_shared<ConversionSettings>())
{
    ArrivingFiles::Options arrivals = arrivalsOf(m_options);
    arrivals.dealtWith = [this](const QString &path, const FileVersion &version) {
        // A running source is still followed, so that a change to it reaches take() and is noted
        // for later. A record under another name does not count as dealt with either: take() must
        // see the renamed file to move its record over.
        if (m_runningSources.contains(path))
            return false;
        const WatchRecord *record = m_state.recordOf(path, version);
        return record && record->source == path &&
               !(record->verdict == WatchRecord::Verdict::Failed && m_retry.contains(path));
    };
    m_arrivals = std::make_unique<ArrivingFiles>(std::move(arrivals));
    m_live->setValues({false, m_options.outputFolder, m_options.then != Then::Keep});
    m_names.setAvoidExisting(m_options.batch.existing == ExistingOutput::Number);
    m_publishTimer.setSingleShot(true);
    m_publishTimer.setInterval(250);
    connect(&m_publishTimer, &QTimer::timeout, this, &FolderWatch::publish);
    ArrivingFiles *arriving = m_arrivals.get();
    connect(arriving, &ArrivingFiles::watching, this, &FolderWatch::watching);
    connect(arriving, &ArrivingFiles::waiting, this, [this](const QString &path) {
        emit waiting(path);
        publishSoon();
    });
    connect(arriving, &ArrivingFiles::settled, this, &FolderWatch::take);
    connect(arriving, &ArrivingFiles::gone, this, [this](const QString &path) {
        m_queue.removeIf([&](const Queued &q) { return WatchRules::isAtOrBelow(q.source, path); });
        publishSoon();
    });
    connect(arriving, &ArrivingFiles::folderPolled, this, &FolderWatch::folderPolled);
    connect(arriving, &ArrivingFiles::folderGone, this, &FolderWatch::folderGone);
    connect(arriving, &ArrivingFiles::folderBack, this, &FolderWatch::folderBack);
}

FolderWatch::~FolderWatch()
{
    // The thread uses the row and its job, so it must be over before they are deleted. A rowDone()
    // still queued is dropped with this object, which leaves that row unrecorded.
    for (Row *row : std::as_const(m_running)) {
        row->thread->wait();
        delete row;
    }
}

qint64 FolderWatch::pollMs() const
{
    return m_arrivals->pollMs();
}

bool FolderWatch::start(QString &missing)
{
    // Must come before the arrivals start, because their first scan asks dealtWith, which reads
    // m_retry. Claiming the recorded outputs also tells the name planner which names are already
    // given out.
    for (const WatchRecord &record : m_state.records()) {
        if (!record.output.isEmpty()) {
            m_names.claim(record.output);
            m_outputs.insert(record.source, record.output);
        }
        if (m_options.retryFailed && record.verdict == WatchRecord::Verdict::Failed)
            m_retry.insert(record.source);
    }
    if (!m_arrivals->start(missing))
        return false;
    publish();
    return true;
}

void FolderWatch::stopStarting()
{
    m_stopping = true;
    // Sent from the event loop, after the caller has returned. With rows still running, rowDone()
    // sends it after the last one.
    if (m_running.isEmpty())
        QTimer::singleShot(0, this, &FolderWatch::idle);
}

void FolderWatch::take(const QString &source)
{
    if (m_runningSources.contains(source)) {
        // Judged again once its row is over.
        m_changedWhileRunning.insert(source);
        return;
    }
    const FileVersion version = FileVersion::of(source);
    if (!version.exists())
        return;
    if (const WatchRecord *record = m_state.recordOf(source, version)) {
        if (record->source != source) {
            // The same file under a new name: what was made of it stands.
            const QString old = record->source;
            // The record and the claimed output both go over to the new name, so outputFor() finds
            // them when the renamed file gets a later version.
            m_state.move(old, source);
            if (m_outputs.contains(old))
                m_outputs.insert(source, m_outputs.take(old));
            m_state.saveSoon();
            return;
        }
        // A version that failed earlier is let through once: startRow() takes the source out of
        // m_retry, so after a second failure the same version is turned away here.
        if (!(record->verdict == WatchRecord::Verdict::Failed && m_retry.contains(source)))
            return;
    }
    // A source already in line keeps its place and takes on the newer version; with the old one
    // startRows() would find it outdated.
    for (Queued &queued : m_queue) {
        if (queued.source == source) {
            queued.version = version;
            return;
        }
    }
    m_queue.append({source, version});
    startRows();
}

void FolderWatch::startRows()
{
    while (!m_stopping && m_running.size() < m_options.parallel && !m_queue.isEmpty() &&
           !m_context.isShuttingDown()) {
        const Queued item = m_queue.takeFirst();
        const FileVersion now = FileVersion::of(item.source);
        // The file may have changed or gone while it stood in line. A changed one goes back to
        // settle, a missing one is dropped, and neither uses up a place.
        if (now != item.version) {
            if (now.exists())
                m_arrivals->recheck(item.source);
            continue;
        }
        startRow(item);
    }
    publishSoon();
}

QString FolderWatch::outputFor(const QString &source, const QString &wanted, bool &own)
{
    // The recorded output is the watch's own only while the file on disk still has the version
    // noted by rowDone(). If it was edited since, `own` is false and startRow() keeps the batch's
    // rule for existing files.
    const WatchRecord *record = m_state.record(source);
    own = record && record->verdict == WatchRecord::Verdict::Done && !record->output.isEmpty() &&
          FileVersion::of(record->output) == record->outputVersion;
    if (own)
        return record->output;
    const QString known = m_outputs.value(source);
    // An earlier name is used again unless files are numbered and that name exists. If out.mkv was
    // edited since, Number claims a name anew, while the other modes return out.mkv and leave the
    // decision to their own rule.
    if (!known.isEmpty() && (m_options.batch.existing != ExistingOutput::Number || !QFileInfo::exists(known)))
        return known;
    m_names.addSource(source);
    const QString claimed = m_names.claim(wanted);
    m_outputs.insert(source, claimed);
    return claimed;
}

void FolderWatch::startRow(const Queued &item)
{
    const ConversionBatch &base = m_options.batch;
    const ConversionPlan::RowPlan planned =
        ConversionPlan::planRow(item.source, base.targetExtension, {false, m_options.outputFolder},
                                base.globalOptions, base.streamHost, base.relativeBase);
    bool own = false;
    auto *row = new Row;
    row->item = m_nextItem++;
    row->source = item.source;
    row->version = item.version;
    row->output = outputFor(item.source, planned.wantedOutput, own);

    ConversionBatch batch = base;
    batch.rows = QStringList{item.source};
    batch.outputs = QStringList{row->output};
    // The watch's own output of an earlier version is replaced after this one's verified success.
    if (own)
        batch.existing = ExistingOutput::Replace;
    // The file the row may replace is the one there now, as for a batch planned now.
    batch.replaceable = {ExistingFile::replaceable(batch.existing, row->output)};
    // Whether the source goes is the batch's rule (AfterRow); where it goes is the watch's.
    if (m_options.then == Then::Move) {
        // Worked out here so that the action, which runs on the row's thread, does not reach into
        // the watch. It can hold the bare `row` because the row is deleted only after that thread
        // has ended.
        const QString target = moveTargetOf(item.source);
        LeftoverJournal *journal = &m_context.journal;
        batch.sourceAction = [row, target, journal](const QString &source) {
            const QString moved = SourceMove::into(source, target, journal);
            row->afterwards = moved.isEmpty() ? WatchJobTexts::SourceNotMoved.arg(PathUtils::folderOf(target))
                                              : WatchJobTexts::SourceMoved.arg(moved);
            return !moved.isEmpty();
        };
    } else if (m_options.then == Then::Delete) {
        batch.sourceAction = [row](const QString &source) {
            const bool removed = AfterRow::removeSource(source);
            row->afterwards = removed ? WatchJobTexts::SourceDeleted : QString();
            return removed;
        };
    }
    row->guard = std::make_unique<Guard>(item.source, item.version);
    row->job = std::make_unique<ConversionJob>(m_context, batch, m_live);
    row->job->setProgressReported(m_options.progressReported);
    row->job->setRowGuard(row->guard.get());
    const int id = row->item;
    connect(row->job.get(), &BatchJob::rowProgress, this,
            [this, id](int, int bar, const QString &) { emit rowProgress(id, bar); });
    // The text is gathered when either the file or the outcome needs it. The thread writes the
    // file first and clears the text afterwards, since the file is made from it.
    const bool logged = !m_options.logFolder.isEmpty() || m_options.logText;
    row->job->setItemLogs({}, logged);
    row->thread.reset(QThread::create([this, row, id] {
        RowOutcome outcome = row->job->runSingle(0);
        if (!m_options.logFolder.isEmpty())
            outcome.logFile = ItemLog::write(m_options.logFolder, id, outcome.item, outcome.log);
        if (!m_options.logText)
            outcome.log.clear();
        // Hands a copy of the outcome to the watch's own thread, so rowDone() can change the queue
        // and the sets without a lock.
        QMetaObject::invokeMethod(this, [this, id, outcome] { rowDone(id, outcome); }, Qt::QueuedConnection);
    }));
    row->thread->setObjectName(QStringLiteral("watch row"));
    m_running.insert(id, row);
    m_runningSources.insert(item.source);
    m_retry.remove(item.source);
    emit rowStarted(id, item.source, row->output);
    row->thread->start();
}

void FolderWatch::rowDone(int item, RowOutcome outcome)
{
    Row *row = m_running.take(item);
    if (!row)
        return;
    // The thread posts this call as its last act and may still be finishing, and it must be over
    // before the row is deleted.
    row->thread->wait();
    // Taken out before any recheck(), which asks dealtWith at once and would otherwise be told
    // that the source is still running.
    m_runningSources.remove(row->source);
    // Compared with the row's version only after a failure, because a success may itself have
    // moved or deleted the source.
    const FileVersion now = FileVersion::of(row->source);
    // A failure of a source that changed says nothing of its new version.
    const bool changed = row->guard->changed() || (!outcome.success && now != row->version);
    bool counted = false;
    if (changed) {
        outcome.success = false;
        outcome.reason = WatchJobTexts::ReasonSourceChanged;
        if (now.exists())
            m_arrivals->recheck(row->source);
    } else if (!outcome.success && m_context.isShuttingDown()) {
        // Ended with the program: the next start takes it again.
    } else {
        WatchRecord record;
        record.source = row->source;
        record.version = row->version;
        record.verdict = outcome.skipped   ? WatchRecord::Verdict::Skipped
                         : outcome.success ? WatchRecord::Verdict::Done
                                           : WatchRecord::Verdict::Failed;
        record.status = outcome.status;
        record.reason = outcome.reason;
        record.output = outcome.output;
        record.atMs = QDateTime::currentMSecsSinceEpoch();
        if (record.verdict == WatchRecord::Verdict::Done) {
            // outputFor() later compares the file on disk with this to tell whether the output is
            // still the watch's own.
            record.outputVersion = FileVersion::of(outcome.output);
            record.afterwards = row->afterwards;
        }
        m_state.put(record);
        m_state.saveSoon();
        counted = true;
    }
    // remove() stands first so that the mark is cleared in every case. A record put above lets the
    // recheck drop the source if it still has the recorded version, and follow it if it does not.
    if (m_changedWhileRunning.remove(row->source) && !changed && now.exists())
        m_arrivals->recheck(row->source);
    emit rowFinished(item, outcome, counted);
    delete row;
    if (m_state.writeFailed())
        emit stateUnwritable(m_state.file());
    // The finished row has left m_running, so its place can be filled. When stopping, this starts
    // nothing and the last row to end sends idle().
    startRows();
    if (m_stopping && m_running.isEmpty())
        emit idle();
    publishSoon();
}

QString FolderWatch::moveTargetOf(const QString &source)
{
    // Its place below the watched folder is kept below the folder it goes to.
    QString root;
    for (const QString &folder : m_options.folders) {
        if (WatchRules::isAtOrBelow(source, folder) && folder.size() > root.size())
            root = folder;
    }
    // With /in watched and /done as the move folder, /in/a/x.mov goes to /done/a/x.mov. A source
    // below none of the folders keeps just its file name.
    const QString relative = root.isEmpty() ? PathUtils::fileNameOf(source) : QDir(root).relativeFilePath(source);
    return QDir::toNativeSeparators(QDir(m_options.moveFolder).filePath(relative));
}

void FolderWatch::publishSoon()
{
    // A running timer is not restarted, so steady changes can't keep putting the write off: those
    // within 250 ms of the first are published together.
    if (!m_publishTimer.isActive())
        m_publishTimer.start();
}

void FolderWatch::publish()
{
    WatchLive live;
    live.waiting = m_arrivals->waitingFiles();
    for (const Queued &queued : std::as_const(m_queue))
        live.queued << queued.source;
    QList<Row *> rows = m_running.values();
    // The hash has no set order; sorting by item lists the rows in the order they were started.
    std::sort(rows.begin(), rows.end(), [](const Row *a, const Row *b) { return a->item < b->item; });
    for (const Row *row : std::as_const(rows))
        live.running.append({row->source, row->output});
    m_state.setLive(live);
    m_state.saveSoon();
}
