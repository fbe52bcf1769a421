/*
 * Reports on a watch from its state file, without starting one. run() finds and loads the file,
 * asks whether another process holds it, and gathers live items and recorded verdicts into one
 * list of entries, which it prints as JSON lines or as text grouped by state. Live items count
 * only while the file is held. stateFile() is shared with the watch command, so that writer and
 * reader choose between the same two folders.
 */
#include "cli/watch/WatchStatus.h"

#include "cli/CliLanguage.h"
#include "cli/CliOutput.h"
#include "cli/ItemLines.h"
#include "cli/watch/WatchCliTexts.h"
#include "core/jobs/watch/WatchState.h"
#include "core/platform/AppPaths.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace WatchStatus
{

namespace
{

// Filled by position in run(), so the order of the fields matters. Waiting and queued entries set
// only the first two and running ones the first three; the rest stay empty, and the output leaves
// empty fields out.
struct Entry {
    QString source;
    QString state; // the JSON word
    QString output;
    QString status;
    QString reason;
    QString afterwards;
};

QString lineOf(const QJsonObject &object)
{
    // The compact form has no line breaks, and JSON escapes those inside strings, so one object is
    // exactly one line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
}

// These words are printed in the JSON and also matched against the `kinds` table in run(). A word
// missing from that table would drop its entries from the text output.
QString stateWord(WatchRecord::Verdict verdict)
{
    switch (verdict) {
    case WatchRecord::Verdict::Done:
        return QStringLiteral("done");
    case WatchRecord::Verdict::Skipped:
        return QStringLiteral("skipped");
    case WatchRecord::Verdict::Failed:
        break;
    }
    return QStringLiteral("failed");
}

} // namespace

QString stateFile(const AppPaths &paths, const QString &outputFolder, const QString &format, bool create)
{
    const QString inState = WatchState::fileFor(paths.stateFolder, outputFolder, format);
    const QString inData = WatchState::fileFor(paths.dataFolder, outputFolder, format);
    // The state folder is preferred, and the data folder is not made when the state folder could
    // be. If neither can be made, the path in the state folder is returned, so the caller's later
    // error names that one.
    if (create)
        return PathUtils::ensureFolder(paths.stateFolder) || !PathUtils::ensureFolder(paths.dataFolder) ? inState
                                                                                                        : inData;
    // A reader creates nothing. The data folder's file is chosen only if it exists and the other
    // does not; if both or neither exist, the state folder's path is the answer.
    return !QFileInfo::exists(inState) && QFileInfo::exists(inData) ? inData : inState;
}

int run(const CliOptions::Watch &options, const AppPaths &paths)
{
    const QString output = PathUtils::resolvedFolder(options.outputFolder, QDir::currentPath());
    WatchState state(stateFile(paths, output, options.format, false), output, options.format);
    // The file is read without taking the lock, so asking for the status does not keep a watch
    // from starting.
    if (!state.load()) {
        CliOutput::toStandardError(WatchCliTexts::StateBroken().arg(state.file()) + QLatin1Char('\n'));
        return 1;
    }
    QString holder;
    // heldByOther also fills `holder`, which is used below only when `watching` is true.
    const bool watching = state.heldByOther(holder);
    // What a watch that ended left in the file says nothing of now.
    const WatchLive live = watching ? state.live() : WatchLive{};

    // The order of these loops is the order of the JSON lines: waiting, queued, running, then the
    // records. Nothing is merged, so a source found both among the live items and in the records
    // gives two entries.
    QVector<Entry> entries;
    for (const QString &source : live.waiting)
        entries.append({source, QStringLiteral("waiting")});
    for (const QString &source : live.queued)
        entries.append({source, QStringLiteral("queued")});
    for (const auto &running : live.running)
        entries.append({running.first, QStringLiteral("running"), running.second});
    for (const WatchRecord &r : state.records())
        entries.append({r.source, stateWord(r.verdict), r.output, r.status, r.reason, r.afterwards});

    if (options.json) {
        // The first line describes the watch itself, and "holder" is present only while one is
        // running. A reader has to treat it differently from the lines for sources that follow.
        QJsonObject head{{QStringLiteral("watching"), watching}, {QStringLiteral("state_file"), state.file()}};
        if (watching)
            head.insert(QStringLiteral("holder"), holder);
        QString text = lineOf(head);
        for (const Entry &e : std::as_const(entries)) {
            QJsonObject o{{QStringLiteral("source"), e.source}, {QStringLiteral("state"), e.state}};
            // Empty fields are left out rather than written as "", so a reader must allow for
            // missing keys. Status, reason and afterwards go through CliLanguage::coreText; the
            // paths are written as they are.
            if (!e.output.isEmpty())
                o.insert(QStringLiteral("output"), e.output);
            if (!e.status.isEmpty())
                o.insert(QStringLiteral("status"), CliLanguage::coreText(e.status));
            if (!e.reason.isEmpty())
                o.insert(QStringLiteral("reason"), CliLanguage::coreText(e.reason));
            if (!e.afterwards.isEmpty())
                o.insert(QStringLiteral("afterwards"), CliLanguage::coreText(e.afterwards));
            text += lineOf(o);
        }
        CliOutput::toStandardOutput(text);
        return 0;
    }

    QString text = (watching ? WatchCliTexts::StatusWatching().arg(holder) : WatchCliTexts::StatusNotWatching()) +
                   QLatin1Char('\n');
    if (entries.isEmpty())
        text += WatchCliTexts::StatusNone().arg(state.file()) + QLatin1Char('\n');
    // The first text is compared with Entry::state and the second is the heading. The order of
    // this table is the order of the groups in the text output.
    const QList<QPair<QString, QString>> kinds{{QStringLiteral("waiting"), WatchCliTexts::KindWaiting()},
                                               {QStringLiteral("queued"), WatchCliTexts::KindQueued()},
                                               {QStringLiteral("running"), WatchCliTexts::KindRunning()},
                                               {QStringLiteral("done"), WatchCliTexts::KindDone()},
                                               {QStringLiteral("skipped"), WatchCliTexts::KindSkipped()},
                                               {QStringLiteral("failed"), WatchCliTexts::KindFailed()}};
    for (const auto &kind : kinds) {
        QStringList lines;
        for (const Entry &e : std::as_const(entries)) {
            if (e.state != kind.first)
                continue;
            QString line = QStringLiteral("  ") + ItemLines::printable(e.source);
            // A failed item shows its reason, or its status when no reason was recorded. Running
            // and done items show their output; waiting, queued and skipped ones show just the
            // source here.
            if (kind.first == QLatin1String("failed"))
                line += QStringLiteral("  ") +
                        ItemLines::printable(CliLanguage::coreText(e.reason.isEmpty() ? e.status : e.reason));
            else if (kind.first == QLatin1String("running") || kind.first == QLatin1String("done"))
                line += QStringLiteral("  ") + ItemLines::printable(e.output);
            if (!e.afterwards.isEmpty())
                line += QStringLiteral("  ") + ItemLines::printable(CliLanguage::coreText(e.afterwards));
            lines << line;
        }
        // A kind without entries gets no heading.
        if (lines.isEmpty())
            continue;
        // The count is taken from the gathered lines, so two finished files give "已完成：2 个" above
        // their two indented lines.
        text += WatchCliTexts::StatusHeading().arg(kind.second).arg(lines.size()) + QLatin1Char('\n');
        text += lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    CliOutput::toStandardOutput(text);
    return 0;
}

} // namespace WatchStatus
