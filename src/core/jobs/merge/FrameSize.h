#pragma once

#include <QString>

// The frame size (width and height) of a video as the encoder's console describes it, read
// with the text rules the merge has always used: the first "yuv420p" stream line, in either
// of the encoder's wordings ("yuv420p, 640x360, …" or "yuv420p(tv, bt709, progressive),
// 1920x1080 [SAR 1:1 DAR 16:9]"). Pure functions on text.
struct FrameSize {
    int width = 0;
    int height = 0;

    bool isNull() const { return width <= 0 || height <= 0; }
    friend bool operator==(const FrameSize &a, const FrameSize &b)
    {
        return a.width == b.width && a.height == b.height;
    }
    friend bool operator!=(const FrameSize &a, const FrameSize &b) { return !(a == b); }

    // (0, 0) when the text holds no size in a wording the rules know.
    static FrameSize read(const QString &consoleText);

    // "yuvj420p" becomes "yuv420p"; then, when the text has "420p" but no "yuv420p", every
    // "420p" becomes "yuv420p". Changes only the text that is read, never a video.
    static QString applyPixelFormatRule(QString consoleText);

    // The text after the first `a` up to the first `b` after it; empty when `a` is missing or
    // no `b` follows it.
    static QString between(const QString &text, const QString &a, const QString &b);

    // The decimal number the text starts with (leading blanks skipped, optional sign and
    // fraction), cut to an integer; 0 when the text does not start with a number.
    static int leadingNumber(const QString &text);
};
