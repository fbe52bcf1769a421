/*
 * Settles the output names of a batch in passes: all rows are planned and their sources
 * registered, kept names are handed back, then the remaining rows claim a name or take the one
 * given in batch.outputs. Later, row() plans a row again from the current settings and claims a
 * new name only when the wish changed. The mutex guards the row tables and those later claims; the
 * constructor needs no lock because no other thread has the object yet.
 */
#include "core/jobs/convert/ConversionBatchPlan.h"

#include <QMutexLocker>
#include <QSet>

using namespace ConversionPlan;

ConversionBatchPlan::ConversionBatchPlan(ConversionBatch batch, const ConversionSettings::Values &atStart,
                                         LeftoverJournal *journal, const QHash<int, QString> &kept)
    : m_batch(std::move(batch)), m_journal(journal),
      m_startFolder(resolveSaveFolder(atStart.folder, m_batch.relativeBase))
{
    m_outputs.setAvoidExisting(m_batch.existing == ExistingOutput::Number);
    m_rows.reserve(m_batch.rows.size());
    for (int i = 0; i < m_batch.rows.size(); ++i) {
        RowPlan p = plan(i, atStart);
        // Every local row is protected, whatever its kind; only the ones the job may delete are
        // counted as users of their file.
        if (!p.isStream) {
            m_outputs.addSource(p.source);
            if (!isPlaylist(p))
                m_sources.add(i, p.source);
        }
        m_rows.append(p);
    }
    // Claimed only once every source is known: row 1 must not take the name of row 5's source.
    // Rows an earlier batch did get their outputs back first, where they are still theirs.
    m_replaceable.resize(m_rows.size());
    QSet<int> named;
    for (RowPlan &p : m_rows) {
        // Rows covered by batch.outputs are left out, since their names are already fixed. When
        // claimKept() gives nothing back, the row stays out of `named` and claims a name in the
        // next loop.
        if (p.row >= m_batch.outputs.size() && !p.outputPath.isEmpty() && kept.contains(p.row)) {
            const QString output = m_outputs.claimKept(p.outputPath, kept.value(p.row));
            if (!output.isEmpty()) {
                setOutput(p, output, m_batch.targetExtension, m_batch.globalOptions);
                named.insert(p.row);
            }
        }
    }
    for (RowPlan &p : m_rows) {
        if (p.row < m_batch.outputs.size()) {
            setOutput(p, m_batch.outputs.at(p.row), m_batch.targetExtension, m_batch.globalOptions);
            if (m_batch.existing == ExistingOutput::Replace)
                m_replaceable[p.row] = m_batch.replaceable.value(p.row);
            continue;
        }
        if (!named.contains(p.row) && !p.outputPath.isEmpty())
            setOutput(p, m_outputs.claim(p.outputPath), m_batch.targetExtension, m_batch.globalOptions);
        m_replaceable[p.row] = ExistingFile::replaceable(m_batch.existing, p.outputPath);
    }
}

QString ConversionBatchPlan::plannedOutput(int row) const
{
    QMutexLocker lock(&m_mutex);
    return m_rows.value(row).outputPath;
}

FileIdentity ConversionBatchPlan::replaceable(int row) const
{
    QMutexLocker lock(&m_mutex);
    return m_replaceable.value(row);
}

RowPlan ConversionBatchPlan::plan(int row, const ConversionSettings::Values &values) const
{
    QString folder = resolveSaveFolder(values.folder, m_batch.relativeBase);
    if (folder.isEmpty())
        folder = m_startFolder;
    RowPlan p = planRow(m_batch.rows.at(row), m_batch.targetExtension, {values.saveBesideSource, folder},
                        m_batch.globalOptions, m_batch.streamHost, m_batch.relativeBase);
    p.row = row;
    return p;
}

RowPlan ConversionBatchPlan::row(int row, const ConversionSettings::Values &now)
{
    // Planned before the lock is taken: plan() reads only constant members.
    RowPlan fresh = plan(row, now);
    QMutexLocker lock(&m_mutex);
    RowPlan &planned = m_rows[row];
    // The wanted names are compared, not the output paths, because a claim may have altered the
    // latter. An unchanged wish keeps its claimed name and its replaceable file.
    if (fresh.wantedOutput == planned.wantedOutput)
        return planned;
    if (!fresh.outputPath.isEmpty())
        setOutput(fresh, m_outputs.claim(fresh.outputPath), m_batch.targetExtension, m_batch.globalOptions);
    m_replaceable[row] = ExistingFile::replaceable(m_batch.existing, fresh.outputPath);
    // Stored so that plannedOutput() and a later call for this row see the new name.
    planned = fresh;
    return planned;
}
