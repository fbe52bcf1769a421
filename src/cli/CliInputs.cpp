#include "cli/CliInputs.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "cli/ItemLines.h"
#include "core/lists/FolderWalk.h"
#include "core/lists/ListRules.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace CliInputs
{

namespace
{

void addInput(const QString &input, const QDir &working, FolderFiles files, QStringList &rows)
{
    if (ListRules::isAddress(input)) {
        rows << input;
        return;
    }
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(working.absoluteFilePath(input)));
    if (!QFileInfo(path).isDir()) {
        rows << path;
        return;
    }
    const auto take = [files](const QString &name) { return folderTakes(name, files); };
    QStringList found;
    int leftOut = 0;
    for (const QString &folder : FolderWalk::folderOrder(path))
        found << FolderWalk::filesIn(folder, take, &leftOut);
    std::sort(found.begin(), found.end(), naturalLess);
    rows << found;
    if (leftOut > 0)
        CliOutput::toStandardError(CliTexts::NamesLeftOut(ItemLines::printable(path), leftOut) +
                                   QLatin1Char('\n'));
}

// -1, 0 or 1 as a is before, the same as or after b; digits compared as numbers.
int compareNaturally(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const qsizetype si = i;
            const qsizetype sj = j;
            while (i < a.size() && a.at(i).isDigit())
                ++i;
            while (j < b.size() && b.at(j).isDigit())
                ++j;
            // Leading zeros aside, a longer run is a larger number; runs as long compare digit by digit.
            QStringView x = a.mid(si, i - si);
            QStringView y = b.mid(sj, j - sj);
            while (x.size() > 1 && x.front() == QLatin1Char('0'))
                x = x.mid(1);
            while (y.size() > 1 && y.front() == QLatin1Char('0'))
                y = y.mid(1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c < 0 ? -1 : 1;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // "clip 01" and "clip 1" are the same number: the plain text decides, so the order is total.
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace

FolderFiles folderFilesFor(const QString &targetExtension)
{
    return targetExtension == QLatin1String("mp3") ? FolderFiles::VideosAndSound : FolderFiles::Videos;
}

bool folderTakes(const QString &name, FolderFiles files)
{
    return ListRules::isVideoPath(name) || (files == FolderFiles::VideosAndSound && isSoundPath(name));
}

bool isSoundPath(const QString &path)
{
    static const QStringList soundExtensions{QStringLiteral(".mp3"), QStringLiteral(".m4a"),
                                             QStringLiteral(".aac"), QStringLiteral(".wav"),
                                             QStringLiteral(".flac")};
    return soundExtensions.contains(PathUtils::extensionOf(path).toLower());
}

bool naturalLess(const QString &a, const QString &b)
{
    // Folder by folder: "a b/x" and "a/x" are ordered by their folders "a b" and "a".
    const QStringList x = a.split(QDir::separator());
    const QStringList y = b.split(QDir::separator());
    for (qsizetype k = 0; k < x.size() && k < y.size(); ++k) {
        if (const int c = compareNaturally(x.at(k), y.at(k)); c != 0)
            return c < 0;
    }
    return x.size() < y.size();
}

QStringList lines(const QString &text)
{
    QStringList kept;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            kept << line;
    }
    return kept;
}

QStringList nulSeparated(const QString &text)
{
    return text.split(QChar(0), Qt::SkipEmptyParts);
}

QStringList rows(const QStringList &inputs, const QString &workingFolder,
                 const std::function<QString()> &readStandardInput, FolderFiles files, Separator separator)
{
    const QDir working(workingFolder);
    QStringList rows;
    bool stdinRead = false;
    for (const QString &input : inputs) {
        // A blank argument would otherwise name the working folder and take all of it.
        if (input.trimmed().isEmpty())
            continue;
        if (input != QLatin1String("-")) {
            addInput(input, working, files, rows);
            continue;
        }
        // Standard input can be read once; a second "-" finds it empty.
        if (stdinRead || !readStandardInput)
            continue;
        stdinRead = true;
        const QString text = readStandardInput();
        for (const QString &entry : separator == Separator::Nul ? nulSeparated(text) : lines(text))
            addInput(entry, working, files, rows);
    }
    return rows;
}

} // namespace CliInputs
