/*
 * Carries one batch at a time from the button's click to its outcome. click() lets StartButtonRule
 * decide, start() takes a job from the derived class, wires its signals and runs it on m_thread,
 * and the row slots write what comes back into the list. finish() then ends the thread, drops the
 * job and returns the button to Idle. m_job is set from start() until finish() or shutdown(), and
 * both test it first, so whichever comes second does nothing.
 */
#include "gui/widgets/BatchController.h"

#include "core/jobs/batch/BatchJob.h"
#include "core/jobs/batch/ItemLog.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/lists/MediaListModel.h"
#include "gui/lists/MediaListPanel.h"

#include <QDir>
#include <QPushButton>
#include <utility>

BatchController::BatchController(const Binding &binding, const QString &threadName, MessageBox message,
                                 QObject *parent)
    : QObject(parent), m_binding(binding), m_message(std::move(message))
{
    m_thread.setObjectName(threadName);
    // Sets the caption only. setState() would ask enabledWhenIdle(), and a virtual call from this
    // constructor cannot reach the derived class; refreshButton() is there for a derived class to
    // settle the rest.
    m_binding.startButton->setText(StartButtonRule::caption(m_state, m_binding.captions));
    connect(m_binding.startButton, &QPushButton::clicked, this, &BatchController::click);
}

BatchController::~BatchController()
{
    shutdown();
}

QString BatchController::endMessage(const BatchOutcome &outcome) const
{
    return outcome.failureText();
}

QString BatchController::reasonTip(const QString &reason, const QString &detail)
{
    if (reason.isEmpty())
        return {};
    return detail.isEmpty() ? reason : reason + QLatin1Char('\n') + detail;
}

void BatchController::tell(const QString &text) const
{
    if (m_message)
        m_message(m_binding.startButton->window(), m_binding.messageTitle, text);
}

void BatchController::click()
{
    using StartButtonRule::Action;
    switch (StartButtonRule::onClick(m_state, canStart() ? 1 : 0, m_otherJobRunning)) {
    case Action::Start:
        start();
        break;
    case Action::Stop:
        // The state changes before the request, because finish() later reads Stopping to tell a
        // batch the user stopped from one that ran out.
        setState(StartButtonRule::State::Stopping);
        m_job->requestStop();
        break;
    case Action::None:
        break;
    }
}

void BatchController::setOtherJobRunning(bool running)
{
    m_otherJobRunning = running;
    otherJobChanged(running);
    // The state stays the same; this only works out the button again, whose idle case depends on
    // the flag set above.
    setState(m_state);
}

void BatchController::start()
{
    // A refusal returns before anything has changed: the lists stay unlocked, the old statuses
    // stay, and a pending resume still waits for the next start.
    std::unique_ptr<BatchJob> job = makeJob();
    if (!job)
        return;
    m_job = std::move(job);
    m_job->setParallel(m_parallel);
    // Asked of the job after setParallel(), as it may allow fewer: with 4 requested but one worker
    // granted, this is false and the row progress stays unconnected.
    m_rowsAtOnce = m_job->workers() > 1;
    m_statuses.clear();
    m_job->setResumedRows(clearEarlierStatuses());
    m_batchChoices = choices();
    m_batchLogFolder =
        m_logsFolder.isEmpty() ? QString() : ItemLog::batchFolder(m_logsFolder, m_thread.objectName());
    m_job->setItemLogs(m_batchLogFolder, false);

    m_job->moveToThread(&m_thread);
    // The job now lives in m_thread, so run() executes there, while the slots of this object are
    // queued back to the window thread.
    connect(&m_thread, &QThread::started, m_job.get(), &BatchJob::run);
    connect(m_job.get(), &BatchJob::rowStatus, this, &BatchController::showStatus);
    if (m_rowsAtOnce)
        connect(m_job.get(), &BatchJob::rowProgress, this,
                [this](int row, int, const QString &label) { showRowProgress(row, label); });
    connect(m_job.get(), &BatchJob::rowFinished, this, &BatchController::rowFinished);
    connect(m_job.get(), &BatchJob::batchProgress, this, &BatchController::batchProgress);
    connect(m_job.get(), &BatchJob::itemProgress, this, &BatchController::itemProgress);
    connect(m_job.get(), &BatchJob::timeLeft, this, &BatchController::timeLeft);
    connect(m_job.get(), &BatchJob::finished, this, &BatchController::finish);

    setLocked(true);
    setState(StartButtonRule::State::Running);
    emit jobStarted(m_job->rowCount());
    // Started last, so the lists are locked and jobStarted has gone out before the job can report
    // anything.
    m_thread.start();
}

void BatchController::restoreKeptChoices(const Choices &kept)
{
    showChoices(kept);
    m_batchChoices = kept;
}

QHash<int, FinishedRow> BatchController::clearEarlierStatuses()
{
    // Reads the flag and clears it in one step: a resume holds for a single batch.
    const bool resume = std::exchange(m_resume, false);
    MediaListPanel *list = m_binding.rowList;
    if (!list)
        return {};
    MediaListModel *model = list->model();
    QHash<int, FinishedRow> earlier;
    for (int row = 0; row < model->count(); ++row) {
        // If rows 0 and 2 of four are done, a resumed batch gets those two in the hash with their
        // cells untouched, and the cells of rows 1 and 3 are emptied. Without a resume all four
        // are emptied.
        if (resume && model->isDone(row))
            earlier.insert(row, model->finishedRow(row));
        else
            model->setText(row, m_binding.statusColumn, QString());
    }
    if (!resume)
        model->clearDone();
    return earlier;
}

void BatchController::finish(const BatchOutcome &outcome)
{
    if (!m_job)
        return; // already ended by shutdown()
    // The thread must have ended before the job is deleted, since the job belongs to it and is
    // destroyed here from the window thread.
    m_thread.quit();
    m_thread.wait();
    m_job.reset();
    m_statuses.clear();
    setLocked(false);
    BatchOutcome ended = outcome;
    // Taken from m_state before the next line resets it to Idle.
    ended.stopRequested = m_state == StartButtonRule::State::Stopping;
    setState(StartButtonRule::State::Idle);
    emit jobFinished(ended);
}

void BatchController::shutdown()
{
    if (!m_job)
        return;
    // The request comes first because quit() takes effect only once the thread is back in its
    // event loop; wait() would otherwise last as long as the job's run.
    m_job->requestStop();
    m_thread.quit();
    m_thread.wait();
    // The window is going away: the queued finish is never delivered.
    m_job.reset();
}

void BatchController::setLocked(bool locked)
{
    for (MediaListPanel *list : m_binding.lockedLists)
        list->setLocked(locked);
}

void BatchController::setState(StartButtonRule::State state)
{
    m_state = state;
    m_binding.startButton->setText(StartButtonRule::caption(state, m_binding.captions));
    const bool idle = state == StartButtonRule::State::Idle;
    // The other job's flag and the tab's own condition count only when idle, so a running batch
    // keeps its stop button whatever else happens.
    m_binding.startButton->setEnabled(idle ? enabledWhenIdle() && !m_otherJobRunning
                                           : StartButtonRule::isEnabled(state));
}

void BatchController::showStatus(int row, const QString &text)
{
    MediaListPanel *list = m_binding.rowList;
    if (!list)
        return;
    // Keeps the bare status, so that showRowProgress() can put each new label behind it.
    if (m_rowsAtOnce)
        m_statuses.insert(row, text);
    list->model()->setText(row, m_binding.statusColumn, text);
    list->scrollToRow(row);
}

void BatchController::showRowProgress(int row, const QString &label)
{
    // A row has no entry before its first status or after rowFinished(), so a late progress report
    // cannot write over the verdict.
    const auto status = m_statuses.constFind(row);
    if (!m_binding.rowList || status == m_statuses.constEnd())
        return;
    // Built from the kept text, not from the cell: labels "40%" and "41%" after a status "S" give
    // "S 40%", then "S 41%", never "S 40% 41%".
    m_binding.rowList->model()->setText(row, m_binding.statusColumn, *status + QLatin1Char(' ') + label);
}

void BatchController::rowFinished(int row, const RowOutcome &outcome)
{
    m_statuses.remove(row);
    if (MediaListPanel *list = m_binding.rowList) {
        // Writing the row's status cleared its mark and tooltip; both follow the status. A failed
        // row's tooltip tells why it failed; a finished row's names the file it wrote, which may
        // carry a number ("clip_2.mov").
        // A success that came about otherwise than planned says how after its file.
        if (!outcome.success) {
            list->model()->setWarning(row, m_binding.statusColumn, true);
            if (!outcome.reason.isEmpty())
                list->model()->setToolTip(row, m_binding.statusColumn, reasonTip(outcome.reason, outcome.detail));
        } else if (!outcome.output.isEmpty()) {
            // How it was made, and what of the source the output leaves out.
            const QString how = reasonTip(outcome.reason, outcome.detail);
            const QString leftOut = JobTexts::leftOutText(outcome.dropped);
            // The file comes first, then how it was made, then what was left out; empty parts are
            // skipped, so the tooltip gets no blank lines.
            QString tip = QDir::toNativeSeparators(outcome.output);
            for (const QString &line : {how, leftOut}) {
                if (!line.isEmpty())
                    tip += QLatin1Char('\n') + line;
            }
            list->model()->setToolTip(row, m_binding.statusColumn, tip);
        }
        // What a later batch over this list judges the row's work by, should the lists come back.
        list->model()->setDone(row, outcome.success,
                               {outcome.output, outcome.source, FileStamp::of(outcome.source)});
        list->model()->setLogFile(row, outcome.logFile);
    }
    // Sent after the cell, marks and log file are written, and also when there is no list.
    emit rowEnded(row);
}
