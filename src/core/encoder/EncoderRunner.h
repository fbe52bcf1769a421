#pragma once

#include "core/encoder/EncoderCommand.h"

#include <QString>
#include <functional>
#include <memory>

class RunLog;
class RunningChildren;

// Called after every non-empty chunk of console output with the chunk's status text and the
// latest position text (HH:MM:SS).
using ProgressHandler = std::function<void(const QString &status, const QString &position)>;

// What the caller of a run decides once the run has described its inputs (InputHandler).
struct InputAnswer {
    bool carryOn = true;         // false: the run is ended at once (RunResult::endedOnInput)
    double expectedSeconds = -1; // > 0: the length of the run's output, guarded from now on as
                                 // run()'s expectedSeconds is
};

// Called once in a run, as soon as its console (the text so far, as RunResult::console) holds the
// whole description of its inputs: their streams, codecs, covers, side data, chapters and length,
// which the encoder prints before it writes any packet.
using InputHandler = std::function<InputAnswer(const QString &console)>;

struct RunResult {
    EncoderCommand command;      // what was run: the encoder's arguments
    QString output;              // the Run output: normalised chunks, each followed by "\r\n"
    QString console;             // the same text as the encoder wrote it, without read boundaries:
                                 // the one to parse (ConsoleReport, RunReport, MediaFacts)
    int exitCode = -1;           // exit status of the encoder; -1 when it did not start or crashed
    bool started = false;        // false: encoder missing, not startable, or shutdown had begun
    bool crashed = false;        // ended by a signal / killed
    QString lastStatus;          // status text of the last chunk ("" when there was none)
    bool sawInputLoss = false;   // the console reported lost input ("Failed to open segment")
    bool idleTimedOut = false;   // ended by the runner after printing nothing for the idle limit
    bool overran = false;        // ended by the runner once its position passed the expected length
    bool endedOnInput = false;   // ended at once because its caller said so once it had read the
                                 // inputs' description (InputHandler): not a failure of the source
    double expectedSeconds = -1; // the expected length the run was given; -1 when none
    bool ok() const
    {
        return started && !crashed && !idleTimedOut && !overran && !endedOnInput && exitCode == 0;
    }
};

// Runs the encoder as a child process with no standard input and merged output, in the
// encoder's own folder, and blocks the calling thread until the child has ended. Reads block on
// the pipe; every read takes at most 1023 bytes and is parsed as one chunk. Needs no event loop,
// so any worker thread may call run(); several runs may be active at once.
// An encoder that prints nothing for the idle limit (a stalled network read, a filter that never
// ends) is killed and its run reported as failed, so no job can hang on it for good. So is one
// given the length its output should have once the position of its status lines passes that
// length by overrunMargin(): an input looped for ever keeps printing progress, so only its
// position tells that it will never end.
// A caller that needs to know what a run's input holds before it goes on gives an InputHandler:
// it is handed the console once the inputs are described (an output's header or "Stream
// mapping:" has come, the names of the command's files masked), before the progress of that read.
// With a log (setLog), every run is also written down there, the not started ones too.
class EncoderRunner
{
public:
    static constexpr int DefaultIdleLimitMs = 120 * 1000;

    // `proberPath`: the ffprobe that reports media facts for this encoder (Prober::locate);
    // empty when facts come from the encoder's own report.
    EncoderRunner(const QString &encoderPath, RunningChildren *children, int idleLimitMs = DefaultIdleLimitMs,
                  const QString &proberPath = {});
    // The prober is found by `findProber` when a caller first asks for it, once for this runner and
    // its copies: most items never probe.
    EncoderRunner(const QString &encoderPath, RunningChildren *children, int idleLimitMs,
                  std::function<QString()> findProber);

    QString encoderPath() const { return m_encoderPath; }
    int idleLimitMs() const { return m_idleLimitMs; }
    // Where the runs of this runner and of its prober() are written down; none by default. Not
    // owned; it must outlive the runs.
    void setLog(RunLog *log) { m_log = log; }
    RunLog *log() const { return m_log; }
    bool hasProber() const { return !proberPath().isEmpty(); }
    // A runner of the prober with the same children set and idle limit.
    EncoderRunner prober() const;
    // `expectedSeconds`: the length of the run's output where the caller knows it; <= 0 for none.
    RunResult run(const EncoderCommand &command, const ProgressHandler &handler = {},
                  double expectedSeconds = -1, const InputHandler &onInput = {}) const;

    // How far past its expected length a run may go: 10 s, or 10 % of a longer length. Well beyond
    // what rounding, a last group of pictures or a sound longer than the picture add.
    static double overrunMargin(double expectedSeconds);

private:
    RunResult runChild(const EncoderCommand &command, const ProgressHandler &handler, double expectedSeconds,
                       const InputHandler &onInput) const;
    QString proberPath() const;

    struct Prober;

    QString m_encoderPath;
    RunningChildren *m_children;
    int m_idleLimitMs;
    std::shared_ptr<Prober> m_prober;
    RunLog *m_log = nullptr;
};
