#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QString>
#include <functional>

class RunningChildren;

// Called after every non-empty chunk of console output with the chunk's status text and the
// latest position text (HH:MM:SS).
using ProgressHandler = std::function<void(const QString &status, const QString &position)>;

struct RunResult {
    QString output;        // the Run output: normalised chunks, each followed by "\r\n"
    int exitCode = -1;     // exit status of the encoder; -1 when it did not start or crashed
    bool started = false;  // false: encoder missing, not startable, or shutdown had begun
    bool crashed = false;  // ended by a signal / killed
    QString lastStatus;    // status text of the last chunk ("" when there was none)
    bool sawInputLoss = false; // the console reported lost input ("Failed to open segment")
    bool ok() const { return started && !crashed && exitCode == 0; }
};

// Runs the encoder as a child process with no standard input and merged output, in the
// encoder's own folder, and blocks the calling thread until the child has ended. Reads block on
// the pipe; every read takes at most 1023 bytes and is parsed as one chunk. Needs no event loop,
// so any worker thread may call run(); several runs may be active at once.
class EncoderRunner
{
public:
    EncoderRunner(const QString &encoderPath, RunningChildren *children);

    QString encoderPath() const { return m_encoderPath; }
    RunResult run(const EncoderCommand &command, const ProgressHandler &handler = {}) const;

private:
    QString m_encoderPath;
    RunningChildren *m_children;
};
