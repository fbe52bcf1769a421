#pragma once

#include <QString>

// What the merge reads from the encoder's console report of its input and output, beyond the
// frame size: the exact duration, whether the input has sound, the frame rate, and where the
// report of the output begins. Pure functions on a Run output (chunks joined by CR LF, so a
// chunk boundary may fall inside a word: the readers look through it).
namespace StreamReport
{

// The report from the first "Output #" on: the description of what the encoder writes. The
// whole text when there is none.
QString outputSection(const QString &runOutput);

// Seconds of the first "Duration: HH:MM:SS.ff", fraction kept; -1 when there is none or it
// reads "N/A".
double exactSeconds(const QString &runOutput);

// Whether the first input has a sound stream.
bool hasAudio(const QString &runOutput);

// The frame rate of the first video stream as the report writes it ("25", "29.97"), from its
// "fps" figure, else its "tbr" figure; empty when neither is there.
QString frameRate(const QString &runOutput);

// The encoder's last reported position ("00:00:10" of "time=00:00:10.08"): once a run is over,
// the length of what it wrote. Empty when it reported none.
QString lastPosition(const QString &runOutput);

} // namespace StreamReport
