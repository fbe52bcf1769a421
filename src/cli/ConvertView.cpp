/*
 * Turns the events of a batch into output: live lines kept by the board on a terminal, plain lines
 * elsewhere, no text when quiet, and JSON lines in any mode when asked for. The events fill in one
 * item per row, and close() counts those items for the summary and the exit status, so it has to
 * come after the last event.
 */
#include "cli/ConvertView.h"

#include "cli/CliTexts.h"
#include "core/jobs/convert/ConvertTexts.h"

ConvertView::ConvertView(Mode mode, bool json, const QStringList &sources, Sinks sinks)
    : m_mode(mode), m_json(json), m_sinks(std::move(sinks)), m_items(sources.size())
{
    for (int i = 0; i < sources.size(); ++i)
        m_items[i].report.source = sources.at(i);
}

void ConvertView::started(int row)
{
    Item &item = m_items[row];
    item.started = true;
    // Kept as the base for both the time left and the seconds reported at the end.
    item.startMs = m_sinks.clockMs();
    if (m_mode == Mode::Terminal) {
        m_board.setRunning(row, runningLine(row));
        flush();
    } else if (m_mode == Mode::Plain) {
        show(ItemLines::progressLine(row + 1, int(m_items.size()), ItemLines::itemName(item.report.source),
                                     -1, -1, 0));
    }
}

void ConvertView::progress(int row, int percent)
{
    Item &item = m_items[row];
    // A late report must not bring back the running line of a finished row, and an unchanged
    // percentage needs no redraw.
    if (item.over || item.percent == percent)
        return;
    item.percent = percent;
    if (m_mode == Mode::Terminal) {
        m_board.setRunning(row, runningLine(row));
        flush();
    }
}

void ConvertView::finished(int row, bool success, const QString &status, const QString &output)
{
    Item &item = m_items[row];
    item.over = true;
    item.report.success = success;
    item.report.status = status;
    item.report.output = success ? output : QString();
    // A row can finish without having started; it then has no start time and counts 0 seconds.
    // Otherwise 2000 ms to 14500 ms gives 12.5.
    item.report.seconds = item.started ? (m_sinks.clockMs() - item.startMs) / 1000.0 : 0.0;

    const QString verdict = ItemLines::verdictLine(
        row + 1, int(m_items.size()), ItemLines::itemName(item.report.source), status, item.report.output);
    if (m_mode == Mode::Terminal) {
        m_board.finish(row, verdict);
        flush();
    } else {
        show(verdict);
    }
    if (m_json)
        m_sinks.results(ItemLines::jsonLine(item.report) + QLatin1Char('\n'));
}

void ConvertView::notice(const QString &text)
{
    if (m_mode == Mode::Terminal) {
        m_board.print(text);
        flush();
    } else {
        show(text);
    }
}

int ConvertView::close()
{
    int succeeded = 0;
    int failed = 0;
    int notRun = 0;
    for (const Item &item : std::as_const(m_items)) {
        // finished() wrote no JSON line for such a row, so it gets its line here.
        if (!item.over) {
            ++notRun;
            if (m_json)
                m_sinks.results(ItemLines::jsonLine(item.report) + QLatin1Char('\n'));
        } else if (item.report.success) {
            ++succeeded;
        } else {
            ++failed;
        }
    }
    QString summary = CliTexts::Summary.arg(succeeded).arg(failed);
    if (notRun > 0)
        summary += CliTexts::SummaryNotRun.arg(notRun);
    notice(summary);
    // One failed or unfinished row is enough for 1. A batch without rows gives 0, as 0 equals 0.
    return succeeded == m_items.size() ? 0 : 1;
}

QString ConvertView::runningLine(int row) const
{
    const Item &item = m_items.at(row);
    const qint64 left =
        item.percent < 0 ? -1 : ItemLines::secondsLeft(m_sinks.clockMs() - item.startMs, item.percent);
    // One column spare: some terminals wrap as soon as the last column is written.
    return ItemLines::progressLine(row + 1, int(m_items.size()), ItemLines::itemName(item.report.source),
                                   item.percent, left, m_sinks.columns() - 1);
}

void ConvertView::show(const QString &plainLine)
{
    if (m_mode != Mode::Quiet)
        m_sinks.errors(plainLine + QLatin1Char('\n'));
}

void ConvertView::flush()
{
    // The board may have nothing new to draw; then nothing is written.
    const QString text = m_board.render();
    if (!text.isEmpty())
        m_sinks.errors(text);
}
