#include "core/encoder/ItemProgress.h"

#include "core/encoder/EncoderTexts.h"
#include "core/encoder/ProgressParser.h"

#include <QtGlobal>

int ItemProgress::percentFor(const QString &position, const QString &duration)
{
    const qint64 total = ProgressParser::secondsOf(duration);
    if (total == 0)
        return 0;
    // Integer arithmetic: the ratio rounded to two decimals, times 100, is exactly the ratio
    // rounded to whole percent, and doubles would cut 0.29 × 100 down to 28.
    const qint64 num = qint64(ProgressParser::secondsOf(position)) * 100;
    const bool negative = (num < 0) != (total < 0);
    const qint64 a = qAbs(num);
    const qint64 b = qAbs(total);
    const qint64 rounded = (2 * a + b) / (2 * b);
    return int(negative ? -rounded : rounded);
}

ItemProgress::Display ItemProgress::displayFor(int percent)
{
    // A position past the probed length (timestamps that do not start at zero, a length cut to
    // whole seconds) must not show "105 %" or worse: the display stays within 0 to 100.
    const int shown = qBound(0, percent, 100);
    return {percent, EncoderTexts::percentLabel(shown), shown};
}

ItemProgress::Display ItemProgress::update(const QString &status, const QString &position)
{
    m_resultText = status;
    Display shown = displayFor(percentFor(position, m_duration));
    if (status == EncoderTexts::statusDone() || status == EncoderTexts::statusIoError()) {
        shown.label = EncoderTexts::percentLabel(100);
        shown.bar = 100;
    }
    return shown;
}

ProgressHandler ItemProgress::handler(std::function<void(const Display &)> show)
{
    return [this, show = std::move(show)](const QString &status, const QString &position) {
        const Display shown = update(status, position);
        if (show)
            show(shown);
    };
}
