#pragma once

#include "core/jobs/batch/BatchOutcome.h"
#include "core/jobs/batch/FinishedRow.h"
#include "core/jobs/batch/StartButtonRule.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QThread>
#include <functional>
#include <memory>

class BatchJob;
class MediaListPanel;
class QPushButton;
class QWidget;
struct RowOutcome;

// The names of the choices a tab keeps with its list (BatchController::choices).
namespace KeptChoice
{
inline const QString Format = QStringLiteral("format"); // the target extension, "mkv"
inline const QString Save = QStringLiteral("save");     // "a": beside the source, "b": in the folder
inline const QString Folder = QStringLiteral("folder"); // the save folder's text
} // namespace KeptChoice

// Binds a batch job to its tab, the same way for every job: the start/stop button (states and
// captions from the job's texts), the lock of the lists the batch reads, the rows' status cells
// (each running row's progress there when rows run at once) and the marks of failed rows, the
// refusals and messages, the lock-out while another job runs, and the job's worker thread,
// which it owns and ends at shutdown. A job's own controller derives from it and adds only
// what is its own: when a start is allowed and how the job is made from the tab's controls.
// The window shows the progress panel and the end of a batch from the signals.
// Window thread only; the job reaches it through queued signals.
class BatchController : public QObject
{
    Q_OBJECT

public:
    using MessageBox = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    struct Binding {
        QPushButton *startButton = nullptr;
        StartButtonRule::Captions captions;
        QString messageTitle;
        QList<MediaListPanel *> lockedLists;
        // The list whose rows are the batch's rows, and their status column; none for a job
        // whose rows are not rows of a list.
        MediaListPanel *rowList = nullptr;
        int statusColumn = -1;
    };

    BatchController(const Binding &binding, const QString &threadName, MessageBox message,
                    QObject *parent = nullptr);
    ~BatchController() override;

    // The message after a batch: the failed rows and why (BatchOutcome::failureText), and what a
    // job adds of its own; empty when there is nothing to tell.
    virtual QString endMessage(const BatchOutcome &outcome) const;

    // What the tooltip of a failed row's cell says: the reason, then the encoder's own line.
    // Empty without a reason.
    static QString reasonTip(const QString &reason, const QString &detail);

    // Tests replace the message box so no modal dialog ever appears.
    void setMessageBox(MessageBox box) { m_message = std::move(box); }
    // Shows a message titled as the job's messages are.
    void tell(const QString &text) const;

    StartButtonRule::State state() const { return m_state; }
    // The list whose rows are the batch's rows (null for none) and their status column.
    MediaListPanel *rowList() const { return m_binding.rowList; }
    int statusColumn() const { return m_binding.statusColumn; }
    // The start button's click.
    void click();
    // While another batch job runs, no batch of this one can start.
    void setOtherJobRunning(bool running);
    // Where the logs of the latest batches are kept (ItemLog::batchFolder), a folder of their own
    // for each batch; the rows of the list point to theirs. None: no logs are kept.
    void setLogsFolder(const QString &folder) { m_logsFolder = folder; }
    // The log folder of the running or latest batch; empty when none was made.
    QString batchLogFolder() const { return m_batchLogFolder; }
    // Rows at once in the batches started from now on (a job may allow fewer).
    void setParallel(int rows) { m_parallel = rows; }
    // Ends the worker thread; the caller has already stopped every encoder child.
    void shutdown();
    // The lists came back after an abnormal end: the next batch leaves the rows that are marked
    // done (and their statuses) alone, where their work still stands for it, and runs the rest.
    void resumeNextStart() { m_resume = true; }

    // The tab's choices that the rows' statuses depend on (the target format, the save choice),
    // by name, as the list keeps them: those of the batch that last ran, else those shown.
    using Choices = QHash<QString, QString>;
    Choices keptChoices() const { return m_batchChoices.isEmpty() ? choices() : m_batchChoices; }
    // Kept choices come back with the rows: shown, and kept as the batch's until the next one.
    void restoreKeptChoices(const Choices &kept);

signals:
    // A batch runs from jobStarted to jobFinished.
    void jobStarted(int rowCount);
    void batchProgress(int item, int count);
    void itemProgress(int bar, const QString &label);
    void timeLeft(int seconds);
    void jobFinished(const BatchOutcome &outcome);
    // A row of the running batch has ended and its status cell holds its verdict.
    void rowEnded(int row);

protected:
    // Whether a click on the idle button starts a batch (rows to work on, options that allow it).
    virtual bool canStart() const = 0;
    // Whether the idle button is enabled while no other job runs.
    virtual bool enabledWhenIdle() const { return canStart(); }
    // The job for the start the user asked for, made from the tab's controls and connected to
    // what the tab shows of it beyond rows and statuses; null when the start is refused (after
    // telling the user why).
    virtual std::unique_ptr<BatchJob> makeJob() = 0;
    // Locks (or frees) the lists the batch reads.
    virtual void setLocked(bool locked);
    // A change of the other job's state reaches the tab's own controls.
    virtual void otherJobChanged(bool /*running*/) {}
    // The choices the rows' statuses depend on, as the tab shows them now, and showing kept ones
    // (a name the tab does not know is left as it is); none for a job whose rows have no status.
    virtual Choices choices() const { return {}; }
    virtual void showChoices(const Choices & /*kept*/) {}

    bool otherJobRunning() const { return m_otherJobRunning; }
    // Shows the button as the state and the rules say.
    void refreshButton() { setState(m_state); }

private:
    void start();
    void finish(const BatchOutcome &outcome);
    void setState(StartButtonRule::State state);
    void showStatus(int row, const QString &text);
    void showRowProgress(int row, const QString &label);
    void rowFinished(int row, const RowOutcome &outcome);
    // Clears the statuses and marks an earlier batch left, but for the rows a resumed batch may
    // skip, which it returns with what each left.
    QHash<int, FinishedRow> clearEarlierStatuses();

    const Binding m_binding;
    MessageBox m_message;
    StartButtonRule::State m_state = StartButtonRule::State::Idle;
    bool m_otherJobRunning = false;
    int m_parallel = 1;
    bool m_resume = false;
    Choices m_batchChoices;
    bool m_rowsAtOnce = false;      // of the running batch
    QHash<int, QString> m_statuses; // the running rows' status texts, while rows run at once
    QString m_logsFolder;
    QString m_batchLogFolder;
    QThread m_thread;
    std::unique_ptr<BatchJob> m_job;
};
