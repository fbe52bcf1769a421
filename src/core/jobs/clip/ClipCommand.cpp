/*
 * Turns one row's options and media facts into the encoder's argument list. build() first refuses
 * rows it cannot make, then works out how much of the source is read and how long the result
 * lasts, because ClipGraph needs that length. The graph's inputs, filters and stream labels are
 * then placed between the source and the output options, and encoding() supplies the codec part at
 * the end. A refused row returns early with its status in `failure` and no command.
 */
#include "core/jobs/clip/ClipCommand.h"

#include "core/clip/ClipTexts.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/platform/Platform.h"

namespace ClipCommand
{

const QStringList &targetExtensions()
{
    static const QStringList extensions{QStringLiteral("mp4"), QStringLiteral("flv"), QStringLiteral("mov"),
                                        QStringLiteral("mkv"), QStringLiteral("ts"),  QStringLiteral("wmv")};
    return extensions;
}

QStringList encoding(const QString &targetExtension, const ClipOptionsRecord &o, const bool withSound)
{
    // Any mode text other than the first entry counts as lossless.
    const bool lossy = o.compress && o.compressMode == ClipTexts::Modes.value(0);
    const bool lossless = o.compress && !lossy;
    // Out-of-range strengths are clamped: 0 acts as 1 and 35 as 20, which gives at most 24 for
    // wmv2 and 42 for libx264.
    const int strength = qBound(1, o.compressStrength, 20);
    QStringList args;
    if (targetExtension == QLatin1String("wmv")) {
        // The quantiser: 3 unless compressed, 4 visually lossless, 5 … 24 by strength.
        const int q = lossy ? 4 + strength : (lossless ? 4 : 3);
        args << QStringLiteral("-c:v") << QStringLiteral("wmv2") << QStringLiteral("-q:v")
             << QString::number(q);
        if (withSound)
            args << QStringLiteral("-c:a") << QStringLiteral("wmav2");
        return args;
    }
    args << QStringLiteral("-c:v") << QStringLiteral("libx264");
    // Constant quality: 23 (the encoder's own default) unless compressed, 18 with a slower search
    // visually lossless, 23 … 42 by strength.
    if (lossless)
        args << QStringLiteral("-preset") << QStringLiteral("slow") << QStringLiteral("-crf")
             << QStringLiteral("18");
    else if (lossy)
        args << QStringLiteral("-crf") << QString::number(22 + strength);
    // This format halves the colour planes both ways, so it needs the even frame size the graph
    // ends with.
    args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (withSound)
        args << QStringLiteral("-c:a") << QStringLiteral("aac");
    return args;
}

Plan build(const ClipParameters &p, const QStringList &globalOptions, const QString &targetExtension,
           const QString &source, const MediaFacts &facts, const ClipRowResources &res, const QString &output)
{
    const ClipOptionsRecord &o = p.options;
    Plan plan;
    // The graph divides by the frame's width and height, so an unknown size must stop here.
    if (!facts.hasVideo || !facts.hasFrame()) {
        plan.failure = ClipJobTexts::StatusNotVideo;
        return plan;
    }
    // Without this check the graph would round a missing image size up to a 2×2 canvas.
    if (o.background && p.sizeFromImage &&
        (res.backgroundSize.width() <= 0 || res.backgroundSize.height() <= 0)) {
        plan.failure = ClipJobTexts::StatusBadImage;
        return plan;
    }

    // What is read of the source.
    double length = facts.seconds >= 0 ? facts.seconds - p.trimHead : -1;
    // A tail trim becomes a read length, which needs the total; a head trim alone does not.
    if (p.trimTail > 0 && facts.seconds < 0) {
        plan.failure = ClipJobTexts::StatusNoLength;
        return plan;
    }
    // 60 s with 5 off the head and 10 off the tail leaves 55 - 10 = 45 s.
    if (p.trimTail > 0 || p.trimHead > 0) {
        length -= p.trimTail;
        if (facts.seconds >= 0 && length <= 0) {
            plan.failure = ClipJobTexts::StatusTooShort;
            return plan;
        }
    }
    // The factor stretches time: at 0.5, 45 s become 22.5 s.
    plan.outputSeconds = length < 0 ? -1 : length * p.speedFactor();

    const ClipGraph graph(p, facts, res, plan.outputSeconds);
    plan.notes = graph.notes();

    EncoderCommand &cmd = plan.command;
    cmd.addAll(globalOptions);
    if (p.trimHead > 0)
        cmd.add(QStringLiteral("-ss")).add(ClipGraph::number(p.trimHead));
    if (p.trimTail > 0)
        cmd.add(QStringLiteral("-t")).add(ClipGraph::number(length));
    cmd.add(QStringLiteral("-i")).addQuoted(Platform::shortPathForm(source));
    // The order must stay as it is: the graph's labels count the source as input 0 and these from
    // 1.
    for (const ClipGraph::Input &input : graph.inputs())
        cmd.addAll(input.options).add(QStringLiteral("-i")).addQuoted(Platform::shortPathForm(input.path));

    const QStringList custom = o.advanced ? p.customArguments : QStringList();
    if (o.advancedBeforeOptions)
        cmd.addAll(custom);
    if (!graph.text().isEmpty())
        cmd.add(QStringLiteral("-filter_complex")).add(graph.text());
    cmd.add(QStringLiteral("-map")).add(graph.videoMap());
    const bool withSound = !graph.audioMap().isEmpty();
    plan.withSound = withSound;
    if (withSound)
        cmd.add(QStringLiteral("-map")).add(graph.audioMap());
    else
        cmd.add(QStringLiteral("-an"));
    if (withSound && p.sampleRate > 0)
        cmd.add(QStringLiteral("-ar")).add(QString::number(p.sampleRate));
    if (withSound && o.mergeAudio)
        cmd.add(QStringLiteral("-shortest"));
    if (!o.advancedBeforeOptions)
        cmd.addAll(custom);
    // Placed last, these override the same options given in the custom arguments.
    cmd.addAll(encoding(targetExtension, o, withSound));
    cmd.add(QStringLiteral("-y")).addQuoted(Platform::shortPathForm(output));
    return plan;
}

} // namespace ClipCommand
