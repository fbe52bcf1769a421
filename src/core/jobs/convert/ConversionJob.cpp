#include "core/jobs/convert/ConversionJob.h"

#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaProbe.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/jobs/convert/RowVerdict.h"
#include "core/platform/PathUtils.h"

#include <QFile>
#include <QFileInfo>

ConversionJob::ConversionJob(AppContext &context, ConversionBatch batch,
                             std::shared_ptr<const ConversionSettings> settings, QObject *parent)
    : QObject(parent), m_context(context), m_batch(std::move(batch)), m_settings(std::move(settings))
{
}

void ConversionJob::requestStop()
{
    m_stop.storeRelaxed(1);
}

bool ConversionJob::isStopRequested() const
{
    return m_stop.loadRelaxed() != 0;
}

void ConversionJob::run()
{
    const int count = m_batch.rows.size();
    for (int row = 0; row < count && !m_context.isShuttingDown(); ++row) {
        emit batchProgress(row + 1, count);
        convertRow(row);
        if (isStopRequested())
            break;
    }
    emit finished();
}

void ConversionJob::convertRow(int row)
{
    using namespace ConversionPlan;
    const ConversionSettings::Values now = m_settings->values();
    const RowPlan plan =
        planRow(m_batch.rows.at(row), m_batch.targetExtension, SaveChoice{now.saveBesideSource, now.folder},
                m_batch.globalOptions, m_batch.streamHost);
    const EncoderRunner runner = m_context.runner();

    ItemProgress progress;
    progress.setDuration(MediaProbe::duration(runner, m_batch.globalOptions, plan.source));
    progress.setResultText(ConvertTexts::StatusConverting);
    emit rowStatus(row, ConvertTexts::StatusConverting);
    ItemProgress::Display last = ItemProgress::displayFor(0);
    emit itemProgress(last.bar, last.label);

    if (plan.isStream || !now.saveBesideSource)
        PathUtils::ensureFolder(PathUtils::folderOf(plan.outputPath));
    // The plan never names the source as output; checked again here because this deletes.
    if (QFileInfo(plan.outputPath) != QFileInfo(plan.source))
        QFile::remove(plan.outputPath);

    const ProgressHandler handler = progress.handler([this, &last](const ItemProgress::Display &shown) {
        if (shown.bar == last.bar && shown.label == last.label)
            return; // most chunks change nothing visible; spare the window thread
        last = shown;
        emit itemProgress(shown.bar, shown.label);
    });

    QVector<RunResult> runs;
    for (const EncoderCommand &command : plan.commands) {
        if (m_context.isShuttingDown())
            break;
        runs.append(runner.run(command, handler));
        // A later run would only work on a broken intermediate file.
        if (!runs.last().ok() || runs.last().sawInputLoss)
            break;
    }
    if (!plan.tempPath.isEmpty())
        QFile::remove(plan.tempPath);
    // The encoder's last position is rarely its very end: the item is over, show it so.
    if (!runs.isEmpty() && last.label != ItemProgress::displayFor(100).label)
        emit itemProgress(100, ItemProgress::displayFor(100).label);

    const RowVerdict::Verdict verdict =
        RowVerdict::judge(runs, plan.commands.size(), RowVerdict::outputWritten(plan.outputPath));
    emit rowStatus(row, verdict.status);

    const bool playlist = plan.isStream || plan.sourceExtension.toLower() == QLatin1String(".m3u8");
    if (verdict.success && !playlist && m_settings->values().deleteSource)
        QFile::remove(plan.source);
}
