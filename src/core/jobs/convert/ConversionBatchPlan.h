#pragma once

#include "core/jobs/batch/AfterRow.h"
#include "core/jobs/batch/BatchOutputPlanner.h"
#include "core/jobs/batch/ExistingOutput.h"
#include "core/jobs/batch/SourceUsage.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/convert/ConversionSettings.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QVector>

class LeftoverJournal;

// What a conversion works on, fixed when it starts.
struct ConversionBatch {
    QStringList rows;        // source texts of the conversion list, in list order
    QString targetExtension; // "mp4" … "mp3"
    QStringList globalOptions;
    ConversionPlan::StreamHost streamHost;
    // Relative save folders and sources are taken from here (the paths' relative base), never from
    // the encoder's working directory.
    QString relativeBase;
    ExistingOutput existing = ExistingOutput::Replace;
    // When not empty, the outputs of the rows as an earlier plan of the whole batch gave them (a
    // plan run item by item): row i writes outputs[i] and no name is chosen again; replaceable[i]
    // is then the file the plan chose to replace there (none when missing or invalid).
    QStringList outputs;
    QVector<FileIdentity> replaceable;
    // What is done with a source that may go once its row made its output (AfterRow): when empty,
    // it is removed; a front end may move it away instead.
    AfterRow::SourceAction sourceAction;
};

// The plan of a whole conversion batch, made before its first row runs: every row's output,
// unique within the batch and never the file of any row's source, and which rows read which
// source file (so a source is deleted only when no other row still needs it).
// Rows read the save choice again when they start; a row whose save choice changed since is
// planned again against the same batch, so its new output is unique too.
// Under the Replace rule the file standing under a row's output name when that name is planned is
// the one the row may replace; under Number and Skip the row replaces nothing.
// Thread-safe: rows may ask for their plan and finish from several threads at once.
class ConversionBatchPlan
{
public:
    // The journal, when given, writes down the rows' temporary outputs. `kept`: the outputs an
    // earlier batch over the same list wrote for some rows, which they get again where the names
    // are still theirs (BatchOutputPlanner::claimKept).
    ConversionBatchPlan(ConversionBatch batch, const ConversionSettings::Values &atStart,
                        LeftoverJournal *journal = nullptr, const QHash<int, QString> &kept = {});

    const ConversionBatch &batch() const { return m_batch; }
    LeftoverJournal *journal() const { return m_journal; }
    int count() const { return m_rows.size(); }

    // The plan of `row` for the save choice `now`. A blank save folder counts as the one the
    // batch started with.
    ConversionPlan::RowPlan row(int row, const ConversionSettings::Values &now);

    SourceUsage &sources() { return m_sources; }
    // The file the row's output may replace, looked at when its name was planned.
    FileIdentity replaceable(int row) const;
    // The row's output as the batch was planned (empty when it has none).
    QString plannedOutput(int row) const;

private:
    ConversionPlan::RowPlan plan(int row, const ConversionSettings::Values &values) const;

    const ConversionBatch m_batch;
    LeftoverJournal *const m_journal;
    const QString m_startFolder;
    BatchOutputPlanner m_outputs;
    SourceUsage m_sources;
    mutable QMutex m_mutex;
    QVector<ConversionPlan::RowPlan> m_rows;
    QVector<FileIdentity> m_replaceable;
};
