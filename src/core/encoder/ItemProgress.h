#pragma once

#include "core/encoder/EncoderRunner.h"

#include <QString>
#include <functional>

// The per-item progress of a job: turns each encoder update (status, position) into what the
// window's item label and bar show, and keeps the item's duration and the latest status (the
// Run result text). A plain value owned by the job's worker thread; the job forwards each
// Display to the window as a signal.
class ItemProgress
{
public:
    struct Display {
        int percent = 0; // the computed percent, not capped
        QString label;   // "37 %", within "0 %" to "100 %"; "100 %" once the encoder reported its
                         // end or an I/O error
        int bar = 0;     // 0..100
    };

    void setDuration(const QString &hhmmss) { m_duration = hhmmss; }
    QString duration() const { return m_duration; }
    void setResultText(const QString &text) { m_resultText = text; }
    QString resultText() const { return m_resultText; }

    Display update(const QString &status, const QString &position);

    // A runner handler that updates this object and hands each Display to `show`.
    ProgressHandler handler(std::function<void(const Display &)> show);

    // Position ÷ duration rounded half away from zero to whole percent; 0 for a zero duration.
    static int percentFor(const QString &position, const QString &duration);
    static Display displayFor(int percent);

private:
    QString m_duration;
    QString m_resultText;
};
