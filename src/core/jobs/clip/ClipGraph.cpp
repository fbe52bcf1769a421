#include "core/jobs/clip/ClipGraph.h"

#include "core/encoder/FilterText.h"
#include "core/jobs/clip/ClipJobTexts.h"

#include <QFileInfo>
#include <cmath>

// One stream through the graph: filters pile up until the stream is needed under a label, which
// ends them in one statement "[in]f1,f2,…[out]".
class ClipGraph::Chain
{
public:
    Chain(ClipGraph &graph, const QString &stream, const QString &kind)
        : m_graph(graph), m_stream(stream), m_kind(kind),
          m_label(QLatin1Char('[') + stream + QLatin1Char(']'))
    {
    }

    void add(const QString &filter) { m_pending << filter; }

    // The stream as it is now, under a label.
    QString take()
    {
        if (m_pending.isEmpty())
            return m_label;
        const QString out = m_graph.fresh(m_kind);
        m_last = m_graph.statement(m_label + m_pending.join(QLatin1Char(',')) + out);
        m_pending.clear();
        m_label = out;
        return out;
    }

    // Two copies of the stream as it is now.
    QPair<QString, QString> split()
    {
        const QString a = m_graph.fresh(m_kind);
        const QString b = m_graph.fresh(m_kind);
        m_pending << QStringLiteral("split");
        m_graph.statement(m_label + m_pending.join(QLatin1Char(',')) + a + b);
        m_pending.clear();
        return {a, b};
    }

    // The stream goes on from a statement made outside the chain.
    void continueFrom(const QString &label, int statementIndex)
    {
        m_label = label;
        m_last = statementIndex;
        m_pending.clear();
    }

    // Ends the chain under `finalLabel` and returns what "-map" takes: the label, or the source's
    // own stream when nothing was done to it.
    QString finish(const QString &finalLabel)
    {
        if (!m_pending.isEmpty()) {
            m_graph.statement(m_label + m_pending.join(QLatin1Char(',')) + finalLabel);
            return finalLabel;
        }
        if (m_last < 0)
            return m_stream;
        QString &last = m_graph.m_statements[m_last];
        last.chop(m_label.size());
        last += finalLabel;
        return finalLabel;
    }

private:
    ClipGraph &m_graph;
    QString m_stream;
    QString m_kind;
    QString m_label;
    QStringList m_pending;
    int m_last = -1; // the statement whose output m_label is
};

namespace
{

int even(double value)
{
    const int n = int(value);
    return qMax(2, n - n % 2);
}

// A video fitted into `box`, keeping its shape.
QSize fitted(QSize video, double boxWidth, double boxHeight)
{
    const double ratio = qMin(boxWidth / video.width(), boxHeight / video.height());
    return {even(video.width() * ratio), even(video.height() * ratio)};
}

// A blur strong enough to hide the detail of a frame of this size.
int blurSigma(QSize frame)
{
    return qMax(4, qMax(frame.width(), frame.height()) / 40);
}

bool isGif(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
}

// The new video's frame rate: the one asked for, else the source's, else 25.
QString frameRateOf(const ClipParameters &p, const MediaFacts &facts)
{
    if (!p.frameRate.isEmpty())
        return p.frameRate;
    return facts.frameRate.isEmpty() ? QStringLiteral("25") : facts.frameRate;
}

QString size(int width, int height)
{
    return QStringLiteral("%1:%2").arg(width).arg(height);
}

} // namespace

ClipGraph::ClipGraph(const ClipParameters &p, const MediaFacts &facts, const ClipRowResources &resources,
                     double outputSeconds)
{
    buildVideo(p, facts, resources, outputSeconds);
    buildAudio(p, facts, resources, outputSeconds);
}

QString ClipGraph::fresh(const QString &kind)
{
    return QStringLiteral("[%1%2]").arg(kind).arg(++m_count);
}

int ClipGraph::statement(const QString &text)
{
    m_statements << text;
    return int(m_statements.size()) - 1;
}

QString ClipGraph::addInput(const QString &path, const QStringList &options)
{
    m_inputs.append({options, path});
    return QString::number(m_inputs.size());
}

void ClipGraph::fitOnto(Chain &video, const QString &background, QSize canvas, QSize fit, QPoint at,
                        bool shortest)
{
    video.add(QStringLiteral("scale=") + size(fit.width(), fit.height()));
    const QString fitLabel = video.take();
    const QString out = fresh(QStringLiteral("v"));
    const int index =
        statement(background + fitLabel + QStringLiteral("overlay=%1:%2").arg(at.x()).arg(at.y()) +
                  (shortest ? QStringLiteral(":shortest=1") : QString()) + out);
    video.continueFrom(out, index);
    m_size = canvas;
}

void ClipGraph::bloom(Chain &video, int sigma, const QString &layerFilter, const QString &opacity)
{
    const auto [picture, layer] = video.split();
    const QString glow = fresh(QStringLiteral("v"));
    statement(layer + QStringLiteral("gblur=sigma=%1").arg(sigma) + layerFilter + glow);
    const QString out = fresh(QStringLiteral("v"));
    // Only the brightness is screened; the colours stay the picture's own.
    video.continueFrom(
        out, statement(picture + glow + QStringLiteral("blend=c0_mode=screen:c0_opacity=") + opacity + out));
}

void ClipGraph::buildVideo(const ClipParameters &p, const MediaFacts &facts, const ClipRowResources &res,
                           double outputSeconds)
{
    const ClipOptionsRecord &o = p.options;
    Chain video(*this, QStringLiteral("0:v:0"), QStringLiteral("v"));
    m_size = QSize(facts.width, facts.height);
    int w = m_size.width();
    int h = m_size.height();

    if (o.removeWatermark) {
        // The filter needs a border of one pixel on every side.
        const int x = qMax(1, p.removeBox.x());
        const int y = qMax(1, p.removeBox.y());
        const int right = qMin(p.removeBox.x() + p.removeBox.width(), w - 1);
        const int bottom = qMin(p.removeBox.y() + p.removeBox.height(), h - 1);
        if (right - x >= 1 && bottom - y >= 1)
            video.add(
                QStringLiteral("delogo=x=%1:y=%2:w=%3:h=%4").arg(x).arg(y).arg(right - x).arg(bottom - y));
        else
            m_notes << ClipJobTexts::NoteDelogoSkipped;
    }
    if (o.crop) {
        const QRect c = p.crop;
        if (c.x() + c.width() <= w && c.y() + c.height() <= h) {
            video.add(
                QStringLiteral("crop=%1:%2:%3:%4").arg(c.width()).arg(c.height()).arg(c.x()).arg(c.y()));
            w = c.width();
            h = c.height();
        } else {
            m_notes << ClipJobTexts::NoteCropSkipped;
        }
    }
    if (o.flipHorizontal)
        video.add(QStringLiteral("hflip"));
    if (o.flipVertical)
        video.add(QStringLiteral("vflip"));
    if (o.rotateClockwise || o.rotateCounterClockwise) {
        video.add(o.rotateClockwise ? QStringLiteral("transpose=clock") : QStringLiteral("transpose=cclock"));
        std::swap(w, h);
    }
    m_size = QSize(w, h);

    if ((o.portraitToLandscape && h > w) || (o.landscapeToPortrait && w > h)) {
        const QSize canvas(h, w);
        const QSize fit = fitted(m_size, canvas.width(), canvas.height());
        const auto [copy, picture] = video.split();
        const QString background = fresh(QStringLiteral("v"));
        statement(copy +
                  QStringLiteral("scale=%1:force_original_aspect_ratio=increase,crop=%1,gblur=sigma=%2")
                      .arg(size(canvas.width(), canvas.height()))
                      .arg(blurSigma(canvas)) +
                  background);
        video.continueFrom(picture, -1);
        fitOnto(video, background, canvas, fit,
                {(canvas.width() - fit.width()) / 2, (canvas.height() - fit.height()) / 2});
    }
    if (o.blurBorder) {
        const QSize canvas = m_size;
        const QSize fit(even(canvas.width() * p.blurShrink / 100.0),
                        even(canvas.height() * p.blurShrink / 100.0));
        const auto [copy, picture] = video.split();
        const QString background = fresh(QStringLiteral("v"));
        statement(copy + QStringLiteral("gblur=sigma=%1").arg(blurSigma(canvas)) + background);
        video.continueFrom(picture, -1);
        fitOnto(video, background, canvas, fit,
                {(canvas.width() - fit.width()) / 2, (canvas.height() - fit.height()) / 2});
    }
    if (o.resize) {
        video.add(QStringLiteral("scale=") + size(p.resize.width(), p.resize.height()));
        m_size = p.resize;
    }
    if (o.background) {
        // The image is read again and again (a still image once per frame, a GIF in a loop) so
        // that it lasts as long as the video, which ends the overlay.
        QStringList options = isGif(res.background)
                                  ? QStringList{QStringLiteral("-ignore_loop"), QStringLiteral("0")}
                                  : QStringList{QStringLiteral("-loop"), QStringLiteral("1")};
        if (!isGif(res.background))
            options << QStringLiteral("-framerate") << frameRateOf(p, facts);
        const QString input = addInput(res.background, options);
        const QSize canvas = p.sizeFromImage
                                 ? QSize(even(res.backgroundSize.width()), even(res.backgroundSize.height()))
                                 : m_size;
        const QString background = fresh(QStringLiteral("v"));
        statement(QStringLiteral("[%1:v:0]scale=").arg(input) + size(canvas.width(), canvas.height()) +
                  background);
        const QSize fit =
            fitted(m_size, canvas.width() * p.shrink / 100.0, canvas.height() * p.shrink / 100.0);
        const QPoint at =
            p.centred ? QPoint((canvas.width() - fit.width()) / 2, (canvas.height() - fit.height()) / 2)
                      : p.positionAt;
        fitOnto(video, background, canvas, fit, at, true);
    }
    if (!p.speed.isEmpty())
        video.add(QStringLiteral("setpts=") + p.speed + QStringLiteral("*PTS"));
    // After a speed change the frames come closer together or further apart than the rate the
    // encoder writes; without the fps filter it would keep the first frames and cut the rest.
    if (!p.frameRate.isEmpty() || !p.speed.isEmpty())
        video.add(QStringLiteral("fps=") + frameRateOf(p, facts));

    if (o.sharpen)
        video.add(QStringLiteral("unsharp=5:5:1.0"));
    if (o.colourShift)
        video.add(QStringLiteral("hue=h=40*sin(2*PI*t/6)"));
    if (o.decolour)
        video.add(QStringLiteral("hue=s=0"));
    if (o.glow)
        bloom(video, blurSigma(m_size), QString(), QStringLiteral("0.4"));
    if (o.flashGlow)
        // The glow layer is black (no effect in screen mode) except around every 1.5 seconds.
        bloom(video, blurSigma(m_size), QStringLiteral(",eq=eval=frame:brightness=sin(PI*t/1.5)^6-1"),
              QStringLiteral("0.7"));

    if (o.imageWatermark) {
        const bool gif = isGif(res.watermark);
        const QString input =
            addInput(res.watermark,
                     gif ? QStringList{QStringLiteral("-ignore_loop"), QStringLiteral("0")} : QStringList{});
        const QString picture = video.take();
        const QString out = fresh(QStringLiteral("v"));
        // A still image is repeated by the overlay; a looping GIF has no end of its own.
        video.continueFrom(out, statement(picture +
                                          QStringLiteral("[%1:v:0]overlay=%2:%3")
                                              .arg(input)
                                              .arg(p.watermarkAt.x())
                                              .arg(p.watermarkAt.y()) +
                                          (gif ? QStringLiteral(":shortest=1") : QString()) + out));
    }
    if (o.upperLowerImages) {
        const QList<QPair<QString, QString>> images{{res.upperImage, QStringLiteral("0")},
                                                    {res.lowerImage, QStringLiteral("H-h")}};
        for (const auto &[path, y] : images) {
            if (path.isEmpty())
                continue;
            const QString input = addInput(path);
            const QString picture = video.take();
            const QString image = fresh(QStringLiteral("v"));
            statement(QStringLiteral("[%1:v:0]scale=%2:-2").arg(input).arg(m_size.width()) + image);
            const QString out = fresh(QStringLiteral("v"));
            video.continueFrom(out, statement(picture + image + QStringLiteral("overlay=0:") + y + out));
        }
    }
    if (o.subtitle) {
        // Across the frame in 20 / speed seconds, entering again once it has left.
        const QString travel = QStringLiteral("mod(t*w*%1/20\\,w+tw)").arg(p.scrollSpeed);
        QString text = QStringLiteral("drawtext=");
        if (!res.fontFile.isEmpty())
            text += QStringLiteral("fontfile=") + FilterText::value(res.fontFile) + QLatin1Char(':');
        text += QStringLiteral("textfile=") + FilterText::value(res.textFile) +
                QStringLiteral(":expansion=none:fontsize=%1:fontcolor=%2").arg(p.fontSize).arg(p.fontColour);
        if (p.shadow != 0)
            text += QStringLiteral(":shadowcolor=black:shadowx=%1:shadowy=%1").arg(p.shadow);
        text += QStringLiteral(":x=") +
                (p.scrollRight ? travel + QStringLiteral("-tw") : QStringLiteral("w-") + travel);
        text += QStringLiteral(":y=h-th-%1").arg(p.bottomDistance);
        video.add(text);
    }
    if (o.fadeIn)
        video.add(QStringLiteral("fade=t=in:st=0:d=1"));
    if (o.randomTransition && !res.transition.isEmpty() && outputSeconds > 1) {
        // Both sides of the transition need one frame rate, pixel format and time base.
        const QString rate = frameRateOf(p, facts);
        const QString common = QStringLiteral("fps=%1,format=yuv420p,settb=AVTB").arg(rate);
        video.add(common);
        const QString picture = video.take();
        const QString black = fresh(QStringLiteral("v"));
        statement(QStringLiteral("color=c=black:s=%1x%2:r=%3:d=1,format=yuv420p,settb=AVTB")
                      .arg(m_size.width())
                      .arg(m_size.height())
                      .arg(rate) +
                  black);
        const QString out = fresh(QStringLiteral("v"));
        video.continueFrom(
            out,
            statement(black + picture +
                      QStringLiteral("xfade=transition=%1:duration=1:offset=0").arg(res.transition) + out));
    }
    if (m_size.width() % 2 != 0 || m_size.height() % 2 != 0) {
        m_size = QSize(m_size.width() - m_size.width() % 2, m_size.height() - m_size.height() % 2);
        video.add(QStringLiteral("crop=%1:%2:0:0").arg(m_size.width()).arg(m_size.height()));
    }
    m_videoMap = video.finish(QStringLiteral("[v]"));
}

void ClipGraph::buildAudio(const ClipParameters &p, const MediaFacts &facts, const ClipRowResources &res,
                           double outputSeconds)
{
    const ClipOptionsRecord &o = p.options;
    const bool original = facts.hasAudio && !o.removeSound;
    Chain sound(*this, QStringLiteral("0:a:0"), QStringLiteral("a"));
    if (original && !p.speed.isEmpty()) {
        for (const QString &filter : tempoFilters(1.0 / p.speedFactor()))
            sound.add(filter);
    }
    if (o.mergeAudio && !res.audio.isEmpty()) {
        // Looped, so that a short song lasts the whole video; the end comes from the video.
        const QString input = addInput(res.audio, {QStringLiteral("-stream_loop"), QStringLiteral("-1")});
        Chain added(*this, input + QStringLiteral(":a:0"), QStringLiteral("a"));
        // Both start at zero: the mix would otherwise end at the first gap between them.
        added.add(QStringLiteral("asetpts=PTS-STARTPTS"));
        if (o.removeSound || !original) {
            if (!o.removeSound)
                added.add(QStringLiteral("volume=0.3"));
            // The looped sound never ends by itself, and "-shortest" does not end an output fed
            // by a filter graph: the graph cuts it at the video's length.
            if (outputSeconds > 0)
                added.add(QStringLiteral("atrim=duration=") + number(outputSeconds));
            m_audioMap = added.finish(QStringLiteral("[a]"));
            return;
        }
        added.add(QStringLiteral("volume=0.3"));
        sound.add(QStringLiteral("asetpts=PTS-STARTPTS"));
        const QString kept = sound.take();
        const QString lowered = added.take();
        statement(kept + lowered + QStringLiteral("amix=inputs=2:duration=first:normalize=0[a]"));
        m_audioMap = QStringLiteral("[a]");
        return;
    }
    if (original)
        m_audioMap = sound.finish(QStringLiteral("[a]"));
}

QStringList ClipGraph::tempoFilters(double factor)
{
    QStringList filters;
    while (factor > 2.0) {
        filters << QStringLiteral("atempo=2");
        factor /= 2.0;
    }
    while (factor < 0.5) {
        filters << QStringLiteral("atempo=0.5");
        factor /= 0.5;
    }
    filters << QStringLiteral("atempo=") + number(factor);
    return filters;
}

QString ClipGraph::number(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
