#pragma once

#include "core/encoder/ConsoleReport.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What a run of the encoder says about the file it wrote, read from its console text
// (RunResult::console) by structure (ConsoleReport): what a job checks before it gives an output
// its final name, without a second process start.
//   - outputStreams: the streams of "Output #0" as the encoder set them up (kinds, codecs, size);
//   - sizes: the final size line ("video:120kB audio:17kB subtitle:0kB other streams:0kB global
//     headers:0kB muxing overhead: 1.2%"), printed once the output is closed;
//   - lastPosition / lastSeconds: the position of its last status line, the length written;
//   - writeFailures: FFmpeg's own lines about a failed write (closing the file, the trailer, a
//     packet, the header; a full disk, a quota, a file too large), which it may print and still
//     exit with 0;
//   - privateData: streams the container could not carry and took as private data ("Stream 0,
//     codec wmv2, is muxed as a private data stream"), which no player shows;
//   - emptyOutput: "Output file is empty, nothing was encoded";
//   - inputStreams / inputSeconds: what the run's first input holds and its length, as its own
//     section tells them;
//   - lastError: the last line of FFmpeg's own that is neither a status line nor part of a
//     description, the short reason of a failed run ("Conversion failed!" passed over).
// The names of the run's files are masked first, so a name can never pass for any of these.
struct RunReport {
    struct Sizes {
        bool found = false; // no size line: the output was never closed in order
        qint64 videoKiB = 0;
        qint64 audioKiB = 0;
        qint64 subtitleKiB = 0;
        qint64 otherKiB = 0;
        qint64 headersKiB = 0;
    };

    QVector<ConsoleStream> outputStreams;
    QVector<ConsoleStream> inputStreams;
    double inputSeconds = -1; // -1 when input #0 gave no length ("N/A" or none)
    Sizes sizes;
    QString lastPosition;      // "H:MM:SS" (fraction cut off); empty when no status line had one
    double lastSeconds = -1;   // the same with its fraction; -1 when none
    QStringList writeFailures; // the lines, context prefix dropped, names shown as the mask
    QStringList privateData;   // the same for streams muxed as private data
    bool emptyOutput = false;
    QString lastError;

    // A stream of this kind ("video", "audio") among the output's, cover pictures left out.
    bool writes(const QString &kind) const;
    // The same among the first input's streams.
    bool reads(const QString &kind) const;
    // No write failure and no stream taken as private data.
    bool wroteCleanly() const { return writeFailures.isEmpty() && privateData.isEmpty(); }

    // Pure. `names`: the files the command named (its inputs and its output), as given to it.
    static RunReport read(const QString &console, const QStringList &names = {});
};
