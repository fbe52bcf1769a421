/*
 * Gathers the facts of a source from one of two reports. probe() prefers the runner's prober and
 * otherwise passes the encoder's console to read(), which fills the struct from the first input's
 * section. Without such a section the defaults stay, so seconds is -1 and hasFrame() is false.
 */
#include "core/encoder/MediaFacts.h"

#include "core/encoder/ConsoleReport.h"
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/MediaProbe.h"
#include "core/encoder/Prober.h"

#include <cmath>

void MediaFacts::setFrame(int storedWidth, int storedHeight, double rotationDegrees)
{
    // Compared with 0 because -90 degrees gives -1 % 2 = -1; 90 and 270 swap the sides, 180 does
    // not.
    const bool sideways = std::lround(rotationDegrees / 90.0) % 2 != 0;
    width = sideways ? storedHeight : storedWidth;
    height = sideways ? storedWidth : storedHeight;
}

QString MediaFacts::durationText() const
{
    if (!plausibleSeconds(seconds))
        return {};
    // 12.996 becomes 13.001 and shows 00:00:13, while 12.99 stays at 00:00:12.
    const qint64 whole = qint64(std::floor(seconds + 0.005));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

MediaFacts MediaFacts::read(const QString &console, const QString &inputName)
{
    MediaFacts facts;
    const QVector<ConsoleSection> sections =
        ConsoleReport::sections(ConsoleReport::lines(console, QStringList{inputName}));
    const ConsoleSection *input = ConsoleReport::find(sections, false, 0);
    if (!input)
        return facts;
    facts.seconds = input->seconds();
    facts.chapters = input->chapters;
    for (const ConsoleStream &stream : input->streams) {
        facts.streams.append({stream.kind, stream.codec, stream.attachedPic, stream.index, stream.rotation});
        if (stream.kind == QLatin1String("audio"))
            facts.hasAudio = true;
    }
    if (const ConsoleStream *video = input->first(QStringLiteral("video"))) {
        facts.hasVideo = true;
        facts.setFrame(video->width, video->height, video->rotation);
        facts.rotation = video->rotation;
        // tbr stands in only where the stream line gave no fps.
        facts.frameRate = video->fps.isEmpty() ? video->tbr : video->fps;
        facts.pixelFormat = video->pixelFormat;
    }
    return facts;
}

MediaFacts MediaFacts::probe(const EncoderRunner &runner, const QStringList &globalOptions,
                             const QString &path)
{
    if (runner.hasProber()) {
        const RunResult run = runner.prober().run(Prober::command(path));
        // A prober that started is final even if it then failed; only one that could not start
        // leads to the encoder.
        if (run.started)
            return Prober::read(run.console);
    }
    const EncoderCommand command = MediaProbe::command(globalOptions, path);
    // The name is taken from the command, not from `path`, because the command may hold its short
    // form.
    return read(runner.run(command).console, command.arguments().constLast());
}
