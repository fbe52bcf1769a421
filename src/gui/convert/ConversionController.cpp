#include "gui/convert/ConversionController.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConversionJob.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace
{
const int SourceColumn = 1;
const int StatusColumn = 2;
} // namespace

ConversionController::ConversionController(AppContext &context, const Controls &controls, QObject *parent)
    : QObject(parent), m_context(context), m_controls(controls),
      m_message([](QWidget *parent, const QString &title, const QString &text) {
          QMessageBox::information(parent, title, text);
      })
{
    m_thread.setObjectName(QStringLiteral("conversion"));
    SaveLocationGroup *save = m_controls.save;
    m_settings->setValues(
        {save->saveBesideSource(), save->folderText(), m_controls.deleteSource->isChecked()});
    connect(save, &SaveLocationGroup::saveBesideSourceChanged, this,
            [this](bool beside) { m_settings->setSaveBesideSource(beside); });
    connect(save, &SaveLocationGroup::folderTextChanged, this,
            [this](const QString &folder) { m_settings->setFolder(folder); });
    connect(m_controls.deleteSource, &QCheckBox::toggled, this,
            [this](bool remove) { m_settings->setDeleteSource(remove); });
    connect(m_controls.startButton, &QPushButton::clicked, this, &ConversionController::click);
    setState(StartButtonRule::State::Idle);
}

ConversionController::~ConversionController()
{
    shutdown();
}

void ConversionController::click()
{
    using StartButtonRule::Action;
    switch (StartButtonRule::onClick(m_state, m_controls.list->model()->count(), m_otherJobRunning)) {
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

void ConversionController::start()
{
    MediaListModel *model = m_controls.list->model();
    ConversionBatch batch;
    for (int row = 0; row < model->count(); ++row)
        batch.rows << model->text(row, SourceColumn);
    // A relative folder means the run directory, for the job and the encoder alike.
    batch.relativeBase = m_context.paths.relativeBase;
    const QString folder =
        ConversionPlan::resolveSaveFolder(m_controls.save->folderText(), batch.relativeBase);
    if (folder.isEmpty() &&
        ConversionPlan::needsSaveFolder(m_controls.save->saveBesideSource(), batch.rows)) {
        if (m_message)
            m_message(m_controls.startButton->window(), ConvertTexts::MessageTitle,
                      ConvertTexts::NoSaveFolder);
        return;
    }
    writeSaveChoice(folder);
    for (int row = 0; row < model->count(); ++row)
        model->setText(row, StatusColumn, QString());
    batch.targetExtension = m_controls.format->targetExtension();
    batch.globalOptions = m_context.options.arguments();
    batch.streamHost = {m_context.settings.read(Settings::Section::Program, Settings::Key::StreamDomain,
                                                Settings::Default::StreamDomain),
                        m_context.settings.read(Settings::Section::Program, Settings::Key::StreamHostLabel,
                                                Settings::Default::StreamHostLabel)};

    m_job = std::make_unique<ConversionJob>(m_context, batch, m_settings);
    m_job->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_job.get(), &ConversionJob::run);
    connect(m_job.get(), &ConversionJob::rowStatus, this, [this](int row, const QString &text) {
        m_controls.list->model()->setText(row, StatusColumn, text);
        m_controls.list->scrollToRow(row);
    });
    // Writing the failed row's status cleared its mark; the mark follows the status.
    connect(m_job.get(), &ConversionJob::rowFailed, this,
            [this](int row) { m_controls.list->model()->setWarning(row, StatusColumn, true); });
    connect(m_job.get(), &ConversionJob::batchProgress, this, &ConversionController::batchProgress);
    connect(m_job.get(), &ConversionJob::itemProgress, this, &ConversionController::itemProgress);
    connect(m_job.get(), &ConversionJob::timeLeft, this, &ConversionController::timeLeft);
    connect(m_job.get(), &ConversionJob::finished, this, &ConversionController::finish);

    m_controls.list->setLocked(true);
    setState(StartButtonRule::State::Running);
    emit jobStarted(batch.rows.size());
    m_thread.start();
}

void ConversionController::finish(const BatchOutcome &outcome)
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

void ConversionController::shutdown()
{
    if (!m_job)
        return;
    m_job->requestStop();
    m_thread.quit();
    m_thread.wait();
    // The window is going away: the queued finish is never delivered.
    m_job.reset();
}

void ConversionController::setState(StartButtonRule::State state)
{
    m_state = state;
    m_controls.startButton->setText(StartButtonRule::caption(state));
    m_controls.startButton->setEnabled(StartButtonRule::isEnabled(state, m_otherJobRunning));
}

void ConversionController::writeSaveChoice(const QString &resolvedFolder)
{
    const IniFile &settings = m_context.settings;
    const SaveLocationGroup *save = m_controls.save;
    if (save->saveBesideSource()) {
        settings.write(Settings::Section::Convert, Settings::Key::SaveMode,
                       Settings::Value::SaveBesideSource);
        return;
    }
    PathUtils::ensureFolder(resolvedFolder);
    settings.write(Settings::Section::Convert, Settings::Key::SaveFolder, save->folderText());
    settings.write(Settings::Section::Convert, Settings::Key::SaveMode, Settings::Value::SaveInFolder);
}

void ConversionController::setOtherJobRunning(bool running)
{
    m_otherJobRunning = running;
    setState(m_state);
}
