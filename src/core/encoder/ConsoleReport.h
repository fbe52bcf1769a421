#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One stream as the encoder's console describes it:
//   "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive),
//    64x48 [SAR 1:1 DAR 4:3], 72 kb/s, 25 fps, 25 tbr, 12800 tbn (default)"
struct ConsoleStream {
    int index = -1;
    QString kind;        // "video", "audio", "subtitle", "data", "attachment"
    QString codec;       // "h264": the first word of its description
    QString pixelFormat; // "yuv420p", without the colour details in brackets; video only
    int width = 0;       // as stored, before any rotation
    int height = 0;
    QString fps; // "25", "29.97", "1000" (a "1k" written out); empty when not given
    QString tbr;
    bool attachedPic = false; // a cover picture, not a video
    double rotation = 0;      // degrees of its display matrix (or of the "rotate" key older
                              // encoders turn the picture by)
    QString description;      // everything after "Video: ", as written
};

// The description of one input ("Input #0, mov,mp4,…, from '…':") or output ("Output #0, mp4,
// to '…':") in the encoder's console.
struct ConsoleSection {
    bool output = false;
    int index = 0;
    QString format;   // "mov,mp4,m4a,3gp,3g2,mj2"
    QString duration; // the value of its own "Duration:" line ("00:00:02.00", "N/A"); empty when none
    int chapters = 0; // the entries of its "Chapters:" block
    QVector<ConsoleStream> streams;

    // Seconds of the duration ("H:MM:SS.ff", as FFmpeg always writes it), fraction kept; -1 when
    // it is not such a time.
    double seconds() const;
    // The first stream of a kind that is not a cover picture; null when there is none.
    const ConsoleStream *first(const QString &kind) const;
};

// Reads the encoder's console by its structure, never by searching the whole text for a word:
//   - the names of the files the run was given (known to the caller) are masked first, so no
//     name can make a line, a marker or a field, whatever characters it holds;
//   - a section starts only at a header at a line start ("Input #N", "Output #N"); "Stream
//     mapping:" ends one;
//   - a section's own lines are those at the indentation FFmpeg gives them: "Duration:" and
//     "Stream #" at two blanks (or none: a description handed over without its indentation);
//     tags (the "Metadata:" blocks) are never read, except a stream's "rotate" key, which older
//     encoders turn the picture by; a stream's rotation comes from its "Side data:" block, and a
//     section's chapters are the "Chapter #" lines of its "Chapters:" block.
// The text must be the console as written (RunResult::console), not the Run output with its read
// boundaries. Pure functions.
namespace ConsoleReport
{

// What a known name is replaced with before the text is read.
QString nameMask();

// The console's lines (split at CR and at LF), every occurrence of `names` masked. A name is
// matched as the encoder prints it: control characters that its log shows as "?" are "?".
QStringList lines(const QString &console, const QStringList &names = {});

// Every input and output section in order. A text without an input's header (a description on
// its own) is read from its start as input #0.
QVector<ConsoleSection> sections(const QStringList &lines);

// Whether the lines hold the whole description of every input: a line has come that the encoder
// writes only once it has opened and described all of them, an output's header ("Output #0, …")
// or "Stream mapping:".
bool describesInputs(const QStringList &lines);

// The section of input (or output) `index`; null when the console has none.
const ConsoleSection *find(const QVector<ConsoleSection> &sections, bool output, int index);

// A line as FFmpeg's log writes it may start with the context it comes from ("[mpegts @ 0x55…]
// "); the text after it.
QString withoutContext(const QString &line);

} // namespace ConsoleReport
