#pragma once

#include "cli/BatchView.h"
#include "cli/CliOptions.h"
#include "cli/Interrupts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class AppContext;
class QTimer;
class BatchJob;
class TerminationSignals;

// What the commands of korimbo-cli share around their jobs: the encoder, standard input, how the
// batch is shown, the output folder and the answer to Ctrl+C.
namespace CommandParts
{

// The encoder to run: `given` (a path, or a program name looked up on the PATH), else the run
// directory's own encoder, else FFmpeg on the PATH. Empty when there is none.
QString chooseEncoder(const QString &given, const QString &ownEncoder, const QString &workingFolder);

// The encoder for `run`, or empty after saying why; `status` is then the exit status (2 for a
// bad --encoder, 1 when none was found).
QString encoderFor(const CliOptions::Run &run, const QString &ownEncoder, const QString &workingFolder,
                   const QString &usage, int &status);

// All of standard input as text.
QString readStandardInput();

// Quiet, else a terminal that can move its cursor, else plain lines.
BatchView::Mode viewMode(bool quiet);

// Where a batch view writes: standard error, standard output, the terminal's width, `clock`.
BatchView::Sinks sinks(const QElapsedTimer &clock);

// A work folder of this run alone in the system's temporary folder, made the context's work
// folder: another run, or the window, may be merging in the run directory. Empty after saying why.
std::unique_ptr<QTemporaryDir> ownWorkFolder(AppContext &context);

// Creates the output folder (`text` taken against the working folder) up front, so that an
// unusable one is said once instead of failing every item without a word. False after saying so.
bool prepareOutputFolder(const QString &text, const QString &workingFolder);
// Whether prepareOutputFolder would succeed, without making anything (a dry run): the folder is
// one already, or the nearest one above it that exists is a folder this process may write into.
// False after saying so, as prepareOutputFolder does.
bool outputFolderUsable(const QString &text, const QString &workingFolder);

// The items' logs as `run` asks for them (--verbose, --log DIR, taken against the working
// folder and made when missing), for the job and its view. False after saying why when the log
// folder cannot be made.
bool keepLogs(BatchJob &job, BatchView &view, const CliOptions::Run &run, const QString &workingFolder);
// The same for a front end that makes its jobs itself (the watch): the view is told, and `folder`
// is the log folder (empty for none).
bool keepLogs(BatchView &view, const CliOptions::Run &run, const QString &workingFolder, QString &folder);

// Runs the batch on a worker thread while this thread shows its rows, and answers Ctrl+C with the
// stages of Interrupts: the first stops starting rows, the second also ends the running encoders
// (their rows are stopped and leave no output). A reader of the output that goes away ends the
// batch as a second Ctrl+C does, and the status is then ExitStatus::ReaderGone. The running
// lines follow the terminal's width. Runs an event loop until the batch is over; returns the
// exit status.
int runBatch(BatchJob &job, BatchView &view, AppContext &context);

class StopRequests;

// Every `ms` from now on, until `timer` stops: a reader of the output that went away ends the run
// as a second Ctrl+C does (through `stops`, once, `readerGone` set), and the running lines of `view`
// follow the terminal's width.
void glanceAtOutput(QTimer &timer, int ms, BatchView &view, StopRequests &stops, bool &readerGone);

// Follows Ctrl+C, SIGTERM and SIGHUP through the stages of Interrupts while it lives: `stopping`
// at the first Ctrl+C, `ending` at the second or at SIGTERM/SIGHUP, each at most once, both on
// the thread that created it.
class StopRequests : public QObject
{
    Q_OBJECT

public:
    StopRequests(std::function<void()> stopping, std::function<void()> ending);
    ~StopRequests() override;

    // Ends the batch now, as a second Ctrl+C would (once).
    void endNow();

private:
    std::function<void()> m_stopping;
    std::function<void()> m_ending;
    TerminationSignals *m_signals;
    Interrupts::Stage m_stage = Interrupts::Stage::Running;
};

} // namespace CommandParts
