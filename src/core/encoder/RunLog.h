#pragma once

#include "core/encoder/EncoderRunner.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What one item ran, for its log: every command the runners given this log started (the
// encoder's and the prober's, probes included) with the program, its console as written and how
// it ended, in order, and the notes the item adds between them (the checks of its verdict). One per
// item; filled and read on the item's thread.
class RunLog
{
public:
    struct Entry {
        QString program; // empty for notes
        RunResult run;   // its console kept; the Run output (the same text in reads) is not
        qint64 milliseconds = 0;
        QStringList notes;
    };

    void addRun(const QString &program, RunResult run, qint64 milliseconds);
    void addNotes(const QStringList &lines);
    const QVector<Entry> &entries() const { return m_entries; }

private:
    QVector<Entry> m_entries;
};
