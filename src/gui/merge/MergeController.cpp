#include "gui/merge/MergeController.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/lists/MediaListModel.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/lists/MergeCounterBinding.h"
#include "gui/lists/MergeTotalLabel.h"
#include "gui/merge/MergeOptionsGroup.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace
{

const int SourceColumn = 1;
const int DurationColumn = 2;

QString captionOf(StartButtonRule::State state)
{
    switch (state) {
    case StartButtonRule::State::Idle:
        return MergeTexts::StartCaption;
    case StartButtonRule::State::Running:
        return MergeTexts::StopCaption;
    case StartButtonRule::State::Stopping:
        break;
    }
    return MergeTexts::StoppingCaption;
}

QVector<MergeSource> sourcesOf(const MediaListModel &model)
{
    QVector<MergeSource> sources;
    for (int row = 0; row < model.count(); ++row)
        sources.append({model.idOf(row), model.text(row, SourceColumn)});
    return sources;
}

} // namespace

MergeController::MergeController(AppContext &context, const Controls &controls, QObject *parent)
    : QObject(parent), m_context(context), m_controls(controls),
      m_message([](QWidget *parent, const QString &title, const QString &text) {
          QMessageBox::information(parent, title, text);
      })
{
    m_thread.setObjectName(QStringLiteral("merge"));
    MergeOptionsGroup *options = m_controls.options;
    const auto followOptions = [this, options] {
        m_settings->setTitleFromFirst(options->titleFromFirst());
        m_settings->setTransition(options->transitionOn());
        m_settings->setTransitionIndex(options->transitionIndex());
    };
    m_settings->setFolder(saveFolder());
    followOptions();
    connect(options, &MergeOptionsGroup::changed, this, followOptions);
    connect(m_controls.save, &SaveLocationGroup::folderTextChanged, this,
            [this] { m_settings->setFolder(saveFolder()); });
    connect(m_controls.startButton, &QPushButton::clicked, this, &MergeController::click);
}

MergeController::~MergeController()
{
    shutdown();
}

void MergeController::click()
{
    using StartButtonRule::Action;
    const int total = m_controls.total->total();
    switch (StartButtonRule::onClick(m_state, total, m_otherJobRunning)) {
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

void MergeController::setOtherJobRunning(bool running)
{
    m_otherJobRunning = running;
    m_controls.counters->setConversionRunning(running);
}

void MergeController::start()
{
    const QString folder = saveFolder();
    if (folder.isEmpty()) {
        m_message(m_controls.startButton->window(), MergeTexts::MessageTitle, MergeTexts::NoSaveFolder);
        return;
    }
    m_settings->setFolder(folder);

    MergeBatch batch;
    batch.first = sourcesOf(*m_controls.first->model());
    batch.second = sourcesOf(*m_controls.second->model());
    batch.targetExtension = m_controls.format->targetExtension();
    batch.joinFirst = m_controls.mergeAllFirst->isChecked();
    batch.joinSecond = m_controls.mergeAllSecond->isChecked();
    batch.globalOptions = m_context.options.arguments();
    const int count = m_controls.total->total();

    m_job = std::make_unique<MergeJob>(m_context, batch, m_settings);
    m_job->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_job.get(), &MergeJob::run);
    connect(m_job.get(), &MergeJob::rowDuration, this, &MergeController::writeDuration);
    connect(m_job.get(), &MergeJob::rowFailed, this, &MergeController::markFailed);
    connect(m_job.get(), &MergeJob::batchProgress, this, &MergeController::batchProgress);
    connect(m_job.get(), &MergeJob::itemProgress, this, &MergeController::itemProgress);
    connect(m_job.get(), &MergeJob::finished, this, &MergeController::finish);

    // The marks of an earlier batch go; this batch marks its own failed rows.
    for (MediaListPanel *list : {m_controls.first, m_controls.second}) {
        for (int row = 0; row < list->model()->count(); ++row)
            list->model()->setWarning(row, DurationColumn, false);
    }
    setLocked(true);
    setState(StartButtonRule::State::Running);
    emit jobStarted(count);
    m_thread.start();
}

void MergeController::finish(const MergeSummary &summary)
{
    if (!m_job)
        return; // already ended by shutdown()
    m_thread.quit();
    m_thread.wait();
    m_job.reset();
    setLocked(false);
    setState(StartButtonRule::State::Idle);
    emit jobFinished(summary);
    if (!summary.failed.isEmpty())
        m_message(m_controls.startButton->window(), MergeTexts::MessageTitle, failureText(summary));
}

void MergeController::shutdown()
{
    if (!m_job)
        return;
    m_job->requestStop();
    m_thread.quit();
    m_thread.wait();
    // The window is going away: the queued finish is never delivered.
    m_job.reset();
}

QString MergeController::failureText(const MergeSummary &summary)
{
    QStringList lines{MergeTexts::failedSummary(summary.failed.size(), summary.planned)};
    lines += summary.failed.mid(0, ListedFailures);
    if (summary.failed.size() > ListedFailures)
        lines << MergeTexts::MoreFailed;
    return lines.join(QLatin1Char('\n'));
}

void MergeController::setState(StartButtonRule::State state)
{
    m_state = state;
    m_controls.startButton->setText(captionOf(state));
    if (state != StartButtonRule::State::Idle)
        m_controls.startButton->setEnabled(StartButtonRule::isEnabled(state, m_otherJobRunning));
}

void MergeController::setLocked(bool locked)
{
    m_controls.first->setLocked(locked);
    m_controls.second->setLocked(locked);
    // Also gives the start button back to the counters once the job is over.
    m_controls.counters->setMergeRunning(locked);
}

QString MergeController::saveFolder() const
{
    return m_controls.save->resolvedFolder();
}

void MergeController::writeDuration(int list, quint64 rowId, const QString &text)
{
    MediaListModel *model = (list == MergeJob::FirstList ? m_controls.first : m_controls.second)->model();
    const int row = model->rowOfId(rowId);
    if (row >= 0)
        model->setText(row, DurationColumn, text);
}

void MergeController::markFailed(int list, quint64 rowId)
{
    MediaListModel *model = (list == MergeJob::FirstList ? m_controls.first : m_controls.second)->model();
    const int row = model->rowOfId(rowId);
    if (row < 0)
        return;
    // Writing the cell clears its mark, so the text goes first.
    if (model->text(row, DurationColumn).isEmpty())
        model->setText(row, DurationColumn, MergeTexts::SourceFailed);
    model->setWarning(row, DurationColumn, true);
}
