/*
 * Runs a clip batch in three steps: planBatch() builds the shared plan and the subtitle file,
 * runRow() clips one row against them, and endBatch() drops the plan and the folder. The plan and
 * the file name are set before the rows start and only read by them. The command table is written
 * by the rows themselves, so it has a mutex.
 */
#include "core/jobs/clip/ClipJob.h"

#include "core/jobs/AppContext.h"
#include "core/jobs/batch/PrivateFolder.h"
#include "core/jobs/clip/ClipRow.h"

#include <QFile>
#include <QFileInfo>

ClipJob::ClipJob(AppContext &context, ClipBatch batch, QObject *parent)
    : BatchJob(context, BatchOutcome::Job::Clip, parent), m_batch(std::move(batch))
{
}

ClipJob::~ClipJob() = default;

QStringList ClipJob::commandOf(int row) const
{
    QMutexLocker lock(&m_commandsMutex);
    return m_commands.value(row);
}

void ClipJob::planBatch()
{
    {
        QMutexLocker lock(&m_commandsMutex);
        // Cleared at the start and not in endBatch(), so commandOf() still answers after a run has
        // ended.
        m_commands.clear();
    }
    m_plan = std::make_unique<ClipBatchPlan>(m_batch, &context().journal, keptOutputs());
    // The subtitle reaches the encoder as a file, never as filter text: no character of it can
    // change the graph, and "%" stays a plain character.
    m_textFile.clear();
    if (!m_batch.parameters.options.subtitle)
        return;
    m_work = std::make_unique<PrivateFolder>(context().workDir, QStringLiteral("clip"), &context().journal);
    if (!m_work->isValid())
        return;
    QFile file(m_work->filePath(QStringLiteral("subtitle.txt")));
    if (file.open(QIODevice::WriteOnly) &&
        file.write(m_batch.parameters.options.subtitleText.toUtf8()) >= 0) {
        // Closed first, so that buffered text is written out before an encoder opens the file by
        // name.
        file.close();
        m_textFile = file.fileName();
    }
}

RowOutcome ClipJob::runRow(int row, const RowReport &report)
{
    EncoderRunner runner = context().runner();
    runner.setLog(report.log);
    RowOutcome outcome = ClipRow::clip(
        *m_plan, row, m_textFile, runner, report,
        [this, row](const QString &text) { emit rowDuration(row, text); },
        [this, row](const QStringList &arguments) {
            QMutexLocker lock(&m_commandsMutex);
            m_commands.insert(row, arguments);
        });
    outcome.item = QFileInfo(m_plan->source(row)).fileName();
    outcome.source = m_plan->source(row);
    return outcome;
}

QString ClipJob::plannedOutput(int row) const
{
    // Empty before planBatch(), after endBatch() and for a row outside the plan.
    return m_plan && row >= 0 && row < m_plan->count() ? m_plan->output(row) : QString();
}

void ClipJob::endBatch()
{
    m_work.reset();
    m_plan.reset();
}
