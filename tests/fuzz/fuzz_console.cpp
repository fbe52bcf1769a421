// The encoder's console output as the runner reads it: each input is the output of one run, cut
// into reads at every byte 0x01 and after every 1,023 bytes, and taken by the runner's own capture.
// Checks that every position is a complete time, that the console text the readers get is the
// run's text whole whatever the reads were, that every reader of it (media facts, the run's
// report, the frame size, ffprobe's JSON) gives sane values, and that the item display stays
// within 0 to 100 % whatever the text says.
#include "FuzzCheck.h"

#include "core/encoder/ConsoleCapture.h"
#include "core/encoder/EncoderTexts.h"
#include "core/encoder/ItemProgress.h"
#include "core/encoder/MediaFacts.h"
#include "core/encoder/Prober.h"
#include "core/encoder/ProgressParser.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/merge/FrameSize.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{

constexpr qsizetype kMaxRead = 1023;

void checkDisplay(const ItemProgress::Display &shown)
{
    FUZZ_CHECK(shown.bar >= 0 && shown.bar <= 100, "the item bar stays within 0..100");
    const QString suffix = QStringLiteral(" %");
    FUZZ_CHECK(shown.label.endsWith(suffix), "the item label ends in a percent sign");
    bool number = false;
    const int percent = shown.label.chopped(suffix.size()).toInt(&number);
    FUZZ_CHECK(number && percent >= 0 && percent <= 100, "the item label shows 0 to 100 %");
}

void checkFacts(const MediaFacts &facts)
{
    FUZZ_CHECK(facts.seconds >= 0 || facts.seconds == -1, "a length is known or -1");
    const QString duration = facts.durationText();
    FUZZ_CHECK(duration.isEmpty() || FuzzCheck::isTime(duration), "a duration is a time or nothing");
    FUZZ_CHECK(facts.width >= 0 && facts.height >= 0, "a frame size is never negative");
    FUZZ_CHECK(facts.hasVideo || (facts.width == 0 && facts.height == 0), "no frame without a picture");
    FUZZ_CHECK(facts.hasAudio == std::any_of(facts.streams.begin(), facts.streams.end(),
                                             [](const MediaFacts::Stream &s) { return s.kind == "audio"; }),
               "sound is there when a sound stream is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList statuses{EncoderTexts::statusDone(), EncoderTexts::statusIoError(),
                               EncoderTexts::statusNoFile(), EncoderTexts::statusRunning()};
    ConsoleCapture capture;
    QByteArray whole;
    QVector<QPair<QString, QString>> updates; // status and position after every read

    for (const QByteArray &part : input.split('\x01')) {
        whole += part;
        for (qsizetype at = 0; at < part.size(); at += kMaxRead) {
            const QString before = capture.position();
            if (!capture.add(part.mid(at, kMaxRead)))
                continue;
            const QString position = capture.position();
            FUZZ_CHECK(position == before || FuzzCheck::isTime(position),
                       "a new position is a complete time");
            FUZZ_CHECK(ProgressParser::secondsOf(position) >= 0, "a position is never negative");
            FUZZ_CHECK(statuses.contains(capture.status()), "the status is one of the four texts");
            updates.append({capture.status(), position});
            // The text's own times against each other, whatever they are.
            checkDisplay(
                ItemProgress::displayFor(ItemProgress::percentFor(position, capture.output().right(12))));
        }
    }

    const QString console = capture.console();
    FUZZ_CHECK(console == QString::fromUtf8(whole),
               "the console is the run's text whole, whatever the reads");
    const MediaFacts facts = MediaFacts::read(console, QStringLiteral("/v/a.mp4"));
    checkFacts(facts);
    checkFacts(Prober::read(console));
    ItemProgress progress;
    progress.setDuration(facts.durationText());
    for (const auto &[status, position] : updates)
        checkDisplay(progress.update(status, position));

    const RunReport report =
        RunReport::read(console, {QStringLiteral("/v/a.mp4"), QStringLiteral("/o/b.ts")});
    FUZZ_CHECK(report.lastPosition.isEmpty() || FuzzCheck::isTime(report.lastPosition),
               "the last position is a time or nothing");
    FUZZ_CHECK((report.lastSeconds >= 0) == !report.lastPosition.isEmpty(), "its seconds go with it");
    FUZZ_CHECK(report.sizes.videoKiB >= 0 && report.sizes.audioKiB >= 0, "sizes are never negative");
    // The merge's text rules on what the run wrote, for the sanitizers.
    for (const ConsoleStream &stream : report.outputStreams)
        FrameSize::read(FrameSize::applyPixelFormatRule(stream.description));
    return 0;
}
