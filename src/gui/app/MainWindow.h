#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QMainWindow>
#include <QStringList>
#include <QVector>

class AppContext;
class BatchController;
struct BatchOutcome;
class ClipTab;
class ConvertTab;
class DesktopServices;
class EncoderSetup;
class ListKeeping;
class MergeTab;
class ProgressPanel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TrayIcon;
class WhenDoneChoice;

// The main window: puts the top bar (subsystem buttons, encoder options, progress panel), the
// three tabs and the tray icon together, asks before closing and runs the shutdown.
// Window thread only.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(AppContext &context, const ShellHooks &hooks, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Ends every encoder child (no new one may start), then the tabs' worker threads. Runs once.
    void shutdown();
    bool isShutDown() const { return m_shutDown; }

    ProgressPanel *progressPanel() const { return m_progress; }
    QPushButton *convertButton() const { return m_convertButton; }
    QPushButton *mergeButton() const { return m_mergeButton; }
    QPushButton *clipButton() const { return m_clipButton; }
    QCheckBox *threadsBox() const { return m_threads; }
    QLineEdit *threadCountBox() const { return m_threadCount; }
    QCheckBox *gpuBox() const { return m_gpu; }
    // "同时处理": rows the conversion and clip batches work on at once.
    QSpinBox *parallelBox() const { return m_parallel; }
    // "完成后", beside it, and the desktop services that act on it.
    WhenDoneChoice *whenDoneChoice() const { return m_whenDone; }
    DesktopServices *desktop() const { return m_desktop; }
    QTabWidget *tabs() const { return m_tabs; }
    ConvertTab *convertTab() const { return m_convertTab; }
    // The merge and clip tabs are built just after the window's first paint (see buildLaterTabs);
    // asking for one builds both at once if they are not there yet.
    MergeTab *mergeTab();
    ClipTab *clipTab();
    TrayIcon *tray() const { return m_tray; }
    EncoderSetup *encoderSetup() const { return m_encoderSetup; }

    // Files given on the command line: rows of the conversion list, taken as dropped files are.
    void addToConversionList(const QStringList &files);
    // Files for the conversion list that may come when it cannot take them (the command line's,
    // a later start's): added now, or kept and added in the order they came as soon as it can,
    // once startTakingFiles() was called, after the start's question about kept lists and after
    // a batch that holds the list. False once the program is ending: nothing takes them then.
    bool takeFiles(const QStringList &files);
    // The start is over (the kept lists came back or not): files kept until now are added.
    void startTakingFiles();

    // At start, before the files of the command line: brings back, after asking, the lists of a
    // run that did not end in order. Returns whether they came back.
    bool offerKeptLists();
    ListKeeping *listKeeping() const { return m_keeping; }

    // Shows the window when hidden, hides it when shown (tray click and "显示|隐藏").
    void toggleShown();
    // A second start of the program: the window comes to the front, from the tray too (once its
    // own start is over), and takes that start's files (takeFiles). Returns whether it took them.
    bool bringToFront(const QStringList &files);

    // The word at a batch's end, with its counts: a tray notification; where there is no tray,
    // the window's title carries it until the next batch starts.
    void announceBatchEnd(const BatchOutcome &outcome);

signals:
    // The shutdown has run; the application should leave its event loop.
    void quitRequested();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A job's controller and the subsystem button that leads to its tab.
    struct JobSlot {
        BatchController *batch = nullptr;
        QPushButton *button = nullptr;
    };

    QWidget *buildTopBar();
    // Builds the merge and clip tabs in place of their empty pages, with their jobs, and binds
    // their lists to the list keeping. Runs once: after the first paint, when the window stays
    // hidden for a while, or at the first use of either tab.
    void buildLaterTabs();
    void buildLaterTabsUnlessShutDown();
    void addJob(BatchController *batch, QPushButton *button);
    // While a job runs, the other jobs cannot start and their buttons are disabled.
    void holdOtherJobs(BatchController *running, bool held);
    void bindParallelBox();
    void quitWithoutAsking();
    // A termination signal: the program ends as by "退出软件", but the lists stay kept for the next
    // start, since the user did not ask to quit.
    void quitBySignal();
    // keepLists: the lists stay kept for the next start, as after a crash; so they do whenever a
    // batch is running, its rows' statuses with them.
    void endProgram(bool keepLists);
    void addWaitingFiles();

    AppContext &m_context;
    ShellHooks m_hooks;
    bool m_shutDown = false;
    bool m_quitting = false;
    bool m_takingFiles = false;
    QStringList m_waitingFiles; // for the conversion list, until it can take them

    TrayIcon *m_tray;
    QPushButton *m_convertButton = nullptr;
    QPushButton *m_mergeButton = nullptr;
    QPushButton *m_clipButton = nullptr;
    QCheckBox *m_threads = nullptr;
    QLineEdit *m_threadCount = nullptr;
    QCheckBox *m_gpu = nullptr;
    QSpinBox *m_parallel = nullptr;
    WhenDoneChoice *m_whenDone = nullptr;
    DesktopServices *m_desktop = nullptr;
    ProgressPanel *m_progress = nullptr;
    QTabWidget *m_tabs = nullptr;
    ConvertTab *m_convertTab = nullptr;
    MergeTab *m_mergeTab = nullptr;
    ClipTab *m_clipTab = nullptr;
    // The tabs' empty pages until they are built, and the folders they start in.
    QWidget *m_mergePage = nullptr;
    QWidget *m_clipPage = nullptr;
    QStringList m_lastUsed;
    bool m_laterTabsQueued = false;
    BatchController *m_running = nullptr;
    EncoderSetup *m_encoderSetup = nullptr;
    ListKeeping *m_keeping = nullptr;
    QVector<JobSlot> m_jobs;
};
