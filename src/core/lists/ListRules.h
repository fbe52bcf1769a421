#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the media lists as plain functions: which names are videos, how dropped text
// splits, where a moved row lands, what the merge counters show and which buttons are enabled.
namespace ListRules
{

// The extensions the lists take as videos: ".mp4", ".flv", ".mov", ".mkv", ".wmv", ".ts", ".avi".
const QStringList &videoExtensions();

// One of videoExtensions(), compared after lower-casing ASCII letters.
bool isVideoPath(const QString &path);

// Dropped text: one item alone, or several each followed by a line break (CR LF, LF or CR).
// Empty and blank pieces go.
QStringList splitDroppedText(const QString &text);

// Final index of row s moved to the place of row t (t < 0: below the last row), or -1 when
// nothing moves (s == t or s out of range).
int moveDestination(int s, int t, int rowCount);

template <typename T> bool applyMove(QList<T> &rows, int s, int t)
{
    const int to = moveDestination(s, t, int(rows.size()));
    if (to < 0)
        return false;
    T kept = rows.takeAt(s);
    rows.insert(to, kept);
    return true;
}

struct MergeCounters {
    QString firstLabel;
    QString secondLabel;
    bool mergeAllFirstEnabled = false;
    bool mergeAllSecondEnabled = false;
    qint64 total = 0;
    bool startEnabled = false;
};

// a, b: row counts of the two merge lists; the ticks are those of the two merge-all boxes.
MergeCounters mergeCounters(int a, int b, bool mergeAllFirst, bool mergeAllSecond);

// The merge counters while a job runs: a running merge keeps its merge-all boxes disabled (its
// start button is then its stop button and no longer follows the counters); a running
// conversion keeps a merge from starting.
MergeCounters heldByJobs(MergeCounters counters, bool mergeRunning, bool conversionRunning);

struct ButtonStates {
    bool add = true;
    bool addFolder = true;
    bool remove = true;
    bool clear = true;
    bool stream = true;
};

// locked: a job holds the list. The intake and deletion flags mark work of the list itself.
ButtonStates buttonStates(bool locked, bool dialogOpen, bool scanning, bool deleting);

// What "play" opens for a source cell: the web player followed by the address for an exact
// ".m3u8" extension (the address alone when no player is set), otherwise the text itself.
QString playTarget(const QString &source, const QString &webPlayer);
// A local path, or an address with a scheme.
bool isAddress(const QString &text);
// The folder to show for a source cell; empty for an address or a bare name.
QString folderTarget(const QString &source);

} // namespace ListRules
