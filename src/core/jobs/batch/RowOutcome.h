#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// A track of a source that a row's output does not hold: its kind ("video", "audio", "subtitle",
// "cover", "attachment", or "chapters" for all of a source's chapters), the source's stream
// number (-1 for the chapters) and its codec as the source holds it.
struct LeftOutTrack {
    QString kind;
    int stream = -1;
    QString codec;

    bool operator==(const LeftOutTrack &o) const
    {
        return kind == o.kind && stream == o.stream && codec == o.codec;
    }
};

// What one row of a batch came to: the verdict, the status text its row shows, a short reason
// when it failed (empty where none is told; FailureReason), the encoder's own line it was read
// from, and the output it was to write. The output is
// there, under its final name, only when the row succeeded. A skipped row counts as a success:
// its output was there before the batch and the row left it as it was.
struct RowOutcome {
    bool success = false;
    bool skipped = false;
    // The output holds everything of the sources that its target could hold: a row that left
    // something out may still succeed, but never lets its sources go (AfterRow).
    bool complete = true;
    // Not run here because another process works on it now (an item of a plan): neither done nor
    // failed.
    bool held = false;
    QString status;
    // Also beside a success that came about otherwise than planned (a copy the container refused,
    // encoded again).
    QString reason;
    QString detail;
    QString output;
    // How the user knows the row in a message: the file name of its source, or of the new video.
    QString item;
    // The one local file the row read (a conversion's or a clip's source); empty for an address
    // and a merge's new video.
    QString source;
    // A new video of a merge: the transition between its parts (the filter's name, "fade"); empty
    // when the parts were joined plainly. Empty for every other job.
    QString transition;
    // What of the source the output leaves out because its container cannot carry it (a
    // conversion; empty for every other job).
    QVector<LeftOutTrack> dropped;
    // The row's log (ItemLog), where its front end asked for it (BatchJob::setItemLogs): its text
    // and the file it was written to.
    QString log;
    QString logFile;
    int row = -1; // set by the runner
};
Q_DECLARE_METATYPE(RowOutcome)
