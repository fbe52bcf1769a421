#pragma once

#include "core/platform/FileIdentity.h"

#include <QString>

// What a row a batch did leaves behind for a later batch over the same list to judge it by: the
// output it wrote and its source file as it stood when the row was over (a source the row
// deleted has none).
struct FinishedRow {
    QString output;
    QString source; // empty for a row that read no local file (a playlist address)
    FileStamp sourceStamp;

    bool isEmpty() const { return output.isEmpty(); }

    // The earlier work of a row still stands for a batch that plans `plannedOutput` for it: that is
    // the output the row wrote, which is still there, and the source is the file it was then,
    // unchanged (identity, size and time), or still gone when the row's batch deleted it.
    bool stillDone(const QString &plannedOutput) const;

    friend bool operator==(const FinishedRow &a, const FinishedRow &b)
    {
        const bool sameStamp =
            a.sourceStamp == b.sourceStamp || (!a.sourceStamp.valid() && !b.sourceStamp.valid());
        return a.output == b.output && a.source == b.source && sameStamp;
    }
};
