/*
 * Pure functions that decide what the media lists accept, show and allow; they hold no state apart
 * from the constant extension list, and callers pass in counts and flags and apply the result
 * themselves. The merge rules chain: mergeCounters() works out the numbers and heldByJobs() then
 * takes away what a running job forbids.
 */
#include "core/lists/ListRules.h"

#include "core/lists/ListTexts.h"

#include "core/platform/PathUtils.h"
#include "core/text/TextLines.h"

#include <QUrl>

namespace ListRules
{

const QStringList &videoExtensions()
{
    static const QStringList extensions =
        QStringLiteral(".mp4,.flv,.mov,.mkv,.wmv,.ts,.avi").split(QLatin1Char(','));
    return extensions;
}

bool isVideoPath(const QString &path)
{
    QString extension = PathUtils::extensionOf(path);
    // Only A to Z are folded, so ".MP4" matches while a letter that Unicode lower-casing would
    // turn into ASCII, such as the Kelvin sign for k, does not.
    for (QChar &c : extension) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return videoExtensions().contains(extension);
}

QStringList splitDroppedText(const QString &text)
{
    // File managers here end lines with a bare line feed as often as with CR LF.
    QStringList pieces = TextLines::split(text);
    pieces.removeIf(TextLines::isBlank);
    return pieces;
}

int moveDestination(int s, int t, int rowCount)
{
    if (s < 0 || s >= rowCount || s == t)
        return -1;
    // With 5 rows, s = 1 and t = -1 give 4. For s = 4 the same t also becomes 4, which is why the
    // result is compared with s once more.
    if (t < 0 || t >= rowCount)
        t = rowCount - 1;
    return t == s ? -1 : t;
}

MergeCounters mergeCounters(int a, int b, bool mergeAllFirst, bool mergeAllSecond)
{
    MergeCounters c;
    c.firstLabel = ListTexts::countLabel(a);
    c.secondLabel = ListTexts::countLabel(b);
    c.mergeAllFirstEnabled = a >= 2;
    c.mergeAllSecondEnabled = b >= 2;
    // 46,341 rows in each list already overflow an int.
    const qint64 factorA = mergeAllFirst && a > 0 ? 1 : a;
    // A ticked box counts its whole list as one item: 3 and 4 rows give 12, or 4 with the first
    // box ticked. An empty list stays 0 even when ticked, so the total is 0 and the start stays
    // disabled.
    const qint64 factorB = mergeAllSecond && b > 0 ? 1 : b;
    c.total = factorA * factorB;
    c.startEnabled = c.total > 0;
    return c;
}

MergeCounters heldByJobs(MergeCounters counters, bool mergeRunning, bool conversionRunning)
{
    // Only ever switches flags off, so a button the counters had disabled stays disabled.
    if (mergeRunning) {
        counters.mergeAllFirstEnabled = false;
        counters.mergeAllSecondEnabled = false;
    }
    if (mergeRunning || conversionRunning)
        counters.startEnabled = false;
    return counters;
}

ButtonStates buttonStates(bool locked, bool dialogOpen, bool scanning, bool deleting)
{
    ButtonStates s;
    s.add = !locked && !dialogOpen;
    s.addFolder = !locked && !scanning;
    s.remove = !locked && !deleting;
    s.clear = !locked;
    s.stream = !locked;
    return s;
}

QString playTarget(const QString &source, const QString &webPlayer)
{
    if (source.isEmpty())
        return {};
    if (PathUtils::extensionOf(source) == QLatin1String(".m3u8") && !webPlayer.isEmpty())
        return webPlayer + source;
    return source;
}

bool isAddress(const QString &text)
{
    // A scheme of one letter is a drive ("C:/...") rather than an address.
    const int colon = text.indexOf(QStringLiteral("://"));
    // The comparison with 1 covers both a missing "://" (-1) and a drive letter (1). A file URL is
    // not an address here either.
    return colon > 1 && QUrl(text).isValid() && !QUrl(text).isLocalFile();
}

QString folderTarget(const QString &source)
{
    if (isAddress(source))
        return {};
    return PathUtils::folderOf(source);
}

} // namespace ListRules
