#include "gui/clip/ClipController.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/clip/ClipJob.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/clip/ClipResources.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace
{

const int SourceColumn = 1;
const int DurationColumn = 2;
const int StatusColumn = 3;

QString captionOf(StartButtonRule::State state)
{
    switch (state) {
    case StartButtonRule::State::Idle:
        return ClipJobTexts::StartCaption;
    case StartButtonRule::State::Running:
        return ClipJobTexts::StopCaption;
    case StartButtonRule::State::Stopping:
        break;
    }
    return ClipJobTexts::StoppingCaption;
}

} // namespace

ClipController::ClipController(AppContext &context, const Controls &controls, const Options &options,
                               QObject *parent)
    : QObject(parent), m_context(context), m_controls(controls), m_options(options),
      m_message([](QWidget *parent, const QString &title, const QString &text) {
          QMessageBox::information(parent, title, text);
      })
{
    m_thread.setObjectName(QStringLiteral("clip"));
    connect(m_controls.startButton, &QPushButton::clicked, this, &ClipController::click);
    setState(StartButtonRule::State::Idle);
}

ClipController::~ClipController()
{
    shutdown();
}

void ClipController::click()
{
    using StartButtonRule::Action;
    const int rows = m_startAllowed && !m_otherJobRunning ? m_controls.list->model()->count() : 0;
    switch (StartButtonRule::onClick(m_state, rows)) {
    case Action::Start:
        start();
        break;
    case Action::Stop:
        setState(StartButtonRule::State::Stopping);
        m_job->requestStop();
        break;
    case Action::None:
        break;
    }
}

void ClipController::setStartAllowed(bool allowed)
{
    m_startAllowed = allowed;
    setState(m_state);
}

void ClipController::setOtherJobRunning(bool running)
{
    m_otherJobRunning = running;
    setState(m_state);
}

void ClipController::refuse(const QString &text)
{
    if (m_message)
        m_message(m_controls.startButton->window(), ClipJobTexts::MessageTitle, text);
}

void ClipController::start()
{
    const ClipOptionsRecord record = m_options.record();
    ClipBatch batch;
    batch.relativeBase = m_context.paths.relativeBase;
    // A relative folder means the run directory, for the job and the encoder alike.
    batch.saveFolder = ConversionPlan::resolveSaveFolder(m_controls.save->folderText(), batch.relativeBase);
    if (batch.saveFolder.isEmpty())
        return refuse(ClipJobTexts::NoSaveFolder);
    QString problem;
    batch.parameters = ClipParameters::from(
        record, m_context.settings.read(Settings::Section::Clip, Settings::ClipKey::CustomArguments),
        &problem);
    if (problem.isEmpty())
        problem = ClipResources::problem(record);
    if (problem.isEmpty() && record.subtitle) {
        batch.fontFile = m_options.fontFile();
        problem = ClipResources::fontProblem(record, m_options.fontsListed(), batch.fontFile);
    }
    if (!problem.isEmpty())
        return refuse(problem);

    PathUtils::ensureFolder(batch.saveFolder);
    MediaListModel *model = m_controls.list->model();
    for (int row = 0; row < model->count(); ++row) {
        batch.rows << model->text(row, SourceColumn);
        model->setText(row, StatusColumn, QString());
    }
    batch.targetExtension = targetExtension();
    batch.globalOptions = m_context.options.arguments();

    m_job = std::make_unique<ClipJob>(m_context, batch);
    m_job->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_job.get(), &ClipJob::run);
    connect(m_job.get(), &ClipJob::rowStatus, this, [this](int row, const QString &text) {
        m_controls.list->model()->setText(row, StatusColumn, text);
        m_controls.list->scrollToRow(row);
    });
    connect(m_job.get(), &ClipJob::rowDuration, this, [this](int row, const QString &text) {
        m_controls.list->model()->setText(row, DurationColumn, text);
    });
    // Writing the failed row's status cleared its mark; the mark follows the status.
    connect(m_job.get(), &ClipJob::rowDone, this, [this](int row, bool success) {
        if (!success)
            m_controls.list->model()->setWarning(row, StatusColumn, true);
    });
    connect(m_job.get(), &ClipJob::batchProgress, this, &ClipController::batchProgress);
    connect(m_job.get(), &ClipJob::itemProgress, this, &ClipController::itemProgress);
    connect(m_job.get(), &ClipJob::timeLeft, this, &ClipController::timeLeft);
    connect(m_job.get(), &ClipJob::finished, this, &ClipController::finish);

    m_controls.list->setLocked(true);
    setState(StartButtonRule::State::Running);
    emit jobStarted(int(batch.rows.size()));
    m_thread.start();
}

void ClipController::finish(const BatchOutcome &outcome)
{
    if (!m_job)
        return; // already ended by shutdown()
    m_thread.quit();
    m_thread.wait();
    m_job.reset();
    m_controls.list->setLocked(false);
    setState(StartButtonRule::State::Idle);
    emit jobFinished(outcome);
}

void ClipController::shutdown()
{
    if (!m_job)
        return;
    m_job->requestStop();
    m_thread.quit();
    m_thread.wait();
    // The window is going away: the queued finish is never delivered.
    m_job.reset();
}

void ClipController::setState(StartButtonRule::State state)
{
    m_state = state;
    m_controls.startButton->setText(captionOf(state));
    const bool idle = state == StartButtonRule::State::Idle;
    m_controls.startButton->setEnabled(idle ? m_startAllowed && !m_otherJobRunning
                                            : StartButtonRule::isEnabled(state));
}

QString ClipController::targetExtension() const
{
    const QStringList &extensions = ClipCommand::targetExtensions();
    for (int i = 0; i < m_controls.formats.size(); ++i) {
        if (m_controls.formats[i]->isChecked())
            return extensions.value(i, extensions.first());
    }
    return extensions.first();
}
