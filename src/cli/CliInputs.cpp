#include "cli/CliInputs.h"

#include "core/lists/FolderWalk.h"
#include "core/lists/ListRules.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QFileInfo>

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
    const auto take = [files](const QString &name) {
        return ListRules::isVideoPath(name) || (files == FolderFiles::VideosAndSound && isSoundPath(name));
    };
    for (const QString &folder : FolderWalk::folderOrder(path))
        rows << FolderWalk::filesIn(folder, take);
}

} // namespace

bool isSoundPath(const QString &path)
{
    static const QStringList soundExtensions{QStringLiteral(".mp3"), QStringLiteral(".m4a"),
                                             QStringLiteral(".aac"), QStringLiteral(".wav"),
                                             QStringLiteral(".flac")};
    return soundExtensions.contains(PathUtils::extensionOf(path).toLower());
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

QStringList rows(const QStringList &inputs, const QString &workingFolder,
                 const std::function<QString()> &readStandardInput, FolderFiles files)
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
        for (const QString &line : lines(readStandardInput()))
            addInput(line, working, files, rows);
    }
    return rows;
}

} // namespace CliInputs
