#pragma once

#include "core/jobs/BatchOutcome.h"
#include "core/jobs/convert/ConversionSettings.h"
#include "core/jobs/convert/StartButtonRule.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class AppContext;
class ConversionJob;
class FormatGroup;
class MediaListPanel;
class QCheckBox;
class QPushButton;
class QWidget;
class SaveLocationGroup;

// Binds the conversion job to the conversion tab: the start/stop button, the live save and
// delete settings, the list lock and the row statuses. Owns the job's worker thread.
// Window thread only; the job reaches it through queued signals.
class ConversionController : public QObject
{
    Q_OBJECT

public:
    struct Controls {
        MediaListPanel *list = nullptr;
        FormatGroup *format = nullptr;
        SaveLocationGroup *save = nullptr;
        QCheckBox *deleteSource = nullptr;
        QPushButton *startButton = nullptr;
    };

    using MessageBox = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    ConversionController(AppContext &context, const Controls &controls, QObject *parent = nullptr);
    ~ConversionController() override;

    // Tests replace the message box so no modal dialog ever appears.
    void setMessageBox(MessageBox box) { m_message = std::move(box); }

    StartButtonRule::State state() const { return m_state; }
    // The start button's click.
    void click();
    // Ends the worker thread; the caller has already stopped every encoder child.
    void shutdown();
    // While another batch job runs, no conversion can start.
    void setOtherJobRunning(bool running);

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
    void writeSaveChoice(const QString &resolvedFolder);

    AppContext &m_context;
    Controls m_controls;
    std::shared_ptr<ConversionSettings> m_settings = std::make_shared<ConversionSettings>();
    StartButtonRule::State m_state = StartButtonRule::State::Idle;
    bool m_otherJobRunning = false;
    QThread m_thread;
    std::unique_ptr<ConversionJob> m_job;
    MessageBox m_message;
};
