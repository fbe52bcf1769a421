/*
 * Finds the probe program for an encoder, builds its command line and turns its JSON answer into
 * MediaFacts. The three functions share no state: a caller locates the program, runs the command
 * itself and hands the printed text to read(). There, each stream is listed as it comes, and the
 * first video stream that is no attached picture also fills the file-wide frame, rotation, pixel
 * format and rate. Absent or malformed fields fall back to defaults instead of failing.
 */
#include "core/encoder/Prober.h"

#include "core/platform/Platform.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cmath>

namespace
{

const QString ProbeName = QStringLiteral("ffprobe");

// "30000/1001" → 29.97…; 0 when it is no rate ("0/0").
double rateOf(const QString &fraction)
{
    // Text without a slash has an empty second section, which reads as 0, so it gives 0 as well.
    const double numerator = fraction.section(QLatin1Char('/'), 0, 0).toDouble();
    const double denominator = fraction.section(QLatin1Char('/'), 1, 1).toDouble();
    return numerator > 0 && denominator > 0 ? numerator / denominator : 0;
}

// A rate as the console prints it: two decimals unless whole, four for a tiny one. (The console
// writes whole thousands as "1k"; its reader writes them out again, as here.)
QString rateText(double rate)
{
    // Rounding to hundredths picks the form: 29.97 gives 2997, printed "29.97"; 23.999 gives 2400,
    // printed "24"; 0.004 gives 0, printed "0.0040".
    const long hundredths = std::lrint(float(rate * 100));
    if (hundredths == 0)
        return QString::asprintf("%1.4f", rate);
    if (hundredths % 100 != 0)
        return QString::asprintf("%3.2f", rate);
    return QString::asprintf("%1.0f", rate);
}

// Degrees of the display matrix, else of the "rotate" tag older encoders obey; 0 when neither.
double rotationOf(const QJsonObject &stream)
{
    // The first entry that has a rotation decides, even when it is 0; the tag is then not
    // consulted.
    for (const QJsonValue &entry : stream.value(QLatin1String("side_data_list")).toArray()) {
        const QJsonValue rotation = entry.toObject().value(QLatin1String("rotation"));
        if (!rotation.isUndefined())
            return rotation.toDouble();
    }
    // The tag is JSON text, not a number, so it goes through toString() first; a missing tag ends
    // as 0.
    return stream.value(QLatin1String("tags"))
        .toObject()
        .value(QLatin1String("rotate"))
        .toString()
        .toDouble();
}

} // namespace

namespace Prober
{

QString locate(const QString &encoder, const QStringList &searchPath)
{
    const QFileInfo info(encoder);
    if (encoder.isEmpty() || !info.exists())
        return {};
    QStringList folders{info.absolutePath()};
    // The canonical path follows a whole chain of links to the real file. The link's own folder
    // stays first in the list.
    if (info.isSymLink())
        folders << QFileInfo(info.canonicalFilePath()).absolutePath();
    for (const QString &folder : folders) {
        const QString beside = QStandardPaths::findExecutable(ProbeName, {folder});
        if (!beside.isEmpty())
            return beside;
    }
    // An empty list makes findExecutable search the PATH.
    return QStandardPaths::findExecutable(ProbeName, searchPath);
}

EncoderCommand command(const QString &path)
{
    EncoderCommand cmd;
    for (const char *option :
         {"-v", "quiet", "-show_format", "-show_streams", "-show_chapters", "-of", "json", "-i"})
        cmd.add(QString::fromLatin1(option));
    cmd.add(Platform::shortPathForm(path));
    return cmd;
}

MediaFacts read(const QString &json)
{
    MediaFacts facts;
    // The report is the one object of the output; anything printed around it is not read.
    const int open = json.indexOf(QLatin1Char('{'));
    // With no closing brace this is -1, less than any found `open`, so the check below covers that
    // case too.
    const int close = json.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || close < open)
        return facts;
    const QJsonObject root = QJsonDocument::fromJson(json.mid(open, close - open + 1).toUtf8()).object();

    bool known = false;
    const double seconds = root.value(QLatin1String("format"))
                               .toObject()
                               .value(QLatin1String("duration"))
                               .toString()
                               .toDouble(&known);
    // The duration arrives as text; a missing or non-numeric one leaves `known` false and
    // facts.seconds at its default.
    if (known && MediaFacts::plausibleSeconds(seconds))
        facts.seconds = seconds;

    facts.chapters = int(root.value(QLatin1String("chapters")).toArray().size());
    for (const QJsonValue &value : root.value(QLatin1String("streams")).toArray()) {
        const QJsonObject stream = value.toObject();
        MediaFacts::Stream described;
        described.kind = stream.value(QLatin1String("codec_type")).toString();
        described.codec = stream.value(QLatin1String("codec_name")).toString();
        described.index = stream.value(QLatin1String("index")).toInt(-1);
        if (described.kind == QLatin1String("video"))
            described.rotation = rotationOf(stream);
        described.attachedPic = stream.value(QLatin1String("disposition"))
                                    .toObject()
                                    .value(QLatin1String("attached_pic"))
                                    .toInt() == 1;
        // Appended before the checks below, so cover pictures and further video streams are still
        // listed.
        facts.streams.append(described);
        if (described.kind == QLatin1String("audio"))
            facts.hasAudio = true;
        if (described.kind != QLatin1String("video") || described.attachedPic || facts.hasVideo)
            continue;
        facts.hasVideo = true;
        facts.rotation = described.rotation;
        facts.setFrame(stream.value(QLatin1String("width")).toInt(),
                       stream.value(QLatin1String("height")).toInt(), facts.rotation);
        facts.pixelFormat = stream.value(QLatin1String("pix_fmt")).toString();
        // An average of "0/0" gives 0, and r_frame_rate is tried instead; if both fail, frameRate
        // stays as it was.
        double rate = rateOf(stream.value(QLatin1String("avg_frame_rate")).toString());
        if (rate <= 0)
            rate = rateOf(stream.value(QLatin1String("r_frame_rate")).toString());
        if (rate > 0)
            facts.frameRate = rateText(rate);
    }
    return facts;
}

} // namespace Prober
