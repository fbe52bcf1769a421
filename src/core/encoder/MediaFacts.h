#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QString>
#include <QStringList>

class EncoderRunner;

// What the encoder's report of an input says about it: its exact length, the frame size its
// filters will see, its frame rate and whether it has picture and sound. Read from the console
// text of `{options} -i {path}` (the run that MediaProbe also makes).
struct MediaFacts {
    double seconds = -1; // -1 when the report gives no length ("N/A" or none)
    // The frame as the filters see it: a video stored sideways with a rotation tag is turned
    // upright by the encoder first, so its width and height are swapped here.
    int width = 0;
    int height = 0;
    QString frameRate;     // "25", "29.97"; empty when the report gives none
    bool hasVideo = false; // a picture stream that is not a cover image
    bool hasAudio = false;

    bool hasFrame() const { return width > 0 && height > 0; }

    // Pure: the facts of the first input of a Run output. Chunk boundaries (CR LF pairs that the
    // runner adds) may fall anywhere; the reader looks through them.
    static MediaFacts read(const QString &runOutput);

    // One encoder run; blocks the calling thread.
    static MediaFacts probe(const EncoderRunner &runner, const QStringList &globalOptions,
                            const QString &path);
};
