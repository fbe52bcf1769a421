/*
 * Appends runs and notes to one list in call order, dropping each run's output first; empty notes
 * add no entry.
 */
#include "core/encoder/RunLog.h"

void RunLog::addRun(const QString &program, RunResult run, qint64 milliseconds)
{
    run.output.clear();
    Entry entry;
    entry.program = program;
    entry.run = std::move(run);
    entry.milliseconds = milliseconds;
    m_entries.append(std::move(entry));
}

void RunLog::addNotes(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    Entry entry;
    entry.notes = lines;
    m_entries.append(std::move(entry));
}
