#pragma once

#include "core/jobs/batch/BatchOutputPlanner.h"
#include "core/jobs/batch/RowOutcome.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/watch/FileVersion.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class AppContext;
class ArrivingFiles;
class ConversionSettings;
class WatchState;

// A watch folder: converts every file of its folders (and their subfolders) that is there when it
// starts or arrives later, once it is complete (ArrivingFiles), once per version (WatchState
// remembers what was made of each). Each file taken becomes one row of the conversion, run by the conversion's own
// job and row (ConversionJob, ConversionRow): its name planned once for the whole watch, the same
// commands, temporary output, checks and leftovers journal as any batch. A row is started when
// fewer than `parallel` run, in the order the files settled. A source that changes while its row
// runs fails that try (its output does not take its final name) and is taken again once it has
// settled; a row ended by the program's end is not recorded, so the next start takes it again.
//
// Lives on the thread that made it, whose event loop must run; the rows run on threads of their
// own. Its reports are signals on its own thread.
class FolderWatch : public QObject
{
    Q_OBJECT

public:
    enum class Then { Keep, Delete, Move };

    struct Options {
        QStringList folders;  // absolute, cleaned, native
        QString outputFolder; // the same
        // Target, encoder options, --existing; rows and outputs are the watch's own.
        ConversionBatch batch;
        int parallel = 1;
        qint64 settleMs = 10000;
        Then then = Then::Keep;
        QString moveFolder; // Then::Move
        bool retryFailed = false;
        // Read the folders again every pollMs() even where the system reports their changes.
        bool poll = false;
        // Which file names are sources (the extensions of a folder input).
        std::function<bool(const QString &name)> takes;
        bool progressReported = true;
        // Each row's log (ItemLog): written into this folder, named by the row's number in the
        // watch, when it is not empty; its text in the outcome when `logText`.
        QString logFolder;
        bool logText = false;
    };

    FolderWatch(AppContext &context, Options options, WatchState &state, QObject *parent = nullptr);
    ~FolderWatch() override; // waits for the rows still running

    // Reads the folders and starts following them. False, with the folder in `missing`, when one
    // of them is not a folder.
    bool start(QString &missing);
    // No row starts from now on; idle() once the running ones are over.
    void stopStarting();
    int runningRows() const { return int(m_running.size()); }

    // How often a folder whose changes the system does not report is read again.
    qint64 pollMs() const;

signals:
    // During start(): the folders are followed from now on, before what is in them is read.
    void watching();
    // A file noticed, waiting to settle.
    void waiting(const QString &source);
    // `item` counts the rows of this watch from 0.
    void rowStarted(int item, const QString &source, const QString &output);
    void rowProgress(int item, int bar);
    // `counted`: the try was recorded (done, skipped or failed); false for one the source's change
    // or the program's end cut short, which is taken again.
    void rowFinished(int item, const RowOutcome &outcome, bool counted);
    // A folder read every pollMs() (its changes are not reported), gone, or back.
    void folderPolled(const QString &folder);
    void folderGone(const QString &folder);
    void folderBack(const QString &folder);
    // The state file could not be written (the verdicts stay in memory and are written again at
    // the next change).
    void stateUnwritable(const QString &file);
    // After stopStarting(), once no row runs.
    void idle();

private:
    struct Queued {
        QString source;
        FileVersion version;
    };
    class Guard;
    struct Row;

    void take(const QString &source);
    void startRows();
    void startRow(const Queued &item);
    void rowDone(int item, RowOutcome outcome);
    // The output of `source`: its earlier one while it is still the watch's own, else one claimed.
    QString outputFor(const QString &source, const QString &wanted, bool &own);
    // Where --then move puts a source.
    QString moveTargetOf(const QString &source);
    // The live part of the state (what waits, what runs), written a moment after it changes.
    void publishSoon();
    void publish();

    AppContext &m_context;
    const Options m_options;
    WatchState &m_state;
    std::shared_ptr<ConversionSettings> m_live;
    std::unique_ptr<ArrivingFiles> m_arrivals;
    QTimer m_publishTimer;
    QList<Queued> m_queue;
    QHash<int, Row *> m_running;
    QSet<QString> m_runningSources;
    QSet<QString> m_changedWhileRunning;
    QSet<QString> m_retry; // failed earlier and to be tried once more
    BatchOutputPlanner m_names;
    QHash<QString, QString> m_outputs; // claimed, by source
    int m_nextItem = 0;
    bool m_stopping = false;
};
