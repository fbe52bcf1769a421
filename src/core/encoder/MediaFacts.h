#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QString>
#include <QStringList>
#include <QVector>

class EncoderRunner;

// What is known about a source: its exact length, the frame size its filters will see, its frame
// rate and pixel format, whether it has picture and sound, its chapters, and the kind, codec,
// index and rotation of every stream.
// Comes from ffprobe's JSON report where the encoder has an ffprobe (one start per source), else
// from the encoder's console report of `{options} -i {path}` (the run MediaProbe also makes), read
// by its structure. Both readers give the same facts for the same file.
struct MediaFacts {
    struct Stream {
        QString kind;  // "video", "audio", "subtitle", "data", "attachment"
        QString codec; // "h264", "aac"
        bool attachedPic = false;
        int index = -1;      // in the file, as the encoder's "-map 0:N" counts
        double rotation = 0; // degrees the picture is turned by when shown (video)
    };

    double seconds = -1; // -1 when the report gives no length ("N/A" or none)

    // Longer than any real recording (about 31 years): a report saying more is not a length.
    static constexpr double kLongestSeconds = 1e9;
    static bool plausibleSeconds(double value) { return value >= 0 && value <= kLongestSeconds; }
    // The frame as the filters see it: a video stored sideways with a rotation is turned upright
    // by the encoder first, so its width and height are swapped here.
    int width = 0;
    int height = 0;
    QString frameRate;     // "25", "29.97", "1000" as the console writes it; empty when none
    QString pixelFormat;   // "yuv420p"; empty when unknown
    bool hasVideo = false; // a picture stream that is not a cover image
    bool hasAudio = false;
    double rotation = 0; // of the first picture stream that is not a cover image
    int chapters = 0;
    QVector<Stream> streams; // in file order

    bool hasFrame() const { return width > 0 && height > 0; }
    // The stored size of the video and its rotation: a picture turned by an odd number of
    // quarters stands the other way round.
    void setFrame(int storedWidth, int storedHeight, double rotationDegrees);
    // "HH:MM:SS" as the console's duration shows it (rounded to hundredths, the fraction then
    // dropped; the hours whole); empty when the length is unknown.
    QString durationText() const;

    // Pure: the facts of the first input in the console text of a run (RunResult::console, never
    // the Run output with its read boundaries). `inputName` is the input as the command named it:
    // it is masked before reading, so nothing in it can pass for a line of the report.
    static MediaFacts read(const QString &console, const QString &inputName = {});

    // One process start; blocks the calling thread. The runner's prober when it has one, else the
    // encoder's console probe (also when the prober cannot be started).
    static MediaFacts probe(const EncoderRunner &runner, const QStringList &globalOptions,
                            const QString &path);
};
