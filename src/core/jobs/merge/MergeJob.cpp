#include "core/jobs/merge/MergeJob.h"

#include "core/encoder/ItemProgress.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchOutputPlanner.h"
#include "core/jobs/batch/ExistingOutput.h"
#include "core/jobs/batch/FailureReason.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/PrivateFolder.h"
#include "core/jobs/batch/RowVerdict.h"
#include "core/jobs/batch/TempOutput.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/merge/NewVideoFinish.h"
#include "core/jobs/merge/PartBuilder.h"
#include "core/jobs/merge/Transitions.h"
#include "core/jobs/merge/WorkFolder.h"
#include "core/platform/PathUtils.h"

#include <QFileInfo>

// What the rows of one batch share: the batch's private work folder (its parts in "v_temp1", the
// pieces of the new video in progress in "v_temp2"), the parts built so far and the New title,
// which stays from part to part until a part of the chosen list sets it.
struct MergeJob::Work {
    Work(MergeJob &job, const MergeBatch &batch, const EncoderRunner &encoder)
        : workArea(job.context().workDir), folder(workArea, QStringLiteral("merge"), &job.context().journal),
          folder1(inside(folder, QStringLiteral("v_temp1"))),
          folder2(inside(folder, QStringLiteral("v_temp2"))), runner(encoder),
          parts(
              runner, batch, folder1,
              [&job](int list, quint64 rowId, const QString &text) {
                  emit job.rowDuration(list, rowId, text);
              },
              [&job](int list, quint64 rowId, const MergePart &piece) {
                  emit job.rowFailed(list, rowId, piece.reason, piece.detail);
              }),
          finisher(runner, batch.globalOptions, folder2,
                   [this](int bar, const QString &label) { report.setProgress(bar, label); })
    {
    }

    // A folder in the batch's own, with a trailing separator; none when that could not be made.
    static QString inside(const PrivateFolder &folder, const QString &name)
    {
        return folder.isValid() ? PathUtils::withTrailingSeparator(folder.filePath(name)) : QString();
    }

    const QString workArea;
    const PrivateFolder folder; // removed, with everything in it, when the batch ends
    const QString folder1;
    const QString folder2;
    bool ready = false;
    QVector<MergePlan::Item> items;
    BatchOutputPlanner outputs;
    EncoderRunner runner; // its log is the row's in progress
    PartBuilder parts;
    NewVideoFinish finisher;
    RowReport report; // of the row in progress
    QString title;
    MergePart first;
    int builtFirst = 0;
    bool firstMade = false;   // the part of builtFirst
    FileIdentity replaceable; // of the row in progress
};

MergeJob::MergeJob(AppContext &context, MergeBatch batch, std::shared_ptr<const MergeSettings> settings,
                   QObject *parent)
    : BatchJob(context, BatchOutcome::Job::Merge, parent), m_batch(std::move(batch)),
      m_settings(std::move(settings))
{
}

MergeJob::~MergeJob() = default;

int MergeJob::rowCount() const
{
    if (m_batch.first.isEmpty() || m_batch.second.isEmpty())
        return 0;
    if (!m_batch.items.isEmpty())
        return int(m_batch.items.size());
    return MergePlan::outerCount(int(m_batch.first.size()), m_batch.joinFirst) *
           MergePlan::innerCount(int(m_batch.second.size()), m_batch.joinSecond);
}

void MergeJob::planBatch()
{
    m_work = std::make_unique<Work>(*this, m_batch, context().runner());
    Work &w = *m_work;
    w.items = !m_batch.items.isEmpty()
                  ? m_batch.items
                  : MergePlan::order(int(m_batch.first.size()), int(m_batch.second.size()), m_batch.joinFirst,
                                     m_batch.joinSecond);
    // Work folder 1 holds the parts for the whole batch, in the batch's own folder.
    w.ready = w.folder.isValid() && WorkFolder::ensure(w.folder1);
    // Under Number no new video takes a name that is there; no new video ever takes the name of
    // a source of the batch.
    w.outputs.setAvoidExisting(m_batch.existing == ExistingOutput::Number);
    for (const QVector<MergeSource> *list : {&m_batch.first, &m_batch.second}) {
        for (const MergeSource &source : *list)
            w.outputs.addSource(source.path);
    }
}

RowOutcome MergeJob::runRow(int row, const RowReport &report)
{
    Work &w = *m_work;
    w.report = report;
    w.runner.setLog(report.log);
    const MergePlan::Item item = w.items.at(row);
    const MergeSettings::Values now = m_settings->values();
    if (item.i != w.builtFirst) {
        w.builtFirst = item.i;
        w.firstMade = false;
        const MergeSource &source = m_batch.first.at(m_batch.joinFirst ? 0 : item.i - 1);
        if (now.titleFromFirst)
            w.title = ConversionPlan::baseName(source.path);
    }
    const MergeSource &titled = m_batch.second.at(m_batch.joinSecond ? 0 : item.j - 1);
    if (!now.titleFromFirst)
        w.title = ConversionPlan::baseName(titled.path);

    RowOutcome outcome;
    if (row < m_batch.outputs.size()) {
        outcome.output = m_batch.outputs.at(row);
        if (m_batch.existing == ExistingOutput::Replace)
            w.replaceable = m_batch.replaceable.value(row);
    } else {
        outcome.output =
            w.outputs.claim(MergePlan::outputName(now.folder, item, w.title, m_batch.targetExtension));
        w.replaceable = ExistingFile::replaceable(m_batch.existing, outcome.output);
    }
    outcome.item = QFileInfo(outcome.output).fileName();
    // A new video already there is left as it is, before any part is made for it.
    if (std::optional<RowOutcome> kept =
            ExistingFile::skipOutcome(m_batch.existing, outcome.output, ExistingFile::Kind::Video, w.runner,
                                      MergeTexts::StatusFailed)) {
        kept->item = outcome.item;
        report.setStatus(kept->status);
        w.report = {};
        return *kept;
    }
    if (!w.firstMade) {
        w.firstMade = true;
        w.first = !w.ready ? MergePart{} : m_batch.joinFirst ? w.parts.firstList() : w.parts.firstRow(item.i);
    }

    const ItemProgress::Display start = ItemProgress::displayFor(0);
    report.setProgress(start.bar, start.label);
    const bool workFolder2 =
        w.folder.isValid() && WorkFolder::ensure(w.folder2) && WorkFolder::empty(w.folder2);

    const MergeSource &last = m_batch.joinSecond ? m_batch.second.last() : m_batch.second.at(item.j - 1);
    MergePart second;
    if (w.first.ok)
        second =
            m_batch.joinSecond ? w.parts.secondList(w.first.size) : w.parts.secondRow(item.j, w.first.size);

    // The save folder is read again for every new video: one moved into the work area since the
    // start fails its rows instead of writing where work folders are removed.
    bool made = false; // the new video's file was made, and what became of it is said
    if (w.first.ok && second.ok && workFolder2 && !PrivateFolder::insideWorkArea(w.workArea, now.folder) &&
        PathUtils::ensureFolder(PathUtils::folderOf(outcome.output))) {
        TempOutput written(outcome.output, &context().journal, w.replaceable);
        made = written.create();
        if (made) {
            const int transition = Transitions::entryFor(now.transitionIndex, Transitions::randomEntry);
            NewVideoFinish::Input in{w.first,
                                     second,
                                     ConversionPlan::baseName(last.path),
                                     written.path(),
                                     m_batch.targetExtension,
                                     now.transition,
                                     transition};
            outcome.success = w.finisher.make(in);
            outcome.reason = w.finisher.reason();
            outcome.detail = w.finisher.detail();
            if (w.finisher.crossedOver())
                outcome.transition = Transitions::filterNames().at(transition - 1);
            if (outcome.success && !report.mayCommit()) {
                outcome.success = false;
                outcome.reason.clear();
            }
            if (outcome.success && !written.commit()) {
                outcome.success = false;
                outcome.reason = written.failureReason();
            }
        }
    } else if (!w.first.ok || !second.ok) {
        const MergePart &failed = !w.first.ok ? w.first : second;
        outcome.reason = failed.reason;
        outcome.detail = failed.detail;
    }
    // Else a folder the new video needed: the batch's own work folders, or the save folder.
    if (!outcome.success && outcome.reason.isEmpty() && !made)
        outcome.reason =
            FailureReason::ofFolder(!w.folder.isValid() ? w.workArea
                                    : !workFolder2      ? w.folder2
                                                        : PathUtils::folderOf(outcome.output))
                .text;
    WorkFolder::remove(w.folder2);
    outcome.status = outcome.success ? MergeTexts::StatusDone : MergeTexts::StatusFailed;
    report.setStatus(outcome.status);
    w.report = {};
    w.runner.setLog(nullptr);
    return outcome;
}

QStringList MergeJob::plannedOutputs(const MergeBatch &batch, const MergeSettings::Values &values)
{
    BatchOutputPlanner outputs;
    outputs.setAvoidExisting(batch.existing == ExistingOutput::Number);
    for (const QVector<MergeSource> *list : {&batch.first, &batch.second}) {
        for (const MergeSource &source : *list)
            outputs.addSource(source.path);
    }
    QStringList planned;
    if (batch.first.isEmpty() || batch.second.isEmpty())
        return planned;
    // The title runRow gives a new video when the title choice stays as it is.
    for (const MergePlan::Item &item : MergePlan::order(int(batch.first.size()), int(batch.second.size()),
                                                        batch.joinFirst, batch.joinSecond)) {
        const QString title = ConversionPlan::baseName(
            values.titleFromFirst ? batch.first.at(batch.joinFirst ? 0 : item.i - 1).path
                                  : batch.second.at(batch.joinSecond ? 0 : item.j - 1).path);
        planned << outputs.claim(MergePlan::outputName(values.folder, item, title, batch.targetExtension));
    }
    return planned;
}

void MergeJob::endBatch()
{
    m_work.reset();
}
