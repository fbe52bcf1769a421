/*
 * Holds small rules about clip options that work on plain values, without widgets. isEnabled() and
 * startEnabled() derive what may be used from the record's ticks, pickItem() maps a stored text to
 * a list item while a record is loaded, and reversed() turns a text around. None of them keeps
 * state, so they can be called in any order.
 */
#include "core/clip/ClipRules.h"

#include "core/clip/ClipOptionsRecord.h"

namespace ClipRules
{

bool isEnabled(Dependent dependent, const ClipOptionsRecord &r)
{
    switch (dependent) {
    case Dependent::TrimHeadSeconds:
        return r.trimHead;
    case Dependent::TrimTailSeconds:
        return r.trimTail;
    case Dependent::FrameRateValue:
        return r.frameRate;
    case Dependent::SubtitleControls:
        return r.subtitle;
    case Dependent::AudioControls:
        return r.mergeAudio;
    case Dependent::RemoveWatermarkControls:
        return r.removeWatermark;
    case Dependent::ImageWatermarkControls:
        return r.imageWatermark;
    case Dependent::ResizeBoxes:
        return r.resize;
    case Dependent::BlurShrink:
        return r.blurBorder;
    case Dependent::UpperLowerControls:
        return r.upperLowerImages;
    case Dependent::BackgroundControls:
        return r.background;
    case Dependent::PositionOffsets:
        // The offsets also depend on the position: with "居中" they stay disabled even when the
        // background is ticked. The literal has to match the item text that the record stores.
        return r.background && r.position != QStringLiteral("居中");
    case Dependent::CropControls:
        return r.crop;
    case Dependent::CompressMode:
        return r.compress;
    case Dependent::CompressStrength:
        // A new record holds "模式二", so ticking compression alone leaves the strength disabled
        // until the mode changes.
        return r.compress && r.compressMode == QStringLiteral("模式一");
    case Dependent::SpeedFactor:
        return r.playbackSpeed;
    case Dependent::ThreadCount:
        return r.threads;
    case Dependent::AdvancedControls:
        return r.advanced;
    case Dependent::SampleRateValue:
        return r.sampleRate;
    }
    return false;
}

bool startEnabled(const ClipOptionsRecord &record, int rowCount)
{
    return rowCount > 0 && record.anyOptionTicked();
}

QString pickItem(const QStringList &items, const QString &stored, const QString &fallback)
{
    for (const QString &item : items) {
        // The first match wins, so list order matters: "1" against "1.1" and "1.25" gives "1.1".
        // An empty text begins every item and so picks the first one, not the fallback.
        if (item.startsWith(stored, Qt::CaseInsensitive))
            return item;
    }
    return fallback;
}

QString reversed(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Walks from the end. For "a", a surrogate pair and "b", end goes 4, 3, 1, 0 and the pair is
    // copied whole; swapping its halves would make the text invalid.
    for (int end = text.size(); end > 0;) {
        // A surrogate pair is one character; a lone surrogate stays one unit.
        const int start = end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate()
                              ? end - 2
                              : end - 1;
        out.append(QStringView(text).mid(start, end - start));
        end = start;
    }
    return out;
}

} // namespace ClipRules
