#include "core/jobs/merge/MergeJob.h"

#include "core/encoder/ItemProgress.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/BatchOutputPlanner.h"
#include "core/jobs/TempOutput.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/convert/RowVerdict.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/NewVideoFinish.h"
#include "core/jobs/merge/PartBuilder.h"
#include "core/jobs/merge/Transitions.h"
#include "core/jobs/merge/WorkFolder.h"
#include "core/platform/PathUtils.h"

#include <QFileInfo>

MergeJob::MergeJob(AppContext &context, MergeBatch batch, std::shared_ptr<const MergeSettings> settings,
                   QObject *parent)
    : QObject(parent), m_context(context), m_batch(std::move(batch)), m_settings(std::move(settings))
{
    qRegisterMetaType<MergeSummary>();
}

MergeJob::~MergeJob() = default;

void MergeJob::requestStop()
{
    m_stop.storeRelaxed(1);
}

bool MergeJob::isStopRequested() const
{
    return m_stop.loadRelaxed() != 0;
}

void MergeJob::run()
{
    using MergePlan::Item;
    const QVector<Item> items =
        MergePlan::order(m_batch.first.size(), m_batch.second.size(), m_batch.joinFirst, m_batch.joinSecond);
    MergeSummary summary;
    summary.planned = items.size();

    const QString folder1 = WorkFolder::first(m_context.workDir);
    const QString folder2 = WorkFolder::second(m_context.workDir);
    // Work folder 1 holds the parts for the whole batch; what an earlier batch left is stale.
    const bool workReady =
        WorkFolder::ensure(folder1) && WorkFolder::remove(folder1) && WorkFolder::ensure(folder1);

    // No new video may take the name of a source of the batch.
    BatchOutputPlanner outputs;
    for (const QVector<MergeSource> *list : {&m_batch.first, &m_batch.second}) {
        for (const MergeSource &source : *list)
            outputs.addSource(source.path);
    }

    const EncoderRunner runner = m_context.runner();
    PartBuilder parts(
        runner, m_batch, folder1,
        [this](int list, quint64 rowId, const QString &text) { emit rowDuration(list, rowId, text); },
        [this](int list, quint64 rowId) { emit rowFailed(list, rowId); });
    NewVideoFinish finisher(runner, m_batch.globalOptions, folder2,
                            [this](int bar, const QString &label) { emit itemProgress(bar, label); });

    QString title; // the New title: kept from part to part until a part of the chosen list sets it
    MergePart first;
    int builtFirst = 0;
    int count = 0;
    for (const Item &item : items) {
        const MergeSettings::Values now = m_settings->values();
        if (item.i != builtFirst) {
            builtFirst = item.i;
            const MergeSource &source = m_batch.first.at(m_batch.joinFirst ? 0 : item.i - 1);
            if (now.titleFromFirst)
                title = ConversionPlan::baseName(source.path);
            first = !workReady ? MergePart{} : m_batch.joinFirst ? parts.firstList() : parts.firstRow(item.i);
        }

        ++count;
        emit batchProgress(count, items.size());
        const ItemProgress::Display start = ItemProgress::displayFor(0);
        emit itemProgress(start.bar, start.label);
        const bool workFolder2 = WorkFolder::ensure(folder2) && WorkFolder::empty(folder2);

        const MergeSource &titled = m_batch.second.at(m_batch.joinSecond ? 0 : item.j - 1);
        if (!now.titleFromFirst)
            title = ConversionPlan::baseName(titled.path);
        const MergeSource &last = m_batch.joinSecond ? m_batch.second.last() : m_batch.second.at(item.j - 1);
        MergePart second;
        if (first.ok)
            second = m_batch.joinSecond ? parts.secondList(first.size) : parts.secondRow(item.j, first.size);

        const QString output =
            outputs.claim(MergePlan::outputName(now.folder, item, title, m_batch.targetExtension));
        bool success = false;
        if (first.ok && second.ok && workFolder2 && PathUtils::ensureFolder(PathUtils::folderOf(output))) {
            TempOutput written(output);
            if (written.create()) {
                NewVideoFinish::Input in{
                    first,
                    second,
                    ConversionPlan::baseName(last.path),
                    written.path(),
                    m_batch.targetExtension,
                    now.transition,
                    Transitions::entryFor(now.transitionIndex, Transitions::randomEntry)};
                success = finisher.make(in) && RowVerdict::outputWritten(written.path()) && written.commit();
            }
        }
        WorkFolder::remove(folder2);

        emit newVideoDone(count, output, success);
        if (success)
            ++summary.made;
        else
            summary.failed.append(QFileInfo(output).fileName());
        if (isStopRequested() || m_context.isShuttingDown())
            break;
    }
    WorkFolder::remove(folder1);
    WorkFolder::remove(folder2);
    emit finished(summary);
}
