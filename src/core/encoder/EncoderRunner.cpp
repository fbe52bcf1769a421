/*
 * Runs the encoder as a child process and turns its output and its end into a RunResult. run()
 * times and logs what runChild() does; there, drain() passes each read to RunState::process(),
 * which feeds the capture, asks the input handler and reports progress. process() only sets
 * overran or endedOnInput; the loop in runChild() sees them after drain() returns and kills the
 * child. Copies of a runner share one Prober, so they search for its path once between them.
 */
#include "core/encoder/EncoderRunner.h"

#include "core/encoder/ConsoleCapture.h"
#include "core/encoder/EncoderTexts.h"
#include "core/encoder/RunLog.h"
#include "core/encoder/RunningChildren.h"
#include "core/platform/Platform.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <mutex>

namespace
{

constexpr qint64 kMaxRead = 1023;

// Chunk parsing state of one run.
struct RunState {
    RunResult result;
    ConsoleCapture capture;
    double limit = -1; // the position past which the run is ended; <= 0 for none
    InputHandler onInput; // empty once it has been called
    QStringList names;    // the command's files, masked when its console is read

    // Used for the length given to run() and again for the one in the input handler's answer; zero
    // or less keeps an earlier limit. 60 s sets the limit to 70, 200 s sets it to 220.
    void expect(double seconds)
    {
        if (seconds <= 0)
            return;
        result.expectedSeconds = seconds;
        limit = seconds + EncoderRunner::overrunMargin(seconds);
    }

    void process(const QByteArray &raw, const ProgressHandler &handler)
    {
        const bool shows = capture.add(raw);
        if (onInput && capture.describedInputs(names)) {
            // Moved out and then cleared, because a moved-from std::function need not be empty and
            // the test above must fail for every later chunk.
            const InputHandler ask = std::move(onInput);
            onInput = nullptr;
            const InputAnswer answer = ask(capture.console());
            expect(answer.expectedSeconds);
            result.endedOnInput = !answer.carryOn;
        }
        if (!shows || result.endedOnInput)
            return;
        // The position must be strictly past the limit. The handler below still gets the chunk
        // that crossed it.
        if (limit > 0 && capture.positions().lastSeconds() > limit)
            result.overran = true;
        if (handler)
            handler(capture.status(), capture.position());
    }

    // The texts and findings of the capture, moved into the result once the run is over.
    void finish()
    {
        result.output = capture.output();
        result.console = capture.console();
        result.lastStatus = capture.status();
        result.sawInputLoss = capture.sawInputLoss();
    }
};

void drain(QProcess &process, RunState &state, const ProgressHandler &handler)
{
    char buffer[kMaxRead + 1];
    // Nothing more is read of a run that is to be ended.
    while (process.bytesAvailable() > 0 && !state.result.endedOnInput) {
        const qint64 n = process.read(buffer, kMaxRead);
        if (n <= 0)
            break;
        state.process(QByteArray(buffer, int(n)), handler);
    }
}

// Blocks until the child has printed something or ended. Returns false when it did neither
// within `deadline`.
bool awaitOutputOrEnd(QProcess &process, const QDeadlineTimer &deadline)
{
    while (process.bytesAvailable() == 0 && process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return false;
        // Kept at 1 ms or more, as the time may run out between the check above and this line.
        const int wait = int(qMax<qint64>(1, deadline.remainingTime()));
        // waitForReadyRead() returns at once when the child has closed its output but lives on.
        if (!process.waitForReadyRead(wait) && process.state() != QProcess::NotRunning)
            process.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    // True also covers a child that ended silently; the caller tells the cases apart by the
    // process state.
    return true;
}

} // namespace

// Held through a shared_ptr because a std::once_flag can be neither copied nor moved, while
// runners are copied.
struct EncoderRunner::Prober {
    std::once_flag found;
    std::function<QString()> find;
    QString path;
};

EncoderRunner::EncoderRunner(const QString &encoderPath, RunningChildren *children, int idleLimitMs,
                             const QString &proberPath)
    : EncoderRunner(encoderPath, children, idleLimitMs, [proberPath] { return proberPath; })
{
}

// An idle limit of zero or less becomes 1 ms; passed on as it is, -1 would make a QDeadlineTimer
// that never expires.
EncoderRunner::EncoderRunner(const QString &encoderPath, RunningChildren *children, int idleLimitMs,
                             std::function<QString()> findProber)
    : m_encoderPath(encoderPath), m_children(children), m_idleLimitMs(qMax(1, idleLimitMs)),
      m_prober(std::make_shared<Prober>())
{
    m_prober->find = std::move(findProber);
}

QString EncoderRunner::proberPath() const
{
    std::call_once(m_prober->found, [this] {
        if (m_prober->find)
            m_prober->path = m_prober->find();
    });
    return m_prober->path;
}

// Starts the search for the prober if nobody has asked before. The runner returned has an empty
// prober path itself, so its hasProber() is false.
EncoderRunner EncoderRunner::prober() const
{
    EncoderRunner prober(proberPath(), m_children, m_idleLimitMs);
    prober.setLog(m_log);
    return prober;
}

double EncoderRunner::overrunMargin(double expectedSeconds)
{
    return qMax(10.0, 0.1 * expectedSeconds);
}

RunResult EncoderRunner::run(const EncoderCommand &command, const ProgressHandler &handler,
                             double expectedSeconds, const InputHandler &onInput) const
{
    QElapsedTimer clock;
    clock.start();
    RunResult result = runChild(command, handler, expectedSeconds, onInput);
    if (m_log)
        m_log->addRun(m_encoderPath, result, clock.elapsed());
    return result;
}

RunResult EncoderRunner::runChild(const EncoderCommand &command, const ProgressHandler &handler,
                                  double expectedSeconds, const InputHandler &onInput) const
{
    RunState state;
    state.result.command = command;
    state.expect(expectedSeconds);
    if (onInput) {
        state.onInput = onInput;
        state.names = command.files();
    }
    const QFileInfo program(m_encoderPath);
    if (!program.exists()) {
        // Only output carries this message: console stays empty, started stays false, and the
        // progress handler is called once with empty texts.
        state.result.output = m_encoderPath + EncoderTexts::missingSuffix();
        if (handler)
            handler(QString(), QString());
        return state.result;
    }
    if (m_children && m_children->isClosed())
        return state.result;

    QProcess process;
    process.setProgram(m_encoderPath);
    process.setArguments(command.arguments());
    process.setWorkingDirectory(program.absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A read from standard input meets its end at once, so the encoder cannot wait for an answer
    // nobody can give.
    process.setStandardInputFile(QProcess::nullDevice());
    Platform::prepareEncoderChild(process);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return state.result;

    // Taken while the child runs, since processId() gives 0 once it has ended and remove() needs
    // the same number.
    const qint64 pid = process.processId();
    if (m_children && !m_children->add(pid)) {
        // Shutdown began while the child was starting.
        process.kill();
        process.waitForFinished(-1);
        return state.result;
    }
    state.result.started = true;

    // Blocks on the pipe; every chunk of output starts the idle limit again.
    for (;;) {
        // Reading comes before the state test, so the findings of the latest chunks are known when
        // the loop decides whether to kill.
        drain(process, state, handler);
        if (process.state() == QProcess::NotRunning)
            break;
        if (state.result.overran || state.result.endedOnInput) {
            process.kill();
            process.waitForFinished(-1);
            break;
        }
        // After this kill the loop goes round once more and leaves by the state test.
        if (!awaitOutputOrEnd(process, QDeadlineTimer(m_idleLimitMs))) {
            state.result.idleTimedOut = true;
            process.kill();
            process.waitForFinished(-1);
        }
    }
    // Picks up what arrived between the last drain() and the child's end, and must precede
    // finish(), which copies the capture. After endedOnInput it reads nothing.
    drain(process, state, handler);
    state.finish();

    if (m_children)
        m_children->remove(pid);
    // A killed child counts as CrashExit, so a run ended here normally has crashed set and
    // exitCode -1 beside the flag that tells why.
    state.result.crashed = process.exitStatus() == QProcess::CrashExit;
    state.result.exitCode = state.result.crashed ? -1 : process.exitCode();
    return state.result;
}
