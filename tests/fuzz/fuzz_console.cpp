// The encoder's console output as the runner reads it: each input is the output of one run, cut
// into reads at every byte 0x01 and after every 1,023 bytes. Checks that every position is a
// complete time, every duration a time or nothing, and that the item display stays within 0 to
// 100 % whatever the text says.
#include "FuzzCheck.h"

#include "core/encoder/EncoderTexts.h"
#include "core/encoder/ItemProgress.h"
#include "core/encoder/ProgressParser.h"

#include <QByteArray>
#include <QStringDecoder>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList statuses{EncoderTexts::statusDone(), EncoderTexts::statusIoError(),
                               EncoderTexts::statusNoFile(), EncoderTexts::statusRunning()};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString position;
    QString runOutput;
    ItemProgress progress;

    for (const QByteArray &part : input.split('\x01')) {
        for (qsizetype at = 0; at < part.size() || at == 0; at += kMaxRead) {
            const QString chunk = decoder.decode(ProgressParser::normalizeChunk(part.mid(at, kMaxRead)));
            if (chunk.isEmpty())
                break;
            const QString next = ProgressParser::positionIn(chunk, position);
            FUZZ_CHECK(next == position || FuzzCheck::isTime(next), "a new position is a complete time");
            FUZZ_CHECK(ProgressParser::secondsOf(next) >= 0, "a position is never negative");
            position = next;
            ProgressParser::secondsOf(chunk); // any text, for the sanitizers

            const QString status = ProgressParser::statusOf(chunk);
            FUZZ_CHECK(statuses.contains(status), "the status is one of the four texts");

            runOutput += chunk + QStringLiteral("\r\n");
            const QString duration = ProgressParser::durationFrom(runOutput);
            FUZZ_CHECK(duration.isEmpty() || FuzzCheck::isTime(duration), "a duration is a time or nothing");
            progress.setDuration(duration);
            checkDisplay(progress.update(status, position));
            // The text's own times against each other, whatever they are.
            checkDisplay(ItemProgress::displayFor(ItemProgress::percentFor(position, chunk.left(12))));
        }
    }
    return 0;
}
