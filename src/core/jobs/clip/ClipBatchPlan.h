#pragma once

#include "core/jobs/clip/ClipGraph.h"
#include "core/jobs/clip/ClipParameters.h"
#include "core/jobs/convert/ConversionBatchPlan.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class LeftoverJournal;

// What a clip batch works on, fixed when it starts.
struct ClipBatch {
    QStringList rows;        // source paths of the clip list, in list order
    QString targetExtension; // "mp4" … "wmv"
    QStringList globalOptions;
    ClipParameters parameters;
    QString fontFile;     // the subtitle font's file
    QString saveFolder;   // absolute; created when missing
    QString relativeBase; // relative sources are taken from here
    quint32 seed = 0;     // for the random files and transitions; 0 draws one
    // A file of the batch's wanted name that was there before: the window's clip job never
    // replaces one and writes under the next free number instead.
    ExistingOutput existing = ExistingOutput::Number;
    // When not empty, the rows as an earlier plan of the whole batch gave them (a plan run item by
    // item): row i writes outputs[i] with the files resources[i], and nothing is chosen or drawn
    // again; replaceable[i] is the file the plan chose to replace there (none when missing).
    QStringList outputs;
    QVector<ClipRowResources> resources;
    QVector<FileIdentity> replaceable;
};

// The plan of a whole clip batch, made before its first row runs: every row's source, its new
// video "<save folder>/<base name>.<format>" (unique within the batch, never the file of a
// source or of an image, sound or font the options read, and, unless the batch says otherwise,
// never a file that exists before the batch: "a.mp4" there makes the row's "a_2.mp4") and the
// files it draws from the options' folders. Immutable once made, so any thread may read it.
class ClipBatchPlan
{
public:
    // The journal, when given, writes down the rows' temporary outputs. `kept`: the new videos an
    // earlier batch over the same list made for some rows, which they get again where the names
    // are still theirs (BatchOutputPlanner::claimKept), though the files are there.
    explicit ClipBatchPlan(ClipBatch batch, LeftoverJournal *journal = nullptr,
                           const QHash<int, QString> &kept = {});

    const ClipBatch &batch() const { return m_batch; }
    LeftoverJournal *journal() const { return m_journal; }
    int count() const { return int(m_rows.size()); }
    QString source(int row) const { return m_rows.at(row).source; }
    QString output(int row) const { return m_rows.at(row).output; }
    // The file the row's new video may replace, looked at when the batch was planned.
    FileIdentity replaceable(int row) const { return m_rows.at(row).replaceable; }
    // The row's files; the subtitle's text file and the background's size are the row's to add.
    ClipRowResources resources(int row) const { return m_rows.at(row).resources; }

    // The transitions "随机转场" draws from: entrances that suit a start from black.
    static const QStringList &transitions();

private:
    struct Row {
        QString source;
        QString output;
        ClipRowResources resources;
        FileIdentity replaceable;
    };

    const ClipBatch m_batch;
    LeftoverJournal *const m_journal;
    QVector<Row> m_rows;
};
