/*
 * Checks before a start that the files and the font named by the options can be used. problem()
 * runs check() on the path boxes of the ticked options and returns the first message. check() uses
 * isFolder() to tell a folder from a file and filesIn() to see whether the folder holds a file of
 * the right kind. fontProblem() judges the subtitle's font separately, from a font file its caller
 * has already found.
 */
#include "core/jobs/clip/ClipResources.h"

#include "core/clip/ClipOptionsRecord.h"
#include "core/clip/ClipTexts.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/platform/SystemFonts.h"

#include <QDir>
#include <QFileInfo>

namespace ClipResources
{

const QStringList &audioExtensions()
{
    static const QStringList extensions{QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("aac")};
    return extensions;
}

const QStringList &imageExtensions()
{
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("png"),
                                        QStringLiteral("jpeg")};
    return extensions;
}

bool isFolder(const QString &pathText)
{
    // A trailing separator is enough, even when the folder is gone. filesIn() then finds nothing,
    // and check() reports a folder without files, not a missing file.
    return pathText.endsWith(QLatin1Char('/')) || pathText.endsWith(QLatin1Char('\\')) ||
           QFileInfo(pathText).isDir();
}

QStringList filesIn(const QString &folder, const QStringList &extensions)
{
    QStringList files;
    const QDir dir(folder);
    // Subfolders are not searched. suffix() is the part after the last dot, so "a.b.JPG" is
    // compared as "jpg".
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (extensions.contains(info.suffix().toLower()))
            files << info.absoluteFilePath();
    }
    return files;
}

namespace
{

// The problem of one path box, or empty.
QString check(const QString &pathText, const QString &caption, const QStringList &extensions,
              bool folderAllowed)
{
    if (pathText.trimmed().isEmpty())
        return ClipJobTexts::NoFileChosen.arg(caption);
    if (folderAllowed && isFolder(pathText)) {
        if (filesIn(pathText, extensions).isEmpty())
            return ClipJobTexts::FolderWithoutFiles.arg(caption);
        return {};
    }
    if (!QFileInfo(pathText).isFile())
        return ClipJobTexts::FileMissing.arg(caption);
    return {};
}

} // namespace

QString problem(const ClipOptionsRecord &o)
{
    namespace T = ClipTexts;
    QStringList problems;
    if (o.mergeAudio)
        problems << check(o.audioPath, T::MergeAudio, audioExtensions(), true);
    if (o.imageWatermark)
        problems << check(o.watermarkPath, T::ImageWatermark, imageExtensions(), false);
    if (o.upperLowerImages) {
        // One of the two is enough; a chosen one must exist.
        if (o.upperImagePath.trimmed().isEmpty() && o.lowerImagePath.trimmed().isEmpty())
            problems << ClipJobTexts::NoFileChosen.arg(T::UpperLowerImages);
        for (const QString &path : {o.upperImagePath, o.lowerImagePath}) {
            if (!path.trimmed().isEmpty())
                problems << check(path, T::UpperLowerImages, imageExtensions(), false);
        }
    }
    if (o.background)
        problems << check(o.backgroundPath, T::Background, imageExtensions(), true);
    // Checks that passed added empty texts. With those removed, the first entry is the first real
    // problem, and value(0) gives an empty text when none is left.
    problems.removeAll(QString());
    return problems.value(0);
}

QString fontProblem(const ClipOptionsRecord &options, bool fontsListed, const QString &fontFile)
{
    if (!options.subtitle)
        return {};
    // Asked before the font file, so that an empty fontFile is blamed on the chosen font only once
    // the list is known.
    if (!fontsListed)
        return ClipJobTexts::FontsLoading;
    if (fontFile.isEmpty())
        return ClipJobTexts::NoFontFile.arg(ClipTexts::Subtitle);
    const QList<uint> missing = Platform::charactersMissing(fontFile, options.subtitleText).toUcs4();
    if (missing.isEmpty())
        return {};
    // A few of them tell the user what to look for; a long text would not fit the message.
    const int shown = 10;
    // Cut by whole code points, so a character that takes two UTF-16 units is not split. With 12
    // missing, 10 are shown and More follows.
    QString characters = QString::fromUcs4(missing.constData(), qMin(missing.size(), qsizetype(shown)));
    if (missing.size() > shown)
        characters += ClipJobTexts::More;
    return ClipJobTexts::FontCannotDraw.arg(ClipTexts::Subtitle, options.subtitleFont, characters);
}

} // namespace ClipResources
