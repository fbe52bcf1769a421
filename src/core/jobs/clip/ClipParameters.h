#pragma once

#include "core/clip/ClipOptionsRecord.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The clip options of a batch with their texts read as numbers, made once when the batch starts.
// Only ticked options are read; the fields of an unticked option keep their defaults. A text
// that is not a number of the expected kind refuses the start with a message naming the option.
struct ClipParameters {
    ClipOptionsRecord options;

    double trimHead = 0; // seconds cut from the start
    double trimTail = 0; // seconds cut from the end
    QString frameRate;   // a positive number as written ("25", "29.97")
    QString speed;       // the factor of the timestamps ("1.1": slower); empty when unticked
    int sampleRate = 0;  // Hz; 0 keeps the source's rate

    int fontSize = 0;
    QString fontColour; // "0xRRGGBB"
    int shadow = 0;     // -5 … 5: the shadow's offset, to the lower right when positive
    int bottomDistance = 0;
    int scrollSpeed = 1; // 1 … 10
    bool scrollRight = false;

    QRect removeBox; // "去除视频水印" in source pixels
    QPoint watermarkAt;
    QSize resize;
    int blurShrink = 100; // percent
    QRect crop;
    bool sizeFromImage = true; // "新视频尺寸：" is "背景图"
    int shrink = 100;          // percent
    bool centred = true;
    QPoint positionAt;

    QStringList customArguments; // "高级自定义", split

    // `problem` receives the message that refuses the start, or stays empty.
    static ClipParameters from(const ClipOptionsRecord &options, const QString &customText, QString *problem);

    // The speed factor as a number (1 when unticked).
    double speedFactor() const;
};
