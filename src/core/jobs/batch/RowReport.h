#pragma once

#include <QString>
#include <functional>

class RunLog;

// What a row tells while it runs, on the thread that runs it. Each callback may be empty: a
// front end that shows no progress leaves out `progress` and `length`, and the row may then
// spare the work that serves only those (a duration probe).
struct RowReport {
    std::function<void(const QString &status)> status;
    // The row's item display: the bar (0..100) and its label ("37 %").
    std::function<void(int bar, const QString &label)> progress;
    // The row's expected length in media seconds (<= 0 when unknown) and each position the
    // encoder reports in it: they feed the batch's time-left estimate.
    std::function<void(double seconds)> length;
    std::function<void(double seconds)> position;
    // Asked right before the row's output takes its final name; empty means always yes. A batch
    // whose rows other processes may take over (RowGuard) refuses once the row is no longer its own.
    std::function<bool()> commitAllowed;
    // Where the row writes down what it runs (EncoderRunner::setLog); null when no log is kept.
    RunLog *log = nullptr;

    bool mayCommit() const { return !commitAllowed || commitAllowed(); }
    bool wantsProgress() const { return bool(progress) || bool(length); }
    void setStatus(const QString &text) const
    {
        if (status)
            status(text);
    }
    void setProgress(int bar, const QString &label) const
    {
        if (progress)
            progress(bar, label);
    }
    void setLength(double seconds) const
    {
        if (length)
            length(seconds);
    }
    void setPosition(double seconds) const
    {
        if (position)
            position(seconds);
    }
};
