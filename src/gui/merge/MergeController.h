#pragma once

#include "core/jobs/convert/StartButtonRule.h"
#include "core/jobs/merge/MergeJob.h"
#include "core/jobs/merge/MergeSettings.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class AppContext;
class FormatGroup;
class MediaListPanel;
class MergeCounterBinding;
class MergeOptionsGroup;
class MergeTotalLabel;
class QCheckBox;
class QPushButton;
class QWidget;
class SaveLocationGroup;

// Binds the merge job to the merge tab: the start/stop button, the live save and merge options,
// the lock of both merge lists and their merge-all boxes, the duration cells, and what the user
// is told when a batch ends. Owns the job's worker thread.
// Window thread only; the job reaches it through queued signals.
class MergeController : public QObject
{
    Q_OBJECT

public:
    struct Controls {
        MediaListPanel *first = nullptr;
        MediaListPanel *second = nullptr;
        QCheckBox *mergeAllFirst = nullptr;
        QCheckBox *mergeAllSecond = nullptr;
        MergeCounterBinding *counters = nullptr;
        MergeTotalLabel *total = nullptr;
        FormatGroup *format = nullptr;
        MergeOptionsGroup *options = nullptr;
        SaveLocationGroup *save = nullptr;
        QPushButton *startButton = nullptr;
    };
    using MessageBox = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    MergeController(AppContext &context, const Controls &controls, QObject *parent = nullptr);
    ~MergeController() override;

    StartButtonRule::State state() const { return m_state; }
    // The start button's click.
    void click();
    // While the conversion runs, no merge can start.
    void setOtherJobRunning(bool running);
    // Ends the worker thread; the caller has already stopped every encoder child.
    void shutdown();
    void setMessageBox(MessageBox box) { m_message = std::move(box); }

    // The names of failed new videos shown at most in the batch-end message.
    static constexpr int ListedFailures = 20;
    static QString failureText(const MergeSummary &summary);

signals:
    // The window shows the progress panel and disables the other jobs' buttons until jobFinished.
    void jobStarted(int count);
    void batchProgress(int item, int count);
    void itemProgress(int bar, const QString &label);
    void jobFinished(const MergeSummary &summary);

private:
    void start();
    void finish(const MergeSummary &summary);
    void setState(StartButtonRule::State state);
    void setLocked(bool locked);
    // The save folder as an absolute folder (a relative text is taken against the run folder).
    QString saveFolder() const;
    void writeDuration(int list, quint64 rowId, const QString &text);
    // A failed row's duration cell is marked (and says so when the source gave no duration).
    void markFailed(int list, quint64 rowId);

    AppContext &m_context;
    Controls m_controls;
    std::shared_ptr<MergeSettings> m_settings = std::make_shared<MergeSettings>();
    StartButtonRule::State m_state = StartButtonRule::State::Idle;
    bool m_otherJobRunning = false;
    MessageBox m_message;
    QThread m_thread;
    std::unique_ptr<MergeJob> m_job;
};
