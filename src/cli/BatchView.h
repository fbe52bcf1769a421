#pragma once

#include "cli/ItemLines.h"
#include "cli/ProgressBoard.h"
#include "core/jobs/batch/RowOutcome.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// What korimbo-cli shows while a batch runs. On a terminal, standard error holds one line per
// running item, rewritten in place, and each item's verdict once it is over; when standard error
// is not a terminal, plain lines (an item's start and its verdict) with no cursor movement; quiet,
// only the verdicts of the items that failed, with their sources. With JSON on, standard output gets one JSON
// object per item as it ends, and at the close one for every item that never ran. Used on one thread; the
// workers' reports reach it through queued calls.
class BatchView
{
public:
    enum class Mode { Terminal, Plain, Quiet };

    struct Sinks {
        std::function<void(const QString &)> errors;  // standard error, written as given
        std::function<void(const QString &)> results; // standard output, whole lines
        std::function<int()> columns;                 // the terminal's width
        std::function<qint64()> clockMs;              // a monotonic clock
    };

    // One item per source, named by the source's file name.
    BatchView(Mode mode, bool json, const QStringList &sources, Sinks sinks);
    // Items as given (what --json reports of them before they run), each shown under its name.
    BatchView(Mode mode, bool json, const QVector<ItemLines::Report> &items, const QStringList &names,
              Sinks sinks);

    // An item that was not known when the batch started (a watch folder's): returns its row. From
    // then on the lines count the items without a total ("[12]").
    int add(const ItemLines::Report &item);
    // Each item's log: printed on standard error before its verdict (`verbose`), and named in its
    // JSON line (`files`, --log).
    void showLogs(bool verbose, bool files);

    void started(int row);
    void progress(int row, int percent);
    // `reason`: why a failed item failed, `detail` the encoder's line it was read from; `skipped`:
    // a success that converted nothing, its output there before the batch.
    void finished(int row, bool success, const QString &status, const QString &output,
                  const QString &reason = QString(), bool skipped = false, const QString &detail = QString());
    // The same from the row's outcome, with what only some jobs tell (a merge's transition).
    void finished(int row, const RowOutcome &outcome);
    // The batch is being ended: the items running now that fail were stopped, not broken.
    void ending();
    // Redraws the running lines when the terminal's width changed since they were drawn.
    void followWidth();
    // A message between the item lines (a stop request, say).
    void notice(const QString &text);
    // Reports the items that never ran and the totals; returns the exit status: 0 when every
    // item succeeded, 1 when any failed or never ran, else 3 (ExitStatus::NotDoneYet) when
    // another process holds one.
    int close();

private:
    struct Item {
        bool started = false;
        bool over = false;
        bool endedByStop = false;
        bool held = false;
        qint64 startMs = 0;
        int percent = -1;
        QString name;
        ItemLines::Report report;
    };

    QString runningLine(int row);
    // The total the lines show, 0 when items keep coming.
    int shownCount() const { return m_open ? 0 : int(m_items.size()); }
    void show(const QString &plainLine);
    void flush();

    const Mode m_mode;
    const bool m_json;
    const Sinks m_sinks;
    QVector<Item> m_items;
    ProgressBoard m_board;
    int m_columns = 0; // the width the running lines were drawn for
    bool m_open = false;
    bool m_verbose = false;
    bool m_logFiles = false;
};
