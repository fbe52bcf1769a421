/*
 * Turns the two merge lists and the tab's options into a MergeJob and carries the job's results
 * back to the rows. makeJob checks the save folder, copies rows and choices into a batch and
 * records which row ids each new video is made of; attachLog uses that record to give a video's
 * log to its parts. The settings object is shared with the job and goes on following the option
 * controls, while the rows, format and merge-all choices are fixed once the batch is built.
 */
#include "gui/merge/MergeController.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/PrivateFolder.h"
#include "core/jobs/merge/MergeJob.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/merge/Transitions.h"
#include "core/lists/MediaListModel.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/lists/MergeCounterBinding.h"
#include "gui/lists/MergeTotalLabel.h"
#include "gui/merge/MergeOptionsGroup.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QCheckBox>
#include <QDir>

namespace
{

const int SourceColumn = 1;
const int DurationColumn = 2;

// Copies ids and paths in list order, so position k is row k at the moment of the start. The id is
// what later finds the row again.
QVector<MergeSource> sourcesOf(const MediaListModel &model)
{
    QVector<MergeSource> sources;
    for (int row = 0; row < model.count(); ++row)
        sources.append({model.idOf(row), model.text(row, SourceColumn)});
    return sources;
}

} // namespace

MergeController::MergeController(AppContext &context, const Controls &controls, MessageBox message,
                                 QObject *parent)
    : BatchController({controls.startButton,
                       MergeTexts::Captions,
                       MergeTexts::MessageTitle,
                       {controls.first, controls.second}},
                      QStringLiteral("merge"), std::move(message), parent),
      m_context(context), m_controls(controls)
{
    setLogsFolder(QDir(context.paths.dataFolder).filePath(QStringLiteral("logs")));
    MergeOptionsGroup *options = m_controls.options;
    const auto followOptions = [this, options] {
        m_settings->setTitleFromFirst(options->titleFromFirst());
        m_settings->setTransition(options->transitionOn());
        m_settings->setTransitionIndex(options->transitionIndex());
    };
    // The connections below report only later changes, so the settings take their starting values
    // here.
    m_settings->setFolder(saveFolder());
    followOptions();
    connect(options, &MergeOptionsGroup::changed, this, followOptions);
    connect(m_controls.save, &SaveLocationGroup::folderTextChanged, this,
            [this] { m_settings->setFolder(saveFolder()); });
    refreshButton();
}

bool MergeController::canStart() const
{
    // This reads the number shown in the label, so the answer is only as current as the last
    // refresh of the counters.
    return m_controls.total->total() > 0;
}

// Returns null after telling the user when the save folder is empty or lies inside the work area.
// Both checks come before anything is changed, so a refused start leaves the parts record and the
// row marks of the previous batch as they were.
std::unique_ptr<BatchJob> MergeController::makeJob()
{
    const QString folder = saveFolder();
    if (folder.isEmpty()) {
        tell(MergeTexts::NoSaveFolder);
        return nullptr;
    }
    if (PrivateFolder::insideWorkArea(m_context.workDir, folder)) {
        tell(MergeTexts::SaveFolderInWorkArea.arg(m_context.workDir));
        return nullptr;
    }
    m_settings->setFolder(folder);

    MergeBatch batch;
    batch.first = sourcesOf(*m_controls.first->model());
    batch.second = sourcesOf(*m_controls.second->model());
    batch.targetExtension = m_controls.format->targetExtension();
    batch.joinFirst = m_controls.mergeAllFirst->isChecked();
    batch.joinSecond = m_controls.mergeAllSecond->isChecked();
    batch.globalOptions = m_context.options.arguments();

    const MergeSettings::Values chosen = m_settings->values();
    // Random is whatever names no single transition: entry 0, -1 for an empty selection, or an
    // index above Transitions::Count. With the box ticked, 0 and -1 give true and 5 gives false.
    // Kept for endMessage, which runs when the controls may already show something else.
    m_randomTransitions =
        chosen.transition && (chosen.transitionIndex < 1 || chosen.transitionIndex > Transitions::Count);
    m_partsOfVideo.clear();
    // attachLog indexes this record with the row number the job reports, so the entries must stand
    // in the order in which the job makes its videos.
    for (const MergePlan::Item &item : MergePlan::order(int(batch.first.size()), int(batch.second.size()),
                                                        batch.joinFirst, batch.joinSecond)) {
        // item.i and item.j count from 1 and the lists from 0: i = 2 and j = 3 take row 1 of the
        // first list and row 2 of the second. A joined list gives all its rows to the video,
        // whatever the item's number for it.
        QPair<QList<quint64>, QList<quint64>> parts;
        for (int k = 0; k < batch.first.size(); ++k) {
            if (batch.joinFirst || k == item.i - 1)
                parts.first << batch.first.at(k).rowId;
        }
        for (int k = 0; k < batch.second.size(); ++k) {
            if (batch.joinSecond || k == item.j - 1)
                parts.second << batch.second.at(k).rowId;
        }
        m_partsOfVideo << parts;
    }
    auto job = std::make_unique<MergeJob>(m_context, batch, m_settings);
    connect(job.get(), &MergeJob::rowFinished, this,
            [this](int row, const RowOutcome &outcome) { attachLog(row, outcome.logFile); });
    connect(job.get(), &MergeJob::rowDuration, this, &MergeController::writeDuration);
    connect(job.get(), &MergeJob::rowFailed, this, &MergeController::markFailed);
    // The marks of an earlier batch go; this batch marks its own failed rows.
    for (MediaListPanel *list : {m_controls.first, m_controls.second}) {
        for (int row = 0; row < list->model()->count(); ++row)
            list->model()->setWarning(row, DurationColumn, false);
    }
    return job;
}

// Adds the transition of each new video below the base class's text, with a blank line between
// when both are present. At most BatchOutcome::ListedFailures videos are listed, and one closing
// line follows when more were made.
QString MergeController::endMessage(const BatchOutcome &outcome) const
{
    const QString failures = BatchController::endMessage(outcome);
    if (!m_randomTransitions || outcome.made.isEmpty())
        return failures;
    const QStringList labels = Transitions::shownLabels();
    QStringList lines{MergeTexts::TransitionsHeading};
    for (int i = 0; i < outcome.made.size() && i < BatchOutcome::ListedFailures; ++i) {
        const BatchOutcome::Made &made = outcome.made.at(i);
        // The position found in filterNames is used to pick from shownLabels, so the two lists
        // must run in the same order. A name that is not found gives -1 and is shown as joined
        // plainly.
        const int entry = int(Transitions::filterNames().indexOf(made.transition));
        lines << JobTexts::ItemNote.arg(made.item, entry >= 0 ? labels.value(entry) : MergeTexts::JoinedPlainly.text());
    }
    if (outcome.made.size() > BatchOutcome::ListedFailures)
        lines << JobTexts::MoreFailed;
    const QString transitions = lines.join(QLatin1Char('\n'));
    return failures.isEmpty() ? transitions : failures + QStringLiteral("\n\n") + transitions;
}

void MergeController::setLocked(bool locked)
{
    BatchController::setLocked(locked);
    // Also gives the start button back to the counters once the job is over.
    m_controls.counters->setMergeRunning(locked);
}

void MergeController::otherJobChanged(bool running)
{
    m_controls.counters->setConversionRunning(running);
}

QString MergeController::saveFolder() const
{
    return m_controls.save->resolvedFolder();
}

void MergeController::writeDuration(int list, quint64 rowId, const QString &text)
{
    MediaListModel *model = (list == MergeJob::FirstList ? m_controls.first : m_controls.second)->model();
    // Looked up by id at the time of writing, since a row number is only a position in the list. A
    // negative result drops the text.
    const int row = model->rowOfId(rowId);
    if (row >= 0)
        model->setText(row, DurationColumn, text);
}

void MergeController::attachLog(int row, const QString &file)
{
    // A number outside the record belongs to no known video and is ignored, as at() below needs a
    // valid index.
    if (row < 0 || row >= m_partsOfVideo.size())
        return;
    const auto attach = [&file](MediaListModel *model, const QList<quint64> &ids) {
        for (quint64 id : ids)
            model->setLogFile(model->rowOfId(id), file);
    };
    attach(m_controls.first->model(), m_partsOfVideo.at(row).first);
    attach(m_controls.second->model(), m_partsOfVideo.at(row).second);
}

// A duration already in the cell stays and is only marked; an empty cell gets the SourceFailed
// text so that the mark has something to show on.
void MergeController::markFailed(int list, quint64 rowId, const QString &reason, const QString &detail)
{
    MediaListModel *model = (list == MergeJob::FirstList ? m_controls.first : m_controls.second)->model();
    const int row = model->rowOfId(rowId);
    if (row < 0)
        return;
    // Writing the cell clears its mark, so the text goes first.
    if (model->text(row, DurationColumn).isEmpty())
        model->setText(row, DurationColumn, MergeTexts::SourceFailed);
    model->setWarning(row, DurationColumn, true);
    model->setToolTip(row, DurationColumn, BatchController::reasonTip(reason, detail));
}
