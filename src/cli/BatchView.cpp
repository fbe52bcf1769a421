/*
 * Turns the events of a batch's rows into terminal text, plain lines and JSON, keeping one Item
 * per row in m_items. A row is an index into that vector, in constructor order or as add()
 * returned it, and it is not range-checked. For a row, started() stamps the clock, progress()
 * moves the percentage, and finished() fixes the report and writes the verdict; close() then
 * counts the reports and picks the exit status. In terminal mode each change goes to m_board first
 * and reaches standard error through flush(), while the other modes write to the error sink
 * directly.
 */
#include "cli/BatchView.h"

#include "cli/CliLanguage.h"
#include "cli/CliTexts.h"
#include "cli/ExitStatus.h"
#include "core/jobs/convert/ConvertTexts.h"

namespace
{

QVector<ItemLines::Report> reportsOf(const QStringList &sources)
{
    QVector<ItemLines::Report> reports(sources.size());
    for (int i = 0; i < sources.size(); ++i)
        reports[i].source = sources.at(i);
    return reports;
}

QStringList namesOf(const QStringList &sources)
{
    QStringList names;
    for (const QString &source : sources)
        names << ItemLines::itemName(source);
    return names;
}

} // namespace

BatchView::BatchView(Mode mode, bool json, const QStringList &sources, Sinks sinks)
    : BatchView(mode, json, reportsOf(sources), namesOf(sources), std::move(sinks))
{
}

BatchView::BatchView(Mode mode, bool json, const QVector<ItemLines::Report> &items, const QStringList &names,
                     Sinks sinks)
    : m_mode(mode), m_json(json), m_sinks(std::move(sinks)), m_items(items.size())
{
    for (int i = 0; i < items.size(); ++i) {
        m_items[i].report = items.at(i);
        // value() gives an empty name when `names` is shorter than `items`, where at() would need
        // equal lengths.
        m_items[i].name = ItemLines::printable(names.value(i));
    }
}

int BatchView::add(const ItemLines::Report &item)
{
    // From here shownCount() returns 0 for the earlier rows too, since a total that keeps growing
    // would mislead.
    m_open = true;
    Item added;
    added.report = item;
    // showLogs() reaches only the rows present when it is called; a later row takes the setting
    // here.
    added.report.logged = m_logFiles;
    added.name = ItemLines::itemName(item.source);
    m_items.append(added);
    return int(m_items.size()) - 1;
}

void BatchView::showLogs(bool verbose, bool files)
{
    m_verbose = verbose;
    m_logFiles = files;
    for (Item &item : m_items)
        item.report.logged = files;
}

void BatchView::started(int row)
{
    Item &item = m_items[row];
    item.started = true;
    item.startMs = m_sinks.clockMs();
    if (m_mode == Mode::Terminal) {
        m_board.setRunning(row, runningLine(row));
        flush();
    } else if (m_mode == Mode::Plain) {
        show(ItemLines::progressLine(row + 1, shownCount(), item.name, -1, -1, 0));
    }
}

void BatchView::progress(int row, int percent)
{
    Item &item = m_items[row];
    // A report that comes after the verdict must not put the row back among the running lines. An
    // unchanged percentage costs no redraw.
    if (item.over || item.percent == percent)
        return;
    item.percent = percent;
    if (m_mode == Mode::Terminal) {
        m_board.setRunning(row, runningLine(row));
        flush();
    }
}

void BatchView::finished(int row, bool success, const QString &status, const QString &output,
                         const QString &reason, bool skipped, const QString &detail)
{
    Item &item = m_items[row];
    item.over = true;
    ItemLines::Report &report = item.report;
    report.success = success;
    report.output = success ? output : QString();
    // A row can finish without having started, and startMs would then be 0 and the time
    // meaningless. Started at 2000 ms and finished at 5500 ms gives 3.5.
    report.seconds = item.started ? (m_sinks.clockMs() - item.startMs) / 1000.0 : 0.0;
    // An encoder ended by the stop makes its row fail; that says nothing about its source.
    if (!success && item.endedByStop) {
        report.result = ItemLines::Result::Stopped;
        report.status = CliTexts::StatusStopped();
        report.reason.clear();
        report.detail.clear();
    } else {
        // Judged by the core's own words, then shown in the language of the messages.
        report.result = success && skipped ? ItemLines::Result::Skipped
                        : item.held        ? ItemLines::Result::Held
                                           : ItemLines::resultOf(success, status);
        report.status = CliLanguage::coreText(status);
        report.reason = CliLanguage::coreText(reason);
        report.detail = detail;
    }

    const int count = shownCount();
    QString verdict =
        ItemLines::verdictLine(row + 1, count, item.name, report.status, report.output, report.reason);
    // The transition is already in the report only when the RowOutcome overload made the call.
    if (!report.transition.isEmpty())
        verdict += QStringLiteral("  ") + CliTexts::TransitionUsed().arg(report.transition);
    if (m_mode == Mode::Terminal) {
        m_board.finish(row, verdict);
        flush();
    } else if (m_mode == Mode::Plain) {
        show(verdict);
    } else if (!success) {
        // Quiet still names each failure, by its whole source, so a script's log tells which.
        const QString source = report.source.isEmpty() ? item.name : ItemLines::printable(report.source);
        // Written to the sink directly, because show() drops everything in quiet mode.
        m_sinks.errors(ItemLines::verdictLine(row + 1, count, source, report.status, {}, report.reason) +
                       QLatin1Char('\n'));
    }
    if (m_json)
        m_sinks.results(ItemLines::jsonLine(item.report) + QLatin1Char('\n'));
}

void BatchView::finished(int row, const RowOutcome &outcome)
{
    if (m_verbose && !outcome.log.isEmpty()) {
        // Line by line, so that no character of an encoder's output reaches the terminal as control.
        QStringList lines = outcome.log.split(QLatin1Char('\n'));
        // A log ending in a newline splits into one empty piece too many: "a\nb\n" gives "a", "b"
        // and "".
        if (lines.last().isEmpty())
            lines.removeLast();
        for (QString &line : lines)
            line = ItemLines::printable(line);
        if (m_mode == Mode::Terminal) {
            for (const QString &line : std::as_const(lines))
                m_board.print(line);
            flush();
        } else {
            m_sinks.errors(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        }
    }
    // These fields must be set before the call below, which writes the verdict and the JSON line
    // from them.
    m_items[row].report.log = outcome.logFile;
    m_items[row].report.transition = outcome.transition;
    m_items[row].held = outcome.held && !outcome.success;
    m_items[row].report.dropped = outcome.dropped;
    finished(row, outcome.success, outcome.status, outcome.output, outcome.reason, outcome.skipped,
             outcome.detail);
}

void BatchView::ending()
{
    // Only rows running at this moment are marked: one that starts later and fails keeps its own
    // reason, and a marked row that still succeeds is reported as a success.
    for (Item &item : m_items)
        item.endedByStop = item.started && !item.over;
}

void BatchView::followWidth()
{
    if (m_mode != Mode::Terminal || m_sinks.columns() == m_columns)
        return;
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).started && !m_items.at(row).over)
            m_board.setRunning(row, runningLine(row));
    }
    flush();
}

void BatchView::notice(const QString &text)
{
    if (m_mode == Mode::Terminal) {
        // Printed through the board, which also holds the running lines, so that the text does not
        // land in the middle of them.
        m_board.print(text);
        flush();
    } else {
        show(text);
    }
}

int BatchView::close()
{
    int succeeded = 0;
    int failed = 0;
    int notRun = 0;
    int skipped = 0;
    int held = 0;
    for (const Item &item : std::as_const(m_items)) {
        skipped += item.report.result == ItemLines::Result::Skipped ? 1 : 0;
        held += item.report.result == ItemLines::Result::Held ? 1 : 0;
        if (!item.over) {
            ++notRun;
            if (m_json) {
                // A copy, so that the stored report keeps its own status.
                ItemLines::Report report = item.report;
                report.status = CliTexts::StatusNotStarted();
                m_sinks.results(ItemLines::jsonLine(report) + QLatin1Char('\n'));
            }
        } else if (item.report.success) {
            ++succeeded;
        } else {
            ++failed;
        }
    }
    // Held rows did not succeed, so `failed` includes them. With 3 successes, 1 real failure and 1
    // held row, failed is 2 and held 1, and the summary says 3 and 1. Skipped rows are likewise
    // among the successes.
    QString summary = CliTexts::Summary().arg(succeeded).arg(failed - held);
    if (skipped > 0)
        summary += CliTexts::SummarySkipped(skipped);
    if (held > 0)
        summary += CliTexts::SummaryHeld(held);
    if (notRun > 0)
        summary += CliTexts::SummaryNotRun().arg(notRun);
    notice(summary);
    // An empty batch ends here as a success, 0 being equal to 0.
    if (succeeded == m_items.size())
        return ExitStatus::Success;
    // With 4 successes and 1 held row, failed and held are both 1 and nothing is left unrun, so
    // the status is NotDoneYet; one real failure more makes failed 2 and the status ItemsFailed.
    return failed > held || notRun > 0 ? ExitStatus::ItemsFailed : ExitStatus::NotDoneYet;
}

QString BatchView::runningLine(int row)
{
    // Remembered for followWidth(), which redraws when the terminal no longer has this width.
    m_columns = m_sinks.columns();
    const Item &item = m_items.at(row);
    // Until the first percentage arrives, percent is -1 and there is nothing to estimate from, so
    // the time left is passed as -1 too.
    const qint64 left =
        item.percent < 0 ? -1 : ItemLines::secondsLeft(m_sinks.clockMs() - item.startMs, item.percent);
    // One column spare: some terminals wrap as soon as the last column is written.
    return ItemLines::progressLine(row + 1, shownCount(), item.name, item.percent, left,
                                   m_columns - 1);
}

void BatchView::show(const QString &plainLine)
{
    if (m_mode != Mode::Quiet)
        m_sinks.errors(plainLine + QLatin1Char('\n'));
}

void BatchView::flush()
{
    // The width is asked for again at each write, and when the board has nothing to send, standard
    // error is left alone.
    const QString text = m_board.render(m_sinks.columns());
    if (!text.isEmpty())
        m_sinks.errors(text);
}
