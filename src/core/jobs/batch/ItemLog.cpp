/*
 * Turns an item's outcome and the entries of its run log into one text, and keeps such texts as
 * files. text() walks the entries in order, shortens each run's console output with bounded() and
 * closes the run with endOf(). write() stores a finished text under the name fileName() builds,
 * and batchFolder() makes a batch's folder and prunes older ones by their name pattern. The file
 * functions report failure as an empty string.
 */
#include "core/jobs/batch/ItemLog.h"

#include "core/encoder/RunLog.h"
#include "core/jobs/CoreTexts.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/platform/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace ItemLog
{

namespace
{

QString secondsOf(qint64 milliseconds)
{
    return QString::number(milliseconds / 1000.0, 'f', 2);
}

// How a run ended, in one line.
QString endOf(const RunLog::Entry &entry)
{
    const RunResult &run = entry.run;
    const QString seconds = secondsOf(entry.milliseconds);
    // The first flag that is set decides the line: a run with both idleTimedOut and crashed set is
    // told as silent, so the particular causes have to stay above the signal and the exit status.
    if (!run.started)
        return JobTexts::LogNotStarted;
    if (run.idleTimedOut)
        return JobTexts::LogSilent.arg(seconds);
    if (run.overran)
        return JobTexts::LogOverran.arg(seconds);
    if (run.endedOnInput)
        return JobTexts::LogEndedOnInput.arg(seconds);
    if (run.crashed)
        return JobTexts::LogSignalled.arg(seconds);
    return JobTexts::LogExited.arg(run.exitCode).arg(seconds);
}

// The batch folders' names: "20240501-093012-345-conversion", a number added when two start in one
// millisecond.
const QRegularExpression &batchName()
{
    // A job such as "Clip" would give a folder that does not match here, and so is neither counted
    // nor removed.
    static const QRegularExpression name(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-[a-z]+(?:-\\d+)?$"));
    return name;
}

} // namespace

QString bounded(const QString &output, qsizetype limit)
{
    QString text = output;
    // CRLF goes first; the other way round, each one would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.size() <= limit)
        return text;
    // With a limit of 65536 the head is 16384 and the tail 49152, so a text of 100000 characters
    // loses 34464. The line about the cut comes on top of the limit.
    const qsizetype head = limit / 4;
    const qsizetype tail = limit - head;
    return text.left(head) + QLatin1Char('\n') + JobTexts::LogCut.arg(text.size() - head - tail) +
           QLatin1Char('\n') + text.right(tail);
}

QString text(const RowOutcome &outcome, const RunLog &log)
{
    QStringList lines{JobTexts::LogItem.arg(outcome.item)};
    if (!outcome.output.isEmpty())
        lines << JobTexts::LogOutput.arg(QDir::toNativeSeparators(outcome.output));
    lines << JobTexts::LogStatus.arg(CoreTexts::shown(outcome.status));
    if (!outcome.reason.isEmpty())
        lines << JobTexts::LogReason.arg(CoreTexts::shown(outcome.reason));
    if (!outcome.detail.isEmpty())
        lines << JobTexts::LogDetail.arg(outcome.detail);

    const qsizetype limit = outcome.success ? DoneOutput : FailedOutput;
    int number = 0;
    for (const RunLog::Entry &entry : log.entries()) {
        // An entry without a program only carries notes; it takes no number, so the commands stay
        // counted without gaps.
        if (entry.program.isEmpty()) {
            lines << entry.notes;
            continue;
        }
        lines << QString() << JobTexts::LogCommand.arg(++number)
              << Platform::shellLine(entry.program, entry.run.command.arguments());
        const QString output = bounded(entry.run.console, limit);
        if (!output.isEmpty())
            lines << (output.endsWith(QLatin1Char('\n')) ? output.chopped(1) : output);
        lines << endOf(entry);
    }
    if (number == 0)
        lines << QString() << JobTexts::LogNoCommand;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString fileName(int row, const QString &item)
{
    QString name = item;
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // The name goes in last, so a "%2" inside it is not taken for a placeholder.
    return QStringLiteral("%1 %2.log").arg(row + 1, 4, 10, QLatin1Char('0')).arg(name.left(60));
}

QString write(const QString &folder, int row, const QString &item, const QString &text)
{
    const QString path = QDir(folder).filePath(fileName(row, item));
    QSaveFile file(path);
    // The folder has to exist before the open. QSaveFile replaces its target only at commit(), so
    // a failed write leaves an earlier log as it was.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return {};
    return QDir::toNativeSeparators(path);
}

QString batchFolder(const QString &logsFolder, const QString &job, int kept)
{
    QDir logs(logsFolder);
    if (!logs.mkpath(QStringLiteral(".")))
        return {};
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-")) + job;
    QString name = stamp;
    for (int n = 2; logs.exists(name); ++n)
        name = stamp + QLatin1Char('-') + QString::number(n);
    if (!logs.mkdir(name))
        return {};
    // By name, which is by time: the oldest first.
    QStringList batches;
    for (const QString &entry : logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (batchName().match(entry).hasMatch())
            batches << entry;
    }
    // With 12 batches and 10 kept, i takes 0 and 1, the two oldest. A `kept` below 1 counts as 1,
    // and the new folder is passed over even if a clock set back sorts it first.
    for (int i = 0; i + qMax(1, kept) < batches.size(); ++i) {
        if (batches.at(i) != name)
            QDir(logs.filePath(batches.at(i))).removeRecursively();
    }
    return QDir::toNativeSeparators(logs.filePath(name));
}

} // namespace ItemLog
