#pragma once

#include <QMetaType>
#include <QString>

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
    int row = -1; // set by the runner
};
Q_DECLARE_METATYPE(RowOutcome)
