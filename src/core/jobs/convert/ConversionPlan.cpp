#include "core/jobs/convert/ConversionPlan.h"

#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"

#include <QFileInfo>

namespace ConversionPlan
{

namespace
{

const QString Playlist = QStringLiteral(".m3u8");
const QString NewSuffix = QStringLiteral("_new");
const QString TempSuffix = QStringLiteral("tmp.mp4");

// Only an existing output can be the source; canonical paths see through links and letter case.
bool isSameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

bool targetTakesAacFilter(const QString &target)
{
    return target == QLatin1String("mp4") || target == QLatin1String("mov");
}

} // namespace

const QStringList &targetExtensions()
{
    static const QStringList list{QStringLiteral("mp4"), QStringLiteral("flv"), QStringLiteral("mov"),
                                  QStringLiteral("mkv"), QStringLiteral("ts"),  QStringLiteral("wmv"),
                                  QStringLiteral("mp3")};
    return list;
}

bool isStreamAddress(const QString &text)
{
    return text.contains(Playlist);
}

QString rewriteStreamHost(const QString &text, const StreamHost &host)
{
    if (host.domain.isEmpty() || host.label.isEmpty() || !isStreamAddress(text) ||
        !text.contains(QLatin1Char('.') + host.domain + QLatin1Char('/')))
        return text;
    QString out = text;
    const int slashes = out.indexOf(QLatin1String("//"));
    if (slashes >= 0) {
        const int labelStart = slashes + 2;
        const int dot = out.indexOf(QLatin1Char('.'), labelStart);
        if (dot >= 0)
            out.replace(labelStart, dot - labelStart, host.label);
    }
    const int query = out.indexOf(QLatin1Char('?'));
    if (query >= 0)
        out.truncate(query);
    return out;
}

QString baseName(const QString &source)
{
    int cut = -1;
    for (const QChar sep : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        cut = qMax(cut, int(source.lastIndexOf(sep)));
    const QString name = source.mid(cut + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString sourceExtension(const QString &source)
{
    return isStreamAddress(source) ? Playlist : PathUtils::extensionOf(source);
}

QString outputBase(const QString &source, const QString &baseName, const SaveChoice &save)
{
    if (!save.besideSource)
        return PathUtils::withTrailingSeparator(save.folder) + baseName;
    // An address has no folder a user would look in.
    const QString folder =
        isStreamAddress(source) ? PathUtils::withTrailingSeparator(save.folder) : PathUtils::folderOf(source);
    return folder + baseName + NewSuffix;
}

Case chooseCase(const QString &sourceExtension, const QString &targetExtension)
{
    const QString src = sourceExtension.toLower();
    const QString target = targetExtension.toLower();
    if (src == Playlist)
        return target == QLatin1String("mp3") ? Case::S1 : Case::S2;
    if (target == QLatin1String("ts") || src == QLatin1String(".ts"))
        return Case::L1;
    if (target == QLatin1String("mp3") || src == QLatin1String(".mp3") || src == QLatin1String(".wmv"))
        return Case::L2;
    return Case::L3;
}

QVector<EncoderCommand> commands(Case kind, const QStringList &globalOptions, const QString &source,
                                 const QString &outputBase, const QString &targetExtension)
{
    const QString src = Platform::shortPathForm(source);
    const QString out = Platform::shortPathForm(outputBase);
    const QString target = out + QLatin1Char('.') + targetExtension;
    auto head = [&](const QString &input) {
        EncoderCommand c;
        c.addAll(globalOptions).add(QStringLiteral("-i")).addQuoted(input);
        return c;
    };
    switch (kind) {
    case Case::S1: {
        const QString temp = out + TempSuffix;
        EncoderCommand first = head(src);
        first
            .addAll({QStringLiteral("-acodec"), QStringLiteral("copy"), QStringLiteral("-absf"),
                     QStringLiteral("aac_adtstoasc"), QStringLiteral("-y")})
            .addQuoted(temp);
        EncoderCommand second = head(temp);
        second.addAll({QStringLiteral("-f"), QStringLiteral("mp3"), QStringLiteral("-y")})
            .addQuoted(out + QStringLiteral(".mp3"));
        return {first, second};
    }
    case Case::S2: {
        EncoderCommand c = head(src);
        c.addAll({QStringLiteral("-acodec"), QStringLiteral("copy"), QStringLiteral("-absf"),
                  QStringLiteral("aac_adtstoasc"), QStringLiteral("-y")})
            .addQuoted(target);
        return {c};
    }
    case Case::L1: {
        EncoderCommand c = head(src);
        c.addAll({QStringLiteral("-vcodec"), QStringLiteral("copy"), QStringLiteral("-y")}).addQuoted(target);
        return {c};
    }
    case Case::L2: {
        EncoderCommand c = head(src);
        c.addAll({QStringLiteral("-f"), targetExtension}).addQuoted(target);
        return {c};
    }
    case Case::L3: {
        EncoderCommand c = head(src);
        c.addAll({QStringLiteral("-vcodec"), QStringLiteral("copy"), QStringLiteral("-y")});
        // Other containers re-encode the audio to a codec the filter refuses.
        if (targetTakesAacFilter(targetExtension))
            c.addAll({QStringLiteral("-bsf:a"), QStringLiteral("aac_adtstoasc")});
        c.addQuoted(target);
        return {c};
    }
    }
    return {};
}

RowPlan planRow(const QString &rowText, const QString &targetExtension, const SaveChoice &save,
                const QStringList &globalOptions, const StreamHost &host)
{
    RowPlan p;
    p.source = rewriteStreamHost(rowText, host);
    p.isStream = isStreamAddress(p.source);
    p.baseName = baseName(p.source);
    p.sourceExtension = sourceExtension(p.source);
    p.outputBase = outputBase(p.source, p.baseName, save);
    const QString dotExt = QLatin1Char('.') + targetExtension;
    // Writing over the source would destroy it before it is read.
    if (!p.isStream && isSameFile(p.outputBase + dotExt, p.source))
        p.outputBase += NewSuffix;
    p.outputPath = p.outputBase + dotExt;
    p.kind = chooseCase(p.sourceExtension, targetExtension);
    if (p.kind == Case::S1)
        p.tempPath = p.outputBase + TempSuffix;
    p.commands = commands(p.kind, globalOptions, p.source, p.outputBase, targetExtension);
    return p;
}

} // namespace ConversionPlan
