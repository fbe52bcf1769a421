#pragma once

#include "core/jobs/batch/RowOutcome.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The lines korimbo-cli prints about its items, as pure functions of what they show.
namespace ItemLines
{

// What an item came to, for scripts: the same words whatever the language of the messages.
enum class Result { Done, Failed, Missing, IoError, Stopped, NotStarted, Skipped, Held };

// "done", "failed", "missing", "io-error", "stopped", "not-started", "skipped", "held" (an item of
// a plan another process works on now).
QString resultName(Result result);
// The result of an item that ran to its verdict (a success, else the verdict's status text).
Result resultOf(bool success, const QString &status);

// What one item came to, as --json reports it.
struct Report {
    QString source;
    QString output; // the output's final path; empty when the item failed or never ran
    QString status; // the item's verdict text, as the window shows it
    bool success = false;
    double seconds = 0;
    // A new video of a merge names its parts instead of a source: the sources of its first and
    // of its second part.
    QStringList first;
    QStringList second;
    QString reason; // why it failed, where that is told; else empty
    QString detail; // the encoder's own line the reason was read from; else empty
    // With --log: the item's log file ("log"), empty when none was written.
    bool logged = false;
    QString log;
    // A new video of a merge: the transition it got ("fade"), empty when its parts were joined
    // plainly.
    QString transition;
    // What of the source its output leaves out (a conversion).
    QVector<LeftOutTrack> dropped;
    Result result = Result::NotStarted;
};

// The text with every control character replaced by "?", so that it can never move the
// terminal's cursor or start an escape sequence.
QString printable(QString text);
// The file name of a source (the text after its last separator), or the whole text when that is
// empty; printable.
QString itemName(const QString &source);
// Columns a text takes on a terminal: two for wide (CJK) characters, none for combining marks.
int displayWidth(const QString &text);
// The text cut in the middle with "..." so that it takes at most `width` columns.
QString elide(const QString &text, int width);

// "0:07", "12:30", "1:02:03".
QString clock(qint64 seconds);
// Seconds still to go for an item `percent` done after `elapsedMs`; -1 when that cannot be told.
qint64 secondsLeft(qint64 elapsedMs, int percent);

// "[12/50] 旅行 1.mp4  42 %  0:12 left" (without the time when secondsLeft < 0; "[12] …" when count
// is 0, items that keep coming), the name elided
// so the line takes at most `width` columns (no limit when width <= 0). percent < 0: the item
// has started but reported no progress yet.
QString progressLine(int item, int count, const QString &name, int percent, qint64 secondsLeft, int width);
// "[12/50] 旅行 1.mp4  任务完成  /out/旅行 1.mkv", the output only when there is one, else the
// reason when there is one: "[3/50] a.txt  转换失败  Invalid data found when processing input".
QString verdictLine(int item, int count, const QString &name, const QString &status, const QString &output,
                    const QString &reason = QString());
// What an item works on, as the first keys of its JSON line: "source" and "output", or for a new
// video of a merge "first" and "second" (arrays) and "output". Without the braces.
QString jsonInputs(const Report &report);
// One JSON object on one line, without the line break; "source", "output", "status", "result",
// "reason", "detail", "log" (with --log only), "dropped", "success", "seconds"; for a new video of a merge "first" and
// "second" (arrays) stand first, in place of "source", "transition" follows "output", and there is
// no "dropped". "dropped" lists the tracks left out, each {"kind":"audio","stream":2,"codec":"aac"}
// ({"kind":"chapters"} for the chapters).
QString jsonLine(const Report &report);

} // namespace ItemLines
