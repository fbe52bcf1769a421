#pragma once

#include "core/clip/ClipOptionsRecord.h"
#include "core/jobs/BatchOutcome.h"
#include "core/jobs/convert/StartButtonRule.h"

#include <QList>
#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class AppContext;
class ClipJob;
class MediaListPanel;
class QPushButton;
class QRadioButton;
class QWidget;
class SaveLocationGroup;

// Binds the clip job to the clip tab: "开始剪辑" (then "停止剪辑", "正在停止"), the checks
// that refuse a start with a message, the list lock and the rows' "时长" and "状态" cells (a
// failed row's status marked).
// Owns the job's worker thread. Window thread only; the job reaches it through queued signals.
class ClipController : public QObject
{
    Q_OBJECT

public:
    struct Controls {
        MediaListPanel *list = nullptr;
        QList<QRadioButton *> formats; // in the order of ClipCommand::targetExtensions()
        SaveLocationGroup *save = nullptr;
        QPushButton *startButton = nullptr;
    };
    // What the tab knows at the moment of the start: the options, and the subtitle font's file
    // (empty while the font list is still being read, or when no file gives the chosen font).
    struct Options {
        std::function<ClipOptionsRecord()> record;
        std::function<bool()> fontsListed;
        std::function<QString()> fontFile;
    };
    using MessageBox = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    ClipController(AppContext &context, const Controls &controls, const Options &options,
                   QObject *parent = nullptr);
    ~ClipController() override;

    // Tests replace the message box so no modal dialog ever appears.
    void setMessageBox(MessageBox box) { m_message = std::move(box); }

    StartButtonRule::State state() const { return m_state; }
    // The start button's click.
    void click();
    // Whether the options and the list would let a batch start (the panel's rule).
    void setStartAllowed(bool allowed);
    // While another batch job runs, no clip batch can start.
    void setOtherJobRunning(bool running);
    // Ends the worker thread; the caller has already stopped every encoder child.
    void shutdown();

signals:
    // The window shows the progress panel and disables the other jobs' buttons until jobFinished.
    void jobStarted(int rowCount);
    void batchProgress(int item, int count);
    void itemProgress(int bar, const QString &label);
    void timeLeft(int seconds);
    void jobFinished(const BatchOutcome &outcome);

private:
    void start();
    void finish(const BatchOutcome &outcome);
    void setState(StartButtonRule::State state);
    QString targetExtension() const;
    void refuse(const QString &text);

    AppContext &m_context;
    Controls m_controls;
    Options m_options;
    StartButtonRule::State m_state = StartButtonRule::State::Idle;
    bool m_startAllowed = false;
    bool m_otherJobRunning = false;
    QThread m_thread;
    std::unique_ptr<ClipJob> m_job;
    MessageBox m_message;
};
