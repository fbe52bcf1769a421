/*
 * Turns a source text, a target extension and a save choice into a RowPlan with its paths and
 * encoder commands. planRow() settles the source, lets chooseCase() pick the kind of conversion
 * from the two extensions, and has setOutput() derive paths and commands from the output name. A
 * second commands() overload refines the command with the tracks found in the source and falls
 * back to the first one when they are unknown or the source is a playlist. Nothing is kept between
 * calls; all state is in the plan passed in.
 */
#include "core/jobs/convert/ConversionPlan.h"

#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace ConversionPlan
{

namespace
{

const QString Playlist = QStringLiteral(".m3u8");
const QString NewSuffix = QStringLiteral("_new");
const QString TempSuffix = QStringLiteral("tmp.mp4");

bool targetTakesAacFilter(const QString &target)
{
    // The comparison is case-sensitive, so the target must be in lower case, as targetExtensions()
    // lists it.
    return target == QLatin1String("mp4") || target == QLatin1String("mov");
}

// The one command of the cases L1 and L3, copying the video or leaving the encoder to re-encode
// it with the container's default encoder.
EncoderCommand videoCommand(Case kind, const QStringList &globalOptions, const QString &source,
                            const QString &outputBase, const QString &targetExtension, bool copyVideo)
{
    EncoderCommand c;
    // The order of the parts matters to the encoder: options after the input and before the output
    // name apply to the output.
    c.addAll(globalOptions).add(QStringLiteral("-i")).addQuoted(Platform::shortPathForm(source));
    if (copyVideo)
        c.addAll({QStringLiteral("-vcodec"), QStringLiteral("copy")});
    c.add(QStringLiteral("-y"));
    // Other containers re-encode the audio to a codec the filter refuses.
    if (kind == Case::L3 && targetTakesAacFilter(targetExtension))
        c.addAll({QStringLiteral("-bsf:a"), QStringLiteral("aac_adtstoasc")});
    c.addQuoted(Platform::shortPathForm(outputBase) + QLatin1Char('.') + targetExtension);
    return c;
}

// The kept tracks the encoder numbers as pictures ("v:N"): every picture and cover it maps.
QVector<TrackPlan::Track> picturesOf(const TrackPlan::Plan &tracks)
{
    // An attached cover is written by a run of its own and is not mapped, so counting it here
    // would shift the numbers of the pictures after it.
    QVector<TrackPlan::Track> pictures;
    for (const TrackPlan::Track &track : tracks.kept) {
        if (track.kind == TrackPlan::Kind::Video ||
            (track.kind == TrackPlan::Kind::Cover && !tracks.coverAsAttachment))
            pictures.append(track);
    }
    return pictures;
}

// The codec options of one kind of track ("v", "a", "s"): `whole` ("-vcodec") with one value when
// every track is written the same way, else one "-c:v:N" per track that names one. A track left
// to the container's own encoder names none.
void addCodecs(EncoderCommand &c, const QVector<TrackPlan::Track> &tracks, const QString &whole,
               const QString &letter)
{
    // An empty value means that the track names no codec and the container's default encoder is
    // used.
    const auto valueOf = [](const TrackPlan::Track &t) {
        return t.copied ? QStringLiteral("copy") : t.convertTo;
    };
    // Two copied pictures give one "-vcodec copy". A copied one followed by one without a codec
    // differ, so only "-c:v:0 copy" is written. With no tracks neither form is written.
    bool same = !tracks.isEmpty();
    for (const TrackPlan::Track &t : tracks)
        same = same && valueOf(t) == valueOf(tracks.first()) && !valueOf(t).isEmpty();
    if (same) {
        c.addAll({whole, valueOf(tracks.first())});
        return;
    }
    // The number is the track's place among its kind, so a track without a codec is skipped but
    // still counted.
    for (int i = 0; i < tracks.size(); ++i) {
        if (!valueOf(tracks.at(i)).isEmpty())
            c.addAll({QStringLiteral("-c:%1:%2").arg(letter).arg(i), valueOf(tracks.at(i))});
    }
}

// The encoder's own choice (one picture, one sound) takes exactly these tracks.
bool mapsNeeded(const TrackPlan::Plan &tracks)
{
    // Chapters are not a stream and cannot be mapped, so leaving them out needs no maps. Another
    // dropped track does, because the encoder might pick it by itself. One video and one sound
    // with nothing dropped need none; a second sound does.
    bool onlyChapters = true;
    for (const LeftOutTrack &left : tracks.dropped)
        onlyChapters = onlyChapters && left.kind == QLatin1String("chapters");
    return !onlyChapters || tracks.count(TrackPlan::Kind::Video) > 1 ||
           tracks.count(TrackPlan::Kind::Audio) > 1 || tracks.count(TrackPlan::Kind::Subtitle) > 0 ||
           tracks.count(TrackPlan::Kind::Cover) > 0 || tracks.count(TrackPlan::Kind::Attachment) > 0;
}

// "-bsf:a aac_adtstoasc" as the MP4 and MOV commands have it, on the AAC sound alone when there
// is other sound too (the filter refuses any other codec).
void addAacFilter(EncoderCommand &c, const TrackPlan::Plan &tracks)
{
    const QVector<TrackPlan::Track> sounds = tracks.of(TrackPlan::Kind::Audio);
    // Sound that is not copied is encoded to AAC, these containers' own codec.
    const auto aac = [](const TrackPlan::Track &t) { return !t.copied || t.codec == QLatin1String("aac"); };
    // all_of() is also true for an empty list, so a source without sound gets the plain form.
    const bool all = std::all_of(sounds.begin(), sounds.end(), aac);
    if (all) {
        c.addAll({QStringLiteral("-bsf:a"), QStringLiteral("aac_adtstoasc")});
        return;
    }
    // For copied AAC, copied MP3 and a converted track, the filter goes to sounds 0 and 2.
    for (int i = 0; i < sounds.size(); ++i) {
        if (aac(sounds.at(i)))
            c.addAll({QStringLiteral("-bsf:a:%1").arg(i), QStringLiteral("aac_adtstoasc")});
    }
}

const TrackPlan::Track *attachedCover(const TrackPlan::Plan &tracks)
{
    // Null when the cover is mapped like a picture or there is none. The pointer leads into
    // tracks.kept, so it is valid only while that plan lives unchanged.
    if (!tracks.coverAsAttachment)
        return nullptr;
    for (const TrackPlan::Track &track : tracks.kept) {
        if (track.kind == TrackPlan::Kind::Cover)
            return &track;
    }
    return nullptr;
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
    return PathUtils::hasScheme(text);
}

bool isPlaylist(const RowPlan &plan)
{
    // Letter case is ignored, so a local ".M3U8" counts too.
    return plan.isStream || plan.sourceExtension.toLower() == Playlist;
}

QString muxerName(const QString &targetExtension)
{
    // Only these three extensions differ from their muxer's name; mp4, flv, mov and mp3 pass
    // through as they are.
    const QString target = targetExtension.toLower();
    if (target == QLatin1String("mkv"))
        return QStringLiteral("matroska");
    if (target == QLatin1String("wmv"))
        return QStringLiteral("asf");
    if (target == QLatin1String("ts"))
        return QStringLiteral("mpegts");
    return target;
}

QString resolveSaveFolder(const QString &text, const QString &base)
{
    return PathUtils::resolvedFolder(text, base);
}

bool needsSaveFolder(bool saveBesideSource, const QStringList &rows)
{
    // Has to agree with outputBase(), which puts the output of a stream address in the save folder
    // even when the choice is to save beside the source.
    if (!saveBesideSource)
        return true;
    for (const QString &row : rows) {
        if (isStreamAddress(row))
            return true;
    }
    return false;
}

QString rewriteStreamHost(const QString &text, const StreamHost &host)
{
    // The text comes back unchanged unless it is a playlist address within the given domain and
    // both host parts are set.
    if (host.domain.isEmpty() || host.label.isEmpty() || !isStreamAddress(text) || !text.contains(Playlist) ||
        !text.contains(QLatin1Char('.') + host.domain + QLatin1Char('/')))
        return text;
    QString out = text;
    const int slashes = out.indexOf(QLatin1String("//"));
    if (slashes >= 0) {
        // Only the part between "//" and the first dot is replaced. With the label "new",
        // "//old.DOMAIN/x.m3u8?k=1" becomes "//new.DOMAIN/x.m3u8", the query being cut below.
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
    return PathUtils::baseNameOf(source);
}

QString sourceExtension(const QString &source)
{
    // An address counts as a playlist whatever it ends with, which leads chooseCase() to S1 or S2.
    return isStreamAddress(source) ? Playlist : PathUtils::extensionOf(source);
}

QString outputBase(const QString &source, const QString &baseName, const SaveChoice &save)
{
    // An address has no folder a user would look in.
    const bool inSaveFolder = !save.besideSource || isStreamAddress(source);
    const QString folder = inSaveFolder ? save.folder : PathUtils::folderOf(source);
    // No folder: a relative name would land wherever the encoder happens to run.
    if (folder.trimmed().isEmpty())
        return {};
    const QString base = PathUtils::withTrailingSeparator(folder) + baseName;
    // The suffix keeps an output beside its source from taking the source's name: "a.mp4"
    // converted to mp4 gives "a_new.mp4". A stream gets it too under that choice, although it goes
    // to the save folder.
    return save.besideSource ? base + NewSuffix : base;
}

Case chooseCase(const QString &sourceExtension, const QString &targetExtension)
{
    // The source extension carries its dot, the target has none. The order of the tests decides:
    // ".wmv" to "ts" is L1 because ts is tested before wmv, ".wmv" to "mp4" is L2 and ".mkv" to
    // "mp4" is L3.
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
        // S1 takes two runs in this order: the first copies the AAC sound into an MP4 file, the
        // second reads that file and encodes the MP3.
        const QString temp = intermediatePath(out);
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
        // Only the sound is named as copied; the picture is left to the encoder's default for the
        // container.
        EncoderCommand c = head(src);
        c.addAll({QStringLiteral("-acodec"), QStringLiteral("copy"), QStringLiteral("-absf"),
                  QStringLiteral("aac_adtstoasc"), QStringLiteral("-y")})
            .addQuoted(target);
        return {c};
    }
    case Case::L1:
    case Case::L3:
        return {videoCommand(kind, globalOptions, source, outputBase, targetExtension, true)};
    case Case::L2: {
        // No codec is named, so picture and sound are encoded with the container's defaults.
        EncoderCommand c = head(src);
        c.addAll({QStringLiteral("-f"), muxerName(targetExtension)}).addQuoted(target);
        return {c};
    }
    }
    return {};
}

bool copiesVideo(Case kind)
{
    return kind == Case::L1 || kind == Case::L3;
}

EncoderCommand reencodingCommand(Case kind, const QStringList &globalOptions, const QString &source,
                                 const QString &outputBase, const QString &targetExtension)
{
    // The other cases do not copy the video, so there is nothing to re-encode instead and the
    // command stays empty.
    if (!copiesVideo(kind))
        return {};
    return videoCommand(kind, globalOptions, source, outputBase, targetExtension, false);
}

RowPlan planRow(const QString &rowText, const QString &targetExtension, const SaveChoice &save,
                const QStringList &globalOptions, const StreamHost &host, const QString &base)
{
    RowPlan p;
    // Rewritten first, because the stream test, the names and the case below all read the final
    // source.
    p.source = rewriteStreamHost(rowText, host);
    p.isStream = isStreamAddress(p.source);
    // The encoder runs in its own folder: a relative source must not mean a file there.
    if (!p.isStream && !base.isEmpty() && !p.source.isEmpty() && QDir::isRelativePath(p.source))
        p.source = QDir::toNativeSeparators(QDir(base).absoluteFilePath(p.source));
    p.baseName = baseName(p.source);
    p.sourceExtension = sourceExtension(p.source);
    p.kind = chooseCase(p.sourceExtension, targetExtension);
    const QString wanted = outputBase(p.source, p.baseName, save);
    // Without a folder the output path and the commands stay empty, and the batch plan then claims
    // no name for the row.
    if (!wanted.isEmpty())
        setOutput(p, wanted + QLatin1Char('.') + targetExtension, targetExtension, globalOptions);
    // The name as wished, before any claim. setOutput() does not touch it, so it still shows the
    // wish after outputPath has changed.
    p.wantedOutput = p.outputPath;
    return p;
}

QString intermediatePath(const QString &outputBase)
{
    // Joined without a dot or separator: "D:/out/a" gives "D:/out/atmp.mp4".
    return outputBase + TempSuffix;
}

void setOutput(RowPlan &plan, const QString &outputPath, const QString &targetExtension,
               const QStringList &globalOptions)
{
    plan.outputPath = outputPath;
    // Takes off the extension and its dot, so the path must end with exactly that extension.
    // "D:/out/a.mp4" has 12 characters; less 3 and 1, the first 8 remain: "D:/out/a".
    plan.outputBase = outputPath.left(outputPath.size() - targetExtension.size() - 1);
    plan.tempPath = plan.kind == Case::S1 ? intermediatePath(plan.outputBase) : QString();
    // The commands contain the output name, so they are built anew with each change of it.
    plan.commands = commands(plan.kind, globalOptions, plan.source, plan.outputBase, targetExtension);
}

QString coverPath(const QString &outputBase, const TrackPlan::Plan &tracks)
{
    // Empty when no cover is attached. The name follows the codec the picture will have in the
    // file: its own when copied, else the one it is converted to.
    const TrackPlan::Track *cover = attachedCover(tracks);
    return cover ? outputBase + TrackPlan::coverFileName(cover->copied ? cover->codec : cover->convertTo)
                 : QString();
}

QVector<EncoderCommand> commands(Case kind, const QStringList &globalOptions, const QString &source,
                                 const QString &outputBase, const QString &targetExtension,
                                 const TrackPlan::Plan &tracks, bool reencode)
{
    // Without known tracks, and for playlists, the fixed commands are used. `reencode` matters
    // only here; further down each track says itself whether it is copied.
    if (!tracks.known || kind == Case::S1 || kind == Case::S2) {
        if (reencode && copiesVideo(kind))
            return {reencodingCommand(kind, globalOptions, source, outputBase, targetExtension)};
        return commands(kind, globalOptions, source, outputBase, targetExtension);
    }
    const QString src = Platform::shortPathForm(source);
    QVector<EncoderCommand> runs;
    EncoderCommand c;
    c.addAll(globalOptions).add(QStringLiteral("-i")).addQuoted(src);
    // Once one track is mapped the encoder stops choosing by itself, so every kept track is named
    // by its index in the source. An attached cover is not among them, as it comes in as a file.
    if (mapsNeeded(tracks)) {
        for (const TrackPlan::Track &track : tracks.kept) {
            if (track.kind != TrackPlan::Kind::Cover || !tracks.coverAsAttachment)
                c.addAll({QStringLiteral("-map"), QStringLiteral("0:%1").arg(track.index)});
        }
    }
    // The order within each kind has to be that of the maps above, since "-c:v:N" counts the
    // output's tracks.
    addCodecs(c, picturesOf(tracks), QStringLiteral("-vcodec"), QStringLiteral("v"));
    addCodecs(c, tracks.of(TrackPlan::Kind::Audio), QStringLiteral("-acodec"), QStringLiteral("a"));
    addCodecs(c, tracks.of(TrackPlan::Kind::Subtitle), QStringLiteral("-scodec"), QStringLiteral("s"));
    if (const TrackPlan::Track *cover = attachedCover(tracks)) {
        const QString codec = cover->copied ? cover->codec : cover->convertTo;
        const QString file = coverPath(Platform::shortPathForm(outputBase), tracks);
        // Takes a single frame of the cover's track. "-update 1" makes image2 write one file under
        // the plain name instead of a numbered series.
        EncoderCommand write;
        write.addAll(globalOptions).add(QStringLiteral("-i")).addQuoted(src);
        write
            .addAll({QStringLiteral("-map"), QStringLiteral("0:%1").arg(cover->index), QStringLiteral("-c:v"),
                     cover->copied ? QStringLiteral("copy") : cover->convertTo, QStringLiteral("-frames:v"),
                     QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2"),
                     QStringLiteral("-update"), QStringLiteral("1"), QStringLiteral("-y")})
            .addQuoted(file);
        // Goes in before the main command, which reads the picture file when it attaches it.
        runs.append(write);
        // Attached files follow the mapped ones.
        const QString at = QStringLiteral("-metadata:s:t:%1").arg(tracks.count(TrackPlan::Kind::Attachment));
        // With two attachments kept from the source, numbers 0 and 1, the cover's metadata goes to
        // "s:t:2".
        c.add(QStringLiteral("-attach")).addQuoted(file);
        c.addAll({at, QStringLiteral("mimetype=") + TrackPlan::coverMimeType(codec), at,
                  QStringLiteral("filename=") + TrackPlan::coverFileName(codec)});
    }
    const QString out = Platform::shortPathForm(outputBase) + QLatin1Char('.') + targetExtension;
    if (kind == Case::L2) {
        c.addAll({QStringLiteral("-f"), muxerName(targetExtension)});
    } else {
        c.add(QStringLiteral("-y"));
        // Unlike videoCommand(), which sets the filter for all sound, this one looks at each
        // track, as several sounds of different codecs may be kept.
        if (kind == Case::L3 && targetTakesAacFilter(targetExtension))
            addAacFilter(c, tracks);
    }
    c.addQuoted(out);
    // The main command is the last run, and the only one when no cover is attached.
    runs.append(c);
    return runs;
}

} // namespace ConversionPlan
