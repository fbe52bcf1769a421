/*
 * Builds the names, concat lists and encoder arguments of a merge as plain return values; writing
 * the lists and running the commands is left to the caller. A source goes through normalise() and,
 * if its size differs, scaleToReference(); joinList() makes one part of a whole list. Two parts
 * then meet in joinToTarget() or in transition(), whose result goes on to finish() or to the three
 * cover commands. The stream copies work only because the pieces share the settings of the add
 * helpers. Argument order matters: options apply to the input or output named after them.
 */
#include "core/jobs/merge/MergePlan.h"

#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"

namespace MergePlan
{

namespace
{

const QString Crlf = QStringLiteral("\r\n");

// Fixed notation with two decimals and a point, so 12.5 gives "12.50" and no exponent can reach a
// filter or -t.
QString seconds(double value)
{
    return QString::number(value, 'f', 2);
}

QString sizeText(const FrameSize &size)
{
    return QString::number(size.width) + QLatin1Char(':') + QString::number(size.height);
}

// The picture of every piece and of every new video a run encodes. Pieces made alike can be
// joined by copying their streams: MPEG-TS carries each piece's parameter sets in its stream, so
// a piece of another frame rate still decodes after the join.
void addVideo(EncoderCommand &cmd)
{
    // Shared by normalise(), scaleToReference() and transition(), so a change here reaches scaled
    // and unscaled pieces alike and they stay joinable by stream copy.
    cmd.addAll({QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-crf"),
                QStringLiteral("23"), QStringLiteral("-profile:v"), QStringLiteral("high"),
                QStringLiteral("-level"), QStringLiteral("5"), QStringLiteral("-pix_fmt"),
                QStringLiteral("yuv420p")});
}

// The sound of a new video.
void addFinalSound(EncoderCommand &cmd)
{
    cmd.addAll(
        {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("240k")});
}

// The sound of every TS piece and part, so that the concat reader, which decodes every file
// with the first one's decoder, meets one codec: MP2, MPEG-TS's own.
void addPieceSound(EncoderCommand &cmd)
{
    cmd.addAll(
        {QStringLiteral("-c:a"), QStringLiteral("mp2"), QStringLiteral("-b:a"), QStringLiteral("384k")});
}

// The picture copied into the target, the sound made in the target's own codec.
void addPictureCopy(EncoderCommand &cmd, const QString &output)
{
    // No audio codec is named, which is what makes the encoder choose the container's default and
    // re-encode the pieces' MP2. A plain "-c copy" would carry the MP2 into the target.
    cmd.addAll({QStringLiteral("-vcodec"), QStringLiteral("copy"), QStringLiteral("-y")});
    cmd.addQuoted(Platform::shortPathForm(output));
}

EncoderCommand concatInput(const QStringList &options, const QString &listFile)
{
    EncoderCommand cmd;
    cmd.addAll(options);
    // "-f concat" has to precede -i to apply to the list file. "-safe 0" makes the reader accept
    // absolute paths, which it refuses by default.
    cmd.addAll({QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
                QStringLiteral("-i")});
    cmd.addQuoted(Platform::shortPathForm(listFile));
    return cmd;
}

} // namespace

const QStringList &targetExtensions()
{
    static const QStringList extensions{QStringLiteral("mp4"), QStringLiteral("flv"), QStringLiteral("mov"),
                                        QStringLiteral("mkv"), QStringLiteral("ts"),  QStringLiteral("wmv")};
    return extensions;
}

int outerCount(int firstRows, bool joinFirst)
{
    // A joined list counts as one even when it has no rows, so callers rule out empty lists first,
    // as order() does.
    return joinFirst ? 1 : qMax(0, firstRows);
}

int innerCount(int secondRows, bool joinSecond)
{
    return joinSecond ? 1 : qMax(0, secondRows);
}

QVector<Item> order(int firstRows, int secondRows, bool joinFirst, bool joinSecond)
{
    QVector<Item> items;
    if (firstRows <= 0 || secondRows <= 0)
        return items;
    const int outer = outerCount(firstRows, joinFirst);
    const int inner = innerCount(secondRows, joinSecond);
    // i changes slowest: 2 and 3 rows give (1,1), (1,2), (1,3), (2,1), (2,2), (2,3).
    // MergeJob::runRow relies on this to build a first part once and keep it until i changes.
    for (int i = 1; i <= outer; ++i) {
        for (int j = 1; j <= inner; ++j)
            items.append({i, j});
    }
    return items;
}

QString outputName(const QString &saveFolder, const Item &item, const QString &title,
                   const QString &extension)
{
    // Item 2, 3 titled "clip" becomes "2_3_clip.mp4"; the numbers keep names apart within a batch
    // when titles repeat.
    return PathUtils::withTrailingSeparator(saveFolder) + QString::number(item.i) + QLatin1Char('_') +
           QString::number(item.j) + QLatin1Char('_') + title + QLatin1Char('.') + extension;
}

QString pieceName(int row, bool scaled)
{
    // The "a" lets a piece and its scaled copy share a folder. The list is not part of the name:
    // row 3 of either list gives "3.ts".
    return QString::number(row) + (scaled ? QStringLiteral("a.ts") : QStringLiteral(".ts"));
}

QString listLine(const QString &path)
{
    QString escaped = Platform::shortPathForm(path);
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one written
    // and the quoting reopened: it's.ts becomes 'it'\''s.ts'. The short path form is taken first,
    // since it needs the real path.
    escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QStringLiteral("file '") + escaped + QLatin1Char('\'');
}

QString fileListText(const QStringList &paths)
{
    QString text;
    for (const QString &path : paths)
        text += listLine(path) + Crlf;
    return text;
}

QString pairListText(const QString &firstPart, const QString &secondPart)
{
    return listLine(firstPart) + Crlf + listLine(secondPart);
}

EncoderCommand normalise(const QStringList &options, const QString &source, const SourceReport &report,
                         const QString &output)
{
    // Both 0 and the default -1 count as unknown; then no padding is added and no -t is set.
    const bool lengthKnown = report.seconds > 0;
    EncoderCommand cmd;
    cmd.addAll(options);
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(source));
    if (!report.hasAudio)
        cmd.addAll({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("anullsrc=channel_layout=stereo:sample_rate=44100")});
    // "V" leaves out cover pictures, which some files carry as a first video stream.
    cmd.addAll({QStringLiteral("-map"), QStringLiteral("0:V:0"), QStringLiteral("-map"),
                report.hasAudio ? QStringLiteral("0:a:0") : QStringLiteral("1:a:0")});
    // The encoder takes yuv420p only with even sides.
    QString picture = QStringLiteral("scale=trunc(iw/2)*2:trunc(ih/2)*2");
    // Holds the last picture for the full source length, deliberately more than needed, and -t
    // cuts the rest. With 10 s of sound over 8 s of picture, the picture grows to 18 s and is cut
    // at 10 s.
    if (lengthKnown)
        picture += QStringLiteral(",tpad=stop_mode=clone:stop_duration=") + seconds(report.seconds);
    cmd.addAll({QStringLiteral("-vf"), picture});
    addVideo(cmd);
    // MPEG-TS carries H.264 with start codes (Annex B) rather than the length prefixes used in
    // MP4.
    cmd.addAll({QStringLiteral("-bsf:v"), QStringLiteral("h264_mp4toannexb")});
    // apad adds silence without end, so it is used only when -t will stop it.
    if (report.hasAudio && lengthKnown)
        cmd.addAll({QStringLiteral("-af"), QStringLiteral("apad")});
    addPieceSound(cmd);
    cmd.addAll({QStringLiteral("-ar"), QStringLiteral("44100"), QStringLiteral("-ac"), QStringLiteral("2")});
    // Ends picture and sound at the same point. Without a length, generated silence would run
    // forever, so -shortest stops it with the picture.
    if (lengthKnown)
        cmd.addAll({QStringLiteral("-t"), seconds(report.seconds)});
    else if (!report.hasAudio)
        cmd.add(QStringLiteral("-shortest"));
    cmd.addAll({QStringLiteral("-f"), QStringLiteral("mpegts"), QStringLiteral("-y")});
    cmd.addQuoted(Platform::shortPathForm(output));
    return cmd;
}

EncoderCommand scaleToReference(const QStringList &options, const QString &piece, const FrameSize &reference,
                                const QString &output)
{
    const QString size = sizeText(reference);
    EncoderCommand cmd;
    cmd.addAll(options);
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(piece));
    // A 640x480 piece for a 1920x1080 reference is scaled to 1440x1080, then padded by
    // (1920-1440)/2 = 240 on the left and right. No -f is given, so the output name must end in
    // ".ts", as pieceName() makes it.
    cmd.addAll({QStringLiteral("-vf"),
                QStringLiteral("scale=") + size +
                    QStringLiteral(":force_original_aspect_ratio=decrease:force_divisible_by=2,pad=") + size +
                    QStringLiteral(":(ow-iw)/2:(oh-ih)/2,setsar=1")});
    addVideo(cmd);
    cmd.addAll({QStringLiteral("-c:a"), QStringLiteral("copy"), QStringLiteral("-y")});
    cmd.addQuoted(Platform::shortPathForm(output));
    return cmd;
}

EncoderCommand joinList(const QStringList &options, const QString &fileList, const QString &output)
{
    EncoderCommand cmd = concatInput(options, fileList);
    // Sound is copied too, unlike in joinToTarget(), so the part keeps the pieces' MP2 and can be
    // joined again.
    cmd.addAll({QStringLiteral("-c"), QStringLiteral("copy")});
    cmd.addQuoted(Platform::shortPathForm(output));
    return cmd;
}

EncoderCommand joinToTarget(const QStringList &options, const QString &pairList, const QString &output)
{
    EncoderCommand cmd = concatInput(options, pairList);
    addPictureCopy(cmd, output);
    return cmd;
}

EncoderCommand finish(const QStringList &options, const QString &joined, const QString &output)
{
    EncoderCommand cmd;
    cmd.addAll(options);
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(joined));
    addPictureCopy(cmd, output);
    return cmd;
}

EncoderCommand transition(const QStringList &options, const QString &firstPart, const QString &secondPart,
                          const TransitionShape &shape, const QString &output)
{
    const QString rate = QStringLiteral("fps=") + shape.frameRate;
    // xfade needs both pictures at one size and one constant frame rate. Only the second is
    // scaled, so shape.size must be the first part's own size. Both fades last one second and must
    // match offsetText(): parts of 10 s and 5 s cross from 9.00 and give 14 s. acrossfade takes no
    // offset because it overlaps the first sound's end by itself.
    const QString graph = QStringLiteral("[0:v]") + rate + QStringLiteral("[a];[1:v]") + rate +
                          QStringLiteral(",scale=") + sizeText(shape.size) +
                          QStringLiteral("[b];[a][b]xfade=transition=") + shape.filter +
                          QStringLiteral(":duration=1:offset=") + shape.offset +
                          QStringLiteral(",format=yuv420p[v];[0:a][1:a]acrossfade=d=1[au]");
    EncoderCommand cmd;
    cmd.addAll(options);
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(firstPart));
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(secondPart));
    cmd.addAll({QStringLiteral("-filter_complex"), graph, QStringLiteral("-map"), QStringLiteral("[v]"),
                QStringLiteral("-map"), QStringLiteral("[au]")});
    addVideo(cmd);
    // Filtered sound cannot be stream-copied, so it is encoded here.
    addFinalSound(cmd);
    cmd.add(QStringLiteral("-y"));
    cmd.addQuoted(Platform::shortPathForm(output));
    return cmd;
}

EncoderCommand copyToMp4(const QStringList &options, const QString &video, const QString &mp4)
{
    EncoderCommand cmd;
    cmd.addAll(options);
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(video));
    cmd.addAll({QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-y")});
    cmd.addQuoted(Platform::shortPathForm(mp4));
    return cmd;
}

EncoderCommand coverPicture(const QString &mp4, const QString &jpg)
{
    EncoderCommand cmd;
    // Placed before -i, -ss seeks in the input instead of decoding and dropping everything up to
    // one second.
    cmd.addAll({QStringLiteral("-ss"), QStringLiteral("1"), QStringLiteral("-i")});
    cmd.addQuoted(Platform::shortPathForm(mp4));
    cmd.addAll({QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
                QStringLiteral("image2"), QStringLiteral("-y")});
    cmd.addQuoted(Platform::shortPathForm(jpg));
    return cmd;
}

EncoderCommand attachCover(const QString &mp4, const QString &jpg, const QString &output)
{
    EncoderCommand cmd;
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(mp4));
    cmd.add(QStringLiteral("-i"));
    cmd.addQuoted(Platform::shortPathForm(jpg));
    // Mapping input 1 first makes the picture output stream 0, the one "-disposition:0" marks as
    // the cover. With the maps swapped, the mark would land on a stream of the video.
    cmd.addAll({QStringLiteral("-map"), QStringLiteral("1"), QStringLiteral("-map"), QStringLiteral("0"),
                QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-disposition:0"),
                QStringLiteral("attached_pic"), QStringLiteral("-y")});
    cmd.addQuoted(Platform::shortPathForm(output));
    return cmd;
}

QString offsetText(double firstPartSeconds)
{
    // 10.25 gives "9.25"; a part shorter than a second gives "0.00" instead of a negative offset.
    return seconds(qMax(0.0, firstPartSeconds - 1.0));
}

bool transitionFits(double firstPartSeconds, double secondPartSeconds)
{
    // Exactly 1.5 s passes, with an offset of "0.50". A negative length, such as the -1 of an
    // unknown one, fails.
    return firstPartSeconds >= ShortestTransitionPart && secondPartSeconds >= ShortestTransitionPart;
}

} // namespace MergePlan
