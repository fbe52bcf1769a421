#include "gui/app/MainWindow.h"

#include "core/clip/ClipOptionsRecord.h"
#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchOutcome.h"
#include "core/platform/TerminationSignals.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/ListKeeping.h"
#include "gui/app/TrayIcon.h"
#include "gui/clip/ClipController.h"
#include "gui/clip/ClipTab.h"
#include "gui/desktop/DesktopServices.h"
#include "gui/desktop/WhenDoneChoice.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/merge/MergeController.h"
#include "gui/merge/MergeTab.h"
#include "gui/provisioning/EncoderSetup.h"
#include "gui/widgets/BatchController.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

// The last-used folders of the four lists' file dialogs; 2 to 4 fall back to the value of 1.
QStringList readLastUsedFolders(const IniFile &settings, const QString &defaultFolder)
{
    const QString first =
        settings.read(Settings::Section::Sources, Settings::Key::openFolder(1), defaultFolder);
    QStringList folders{first};
    for (int list = 2; list <= 4; ++list)
        folders << settings.read(Settings::Section::Sources, Settings::Key::openFolder(list), first);
    return folders;
}

// When the window has not been painted by then (it starts hidden), the tabs behind the first
// one are built anyway.
constexpr int LaterTabsAtTheLatest = 300;

QPushButton *largeButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFixedSize(96, 88);
    return button;
}

} // namespace

MainWindow::MainWindow(AppContext &context, const ShellHooks &hooks, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_hooks(hooks), m_tray(new TrayIcon(this))
{
    resize(1020, 645);
    setWindowIcon(TrayIcon::appIcon());

    m_lastUsed = readLastUsedFolders(context.settings, context.paths.defaultSaveFolder);
    QWidget *topBar = buildTopBar();
    m_desktop = new DesktopServices(this, m_whenDone, this);
    connect(m_desktop, &DesktopServices::quitWanted, this, &MainWindow::quitWithoutAsking);
    // The encoder options are kept with the clip options; the top bar shows them from the first
    // paint on, before the clip tab is built.
    ClipTab::presetEncoderControls({m_threads, m_threadCount, m_gpu}, context);
    m_tabs = new QTabWidget;
    m_convertTab = new ConvertTab(context, hooks, m_lastUsed[0]);
    m_mergePage = new QWidget;
    m_clipPage = new QWidget;
    m_tabs->addTab(m_convertTab, ShellTexts::ConvertTab);
    m_tabs->addTab(m_mergePage, ShellTexts::MergeTab);
    m_tabs->addTab(m_clipPage, ShellTexts::ClipTab);

    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->addWidget(topBar);
    column->addWidget(m_tabs, 1);
    setCentralWidget(central);
    setWindowTitle(ShellTexts::WindowTitle);

    connect(m_convertButton, &QPushButton::clicked, this, [this] { m_tabs->setCurrentWidget(m_convertTab); });
    connect(m_mergeButton, &QPushButton::clicked, this, [this] { m_tabs->setCurrentWidget(mergeTab()); });
    // A page not built yet is built the moment it is chosen, and so is the clip tab when the
    // encoder options it keeps are changed.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget *page = m_tabs->widget(index);
        if (page && (page == m_mergePage || page == m_clipPage))
            buildLaterTabs();
    });
    for (QAbstractButton *box : {static_cast<QAbstractButton *>(m_threads), static_cast<QAbstractButton *>(m_gpu)})
        connect(box, &QAbstractButton::pressed, this, &MainWindow::buildLaterTabs);
    connect(m_threadCount, &QLineEdit::textEdited, this, &MainWindow::buildLaterTabs);

    addJob(m_convertTab->conversion(), m_convertButton);
    bindParallelBox();
    m_keeping = new ListKeeping(context.paths.dataFolder, {m_convertTab->list()}, {m_convertTab->conversion()},
                                m_convertTab, this);

    connect(m_tray, &TrayIcon::toggleRequested, this, &MainWindow::toggleShown);
    connect(m_tray, &TrayIcon::productPageRequested, this, [this] {
        Shell::open(m_hooks, m_context.settings.read(Settings::Section::Program, Settings::Key::ProductPage,
                                                     Settings::Default::ProductPage));
    });
    connect(m_tray, &TrayIcon::tutorialRequested, this, [this] {
        Shell::open(m_hooks, m_context.settings.read(Settings::Section::Program, Settings::Key::TutorialPage,
                                                     Settings::Default::TutorialPage));
    });
    connect(m_tray, &TrayIcon::quitRequested, this, &MainWindow::quitWithoutAsking);
    // Logging out, a kill or Ctrl+C end the program the way "退出软件" does.
    connect(new TerminationSignals(this), &TerminationSignals::received, this, &MainWindow::quitBySignal);

    m_encoderSetup = new EncoderSetup(ProvisioningPlan::fromSettings(context.paths, context.settings), this);
    // A window that starts hidden (in the tray) or paints late still gets its tabs soon.
    QTimer::singleShot(LaterTabsAtTheLatest, this, &MainWindow::buildLaterTabsUnlessShutDown);
}

MainWindow::~MainWindow()
{
    shutdown();
}

MergeTab *MainWindow::mergeTab()
{
    buildLaterTabs();
    return m_mergeTab;
}

ClipTab *MainWindow::clipTab()
{
    buildLaterTabs();
    return m_clipTab;
}

bool MainWindow::event(QEvent *event)
{
    // The first paint shows the top bar and the conversion tab; the tabs behind them follow in
    // the next turn of the event loop, once the paint is on the screen.
    if (event->type() == QEvent::Paint && !m_laterTabsQueued) {
        m_laterTabsQueued = true;
        QMetaObject::invokeMethod(this, &MainWindow::buildLaterTabsUnlessShutDown, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::buildLaterTabs()
{
    if (m_mergeTab)
        return;
    m_laterTabsQueued = true;
    m_mergeTab = new MergeTab(m_context, m_hooks, m_lastUsed[1], m_lastUsed[2]);
    m_clipTab = new ClipTab(m_context, m_hooks, m_lastUsed[3], {m_threads, m_threadCount, m_gpu, true});
    const auto replacePage = [this](QWidget *&page, QWidget *tab) {
        const int index = m_tabs->indexOf(page);
        const bool current = m_tabs->currentIndex() == index;
        const QString title = m_tabs->tabText(index);
        m_tabs->insertTab(index, tab, title);
        if (current)
            m_tabs->setCurrentIndex(index);
        m_tabs->removeTab(m_tabs->indexOf(page));
        page->deleteLater();
        page = nullptr;
    };
    replacePage(m_mergePage, m_mergeTab);
    replacePage(m_clipPage, m_clipTab);

    addJob(m_mergeTab->merge(), m_mergeButton);
    addJob(m_clipTab->clip(), m_clipButton);
    m_clipTab->clip()->setParallel(m_parallel->value());
    m_keeping->watch({m_mergeTab->firstList(), m_mergeTab->secondList(), m_clipTab->list()},
                     {m_mergeTab->merge(), m_clipTab->clip()});
}

void MainWindow::buildLaterTabsUnlessShutDown()
{
    if (!m_shutDown)
        buildLaterTabs();
}

void MainWindow::addJob(BatchController *batch, QPushButton *button)
{
    m_jobs.append({batch, button});
    m_desktop->watch(batch);
    // A job shows its progress in the top bar and keeps the other subsystems' buttons disabled,
    // and the other jobs from starting, while it runs.
    connect(batch, &BatchController::jobStarted, this, [this, batch](int count) {
        m_running = batch;
        setWindowTitle(ShellTexts::WindowTitle);
        m_progress->startBatch(count);
        holdOtherJobs(batch, true);
    });
    connect(batch, &BatchController::batchProgress, m_progress, &ProgressPanel::setBatch);
    connect(batch, &BatchController::itemProgress, m_progress, &ProgressPanel::setItem);
    connect(batch, &BatchController::timeLeft, m_progress, &ProgressPanel::setTimeLeft);
    connect(batch, &BatchController::jobFinished, this, [this, batch](const BatchOutcome &outcome) {
        m_running = nullptr;
        m_progress->finishBatch();
        announceBatchEnd(outcome);
        holdOtherJobs(batch, false);
        // Files handed over while the batch held the list.
        addWaitingFiles();
        const QString message = batch->endMessage(outcome);
        if (!message.isEmpty())
            batch->tell(message);
    });
    // A job added while another one runs waits like the others (its button is held already).
    if (m_running && m_running != batch)
        batch->setOtherJobRunning(true);
}

QWidget *MainWindow::buildTopBar()
{
    m_convertButton = largeButton(ShellTexts::ConvertButton);
    m_mergeButton = largeButton(ShellTexts::MergeButton);
    m_clipButton = largeButton(ShellTexts::ClipButton);
    m_clipButton->hide();

    m_threads = new QCheckBox(ShellTexts::Threads);
    m_threadCount = new QLineEdit(ShellTexts::ThreadCountDefault);
    m_threadCount->setFixedWidth(40);
    m_threadCount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_threadCount));
    m_gpu = new QCheckBox(ShellTexts::Gpu);
    // More rows at once than cores only makes each of them slower.
    m_parallel = new QSpinBox;
    m_parallel->setRange(1, std::max(1, QThread::idealThreadCount()));
    m_parallel->setFixedWidth(40);

    auto *options = new QGridLayout;
    options->addWidget(m_threads, 0, 0);
    options->addWidget(m_threadCount, 0, 1);
    options->addWidget(new QLabel(ShellTexts::ThreadsSuffix), 0, 2);
    options->addWidget(m_gpu, 1, 0, 1, 3);
    // A third row fits beside the tall subsystem buttons; the bar grows no wider.
    options->addWidget(new QLabel(ShellTexts::Parallel), 2, 0);
    options->addWidget(m_parallel, 2, 1);
    options->addWidget(new QLabel(ShellTexts::ParallelSuffix), 2, 2);
    // "完成后" under it, in the same width; four rows still fit beside the tall buttons.
    m_whenDone = new WhenDoneChoice(m_context.settings);
    options->addWidget(m_whenDone, 3, 0, 1, 3);
    options->setVerticalSpacing(0);

    m_progress = new ProgressPanel;

    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(m_convertButton);
    row->addSpacing(20);
    row->addWidget(m_mergeButton);
    row->addWidget(m_clipButton);
    row->addStretch(1);
    row->addLayout(options);
    row->addSpacing(24);
    row->addWidget(m_progress);
    return bar;
}

void MainWindow::addToConversionList(const QStringList &files)
{
    m_convertTab->list()->addPaths(files);
}

bool MainWindow::takeFiles(const QStringList &files)
{
    if (m_quitting || m_shutDown)
        return false;
    m_waitingFiles << files;
    addWaitingFiles();
    return true;
}

void MainWindow::startTakingFiles()
{
    m_takingFiles = true;
    addWaitingFiles();
}

void MainWindow::addWaitingFiles()
{
    if (!m_takingFiles || m_waitingFiles.isEmpty() || m_convertTab->list()->isLocked())
        return;
    addToConversionList(std::exchange(m_waitingFiles, {}));
}

bool MainWindow::offerKeptLists()
{
    // Kept lists may hold rows of any tab: all of them are there before the lists come back.
    if (m_keeping->hasLeftBehind())
        buildLaterTabs();
    return m_keeping->offerRestore(m_hooks, this);
}

bool MainWindow::bringToFront(const QStringList &files)
{
    if (!takeFiles(files))
        return false;
    // While the start still asks about kept lists, the window is not shown yet.
    if (m_takingFiles) {
        showNormal();
        raise();
        activateWindow();
    }
    return true;
}

void MainWindow::holdOtherJobs(BatchController *running, bool held)
{
    QPushButton *runningButton = nullptr;
    for (const JobSlot &job : std::as_const(m_jobs)) {
        if (job.batch == running)
            runningButton = job.button;
        else
            job.batch->setOtherJobRunning(held);
    }
    // The buttons of tabs not built yet are held too.
    for (QPushButton *button : {m_convertButton, m_mergeButton, m_clipButton}) {
        if (button != runningButton)
            button->setEnabled(!held);
    }
}

void MainWindow::bindParallelBox()
{
    const auto apply = [this](int rows) {
        m_convertTab->conversion()->setParallel(rows);
        if (m_clipTab)
            m_clipTab->clip()->setParallel(rows);
    };
    bool ok = false;
    const int stored = m_context.settings
                           .read(Settings::Section::Program, Settings::Key::Parallel,
                                 QString::number(Settings::Default::Parallel))
                           .trimmed()
                           .toInt(&ok);
    m_parallel->setValue(ok ? stored : Settings::Default::Parallel);
    apply(m_parallel->value());
    connect(m_parallel, qOverload<int>(&QSpinBox::valueChanged), this, [this, apply](int rows) {
        apply(rows);
        m_context.settings.write(Settings::Section::Program, Settings::Key::Parallel, QString::number(rows));
    });
}

void MainWindow::toggleShown()
{
    if (isVisible() && !isMinimized()) {
        hide();
        return;
    }
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::announceBatchEnd(const BatchOutcome &outcome)
{
    const QString word = outcome.endWord();
    // A user in another window hears of it from the desktop, which the tray would tell again.
    if (!m_desktop->tellEnd(word) && !m_tray->showMessage(word, outcome.failed > 0))
        setWindowTitle(ShellTexts::WindowTitle + ShellTexts::TitleSeparator + word);
}

void MainWindow::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_encoderSetup->stop();
    // Closing the children set first means no worker can start another encoder while the tabs
    // wait for their threads.
    m_context.children.shutdown();
    m_convertTab->shutdown();
    if (m_mergeTab) {
        m_mergeTab->shutdown();
        m_clipTab->shutdown();
    } else {
        // The clip tab writes the clip options (their defaults at a first start) when it is built;
        // a program that ends before that writes them here, as they stand.
        ClipOptionsRecord::load(m_context.settings).save(m_context.settings);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_quitting && !(m_hooks.confirmQuit && m_hooks.confirmQuit(this))) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram(false);
}

void MainWindow::quitWithoutAsking()
{
    endProgram(false);
}

void MainWindow::quitBySignal()
{
    endProgram(true);
}

void MainWindow::endProgram(bool keepLists)
{
    if (m_quitting)
        return;
    m_quitting = true;
    // Written before the shutdown stops the rows, so a row cut off here comes back as not run. A
    // batch cut off by the user's quit comes back as one cut off by a crash: its rows not done yet
    // are the next start's to offer.
    if (keepLists || m_running) {
        // Files handed over and still waiting for the list are kept with it.
        if (!m_keeping->isAsking())
            addToConversionList(std::exchange(m_waitingFiles, {}));
        m_keeping->keep(std::exchange(m_waitingFiles, {}));
    } else {
        m_keeping->discard();
    }
    hide();
    shutdown();
    // A question open at the start (kept lists) runs before the application's event loop, which
    // quitRequested cannot end: it closes here, unanswered, and the start ends.
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
    emit quitRequested();
}
