/*
 * Turns the option texts of a batch into typed values in one pass. ClipParameters::from hands the
 * texts of the ticked options to one Reader, which parses them, checks their ranges and keeps the
 * message of the first failure. Reading goes on after a failure, so the returned values are fit
 * for use only when the problem text is empty. Messages set outside the Reader, for a missing
 * subtitle text or an unclosed quote, also give way to an earlier one.
 */
#include "core/jobs/clip/ClipParameters.h"

#include "core/clip/ClipTexts.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/clip/CustomArguments.h"

#include <QRegularExpression>

namespace
{

// Reads the texts of one batch; the first bad text is remembered with its option's caption.
class Reader
{
public:
    QString problem;

    // A whole number from `min` to `max`.
    int whole(const QString &text, const QString &caption, int min, int max)
    {
        static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,9}$"));
        const QString t = text.trimmed();
        // A text that is no number becomes min - 1, so the range test below rejects it too: "12a"
        // with min 1 reads as 0. At most nine digits keep the value within an int.
        const int value = pattern.match(t).hasMatch() ? t.toInt() : min - 1;
        if (value < min || value > max)
            fail(caption);
        return value;
    }

    // A decimal number greater than `above` (or equal to it when `orEqual`) and at most `max`.
    double decimal(const QString &text, const QString &caption, double above, bool orEqual, double max)
    {
        static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})?$"));
        const QString t = text.trimmed();
        const bool ok = pattern.match(t).hasMatch();
        const double value = ok ? t.toDouble() : -1;
        // orEqual decides about the lower bound itself: a trim of 0 passes, a frame rate of 0 does
        // not. The pattern takes no sign or exponent and needs a digit before the point, so "1e3"
        // and ".5" fail.
        if (!ok || value < above || (!orEqual && value == above) || value > max)
            fail(caption);
        return value;
    }

    // "90%" → 90, from 1 to 100.
    int percent(const QString &text, const QString &caption)
    {
        QString t = text.trimmed();
        if (t.endsWith(QLatin1Char('%')))
            t.chop(1);
        // whole() trims again, so "90 %" loses first the sign, then the blank, and gives 90.
        return whole(t, caption, 1, 100);
    }

private:
    void fail(const QString &caption)
    {
        if (problem.isEmpty())
            problem = ClipJobTexts::BadNumber.arg(caption);
    }
};

// Frame sizes and distances stay within what the encoder can make.
constexpr int MaxPixels = 16384;

QString colourText(int colour)
{
    // The number holds red in its lowest byte, while the text puts red first: 255 gives red 255,
    // green 0 and blue 0, so "0xFF0000". Padding to six digits turns 0 into "0x000000".
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg((red << 16) | (green << 8) | blue, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

ClipParameters ClipParameters::from(const ClipOptionsRecord &o, const QString &customText, QString *problem)
{
    namespace T = ClipTexts;
    ClipParameters p;
    p.options = o;
    Reader r;
    if (o.trimHead)
        p.trimHead = r.decimal(o.trimHeadSeconds, T::TrimHead, 0, true, 1e7);
    if (o.trimTail)
        p.trimTail = r.decimal(o.trimTailSeconds, T::TrimTail, 0, true, 1e7);
    if (o.frameRate) {
        // Called for its check alone; the text itself is kept, so "29.97" is passed on as written.
        r.decimal(o.frameRateValue, T::FrameRate, 0, false, 1000);
        p.frameRate = o.frameRateValue.trimmed();
    }
    if (o.playbackSpeed) {
        r.decimal(o.speedFactor, T::PlaybackSpeed, 0.01, true, 100);
        p.speed = o.speedFactor.trimmed();
    }
    // The text is in kHz: "44.1" becomes 44100 Hz, with qRound taking away the rounding error of
    // the product.
    if (o.sampleRate)
        p.sampleRate = qRound(r.decimal(o.sampleRateValue, T::SampleRate, 1, true, 384) * 1000);
    if (o.subtitle) {
        if (o.subtitleText.isEmpty() && r.problem.isEmpty())
            r.problem = ClipJobTexts::NoSubtitleText.arg(T::Subtitle);
        p.fontSize = r.whole(o.fontSize, T::Subtitle, 1, 2000);
        p.fontColour = colourText(o.textColour);
        p.shadow = r.whole(o.shadow, T::Subtitle, -5, 5);
        p.bottomDistance = r.whole(o.bottomDistance, T::Subtitle, 0, MaxPixels);
        p.scrollSpeed = r.whole(o.scrollSpeed, T::Subtitle, 1, 10);
        p.scrollRight = o.scrollDirection == T::Directions.value(1);
    }
    // C++ does not fix the order in which these four calls run. They share one caption, so the
    // message is the same whichever fails first.
    if (o.removeWatermark)
        p.removeBox = QRect(r.whole(o.removeLeft, T::RemoveWatermark, 0, MaxPixels),
                            r.whole(o.removeTop, T::RemoveWatermark, 0, MaxPixels),
                            r.whole(o.removeWidth, T::RemoveWatermark, 1, MaxPixels),
                            r.whole(o.removeHeight, T::RemoveWatermark, 1, MaxPixels));
    if (o.imageWatermark)
        p.watermarkAt = QPoint(r.whole(o.watermarkLeft, T::ImageWatermark, 0, MaxPixels),
                               r.whole(o.watermarkTop, T::ImageWatermark, 0, MaxPixels));
    if (o.resize)
        p.resize = QSize(r.whole(o.resizeWidth, T::Resize, 2, MaxPixels),
                         r.whole(o.resizeHeight, T::Resize, 2, MaxPixels));
    if (o.blurBorder)
        p.blurShrink = r.percent(o.blurShrink, T::BlurBorder);
    if (o.crop)
        p.crop =
            QRect(r.whole(o.cropLeft, T::Crop, 0, MaxPixels), r.whole(o.cropTop, T::Crop, 0, MaxPixels),
                  r.whole(o.cropWidth, T::Crop, 2, MaxPixels), r.whole(o.cropHeight, T::Crop, 2, MaxPixels));
    if (o.background) {
        p.sizeFromImage = o.newSize == T::NewSizes.value(0);
        p.shrink = r.percent(o.shrink, T::Background);
        p.centred = o.position == T::Positions.value(0);
        // A centred picture does not use the two position texts, so bad ones do not refuse the
        // start.
        if (!p.centred)
            p.positionAt = QPoint(r.whole(o.positionLeft, T::Background, 0, MaxPixels),
                                  r.whole(o.positionTop, T::Background, 0, MaxPixels));
    }
    if (o.advanced) {
        const CustomArguments::Split split = CustomArguments::split(customText);
        if (!split.ok && r.problem.isEmpty())
            r.problem = ClipJobTexts::UnclosedQuote.arg(T::Advanced + QStringLiteral("："));
        p.customArguments = split.arguments;
    }
    if (problem)
        *problem = r.problem;
    return p;
}

double ClipParameters::speedFactor() const
{
    return speed.isEmpty() ? 1.0 : speed.toDouble();
}
