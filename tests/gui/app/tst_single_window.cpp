// One window per run directory: a second start hands its files to the running window, which
// comes to the front, and ends; a window killed outright does not keep later starts out.
#include "core/jobs/AppContext.h"
#include "core/lists/KeptLists.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "gui/app/MainWindow.h"
#include "gui/app/SingleInstance.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"

#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>

namespace
{

// A later start, on a thread of its own as it would be in its own process: it blocks until the
// running window answers.
SingleInstance::Start startElsewhere(const QString &dataFolder, const QStringList &files)
{
    SingleInstance::Start result = SingleInstance::Start::First;
    QThread *thread = QThread::create([&] { result = SingleInstance(dataFolder).start(files); });
    thread->start();
    while (!thread->wait(10))
        QCoreApplication::processEvents();
    delete thread;
    return result;
}

// The real program, copied to `copy`: its run directory is the copy's folder.
bool copyProgram(const QString &copy)
{
    const QString program = qEnvironmentVariable("KORIMBO_WINDOW");
    return !program.isEmpty() && QFile::copy(program, copy);
}

} // namespace

class TestSingleWindow : public QObject
{
    Q_OBJECT

private slots:
    void secondStartBringsTheWindowToTheFront()
    {
        QTemporaryDir dir;
        AppContext context(dir.path());
        PathUtils::ensureFolder(context.paths.settingsFolder);
        SingleInstance first(context.paths.dataFolder);
        QCOMPARE(first.start({}), SingleInstance::Start::First);
        MainWindow window(context, ShellHooks{});
        connect(&first, &SingleInstance::activationRequested, &window, &MainWindow::bringToFront);
        window.hide(); // in the tray

        const QString clip = dir.filePath("a b's.mp4");
        QVERIFY(TestSupport::writeFile(clip));
        QCOMPARE(startElsewhere(context.paths.dataFolder, {clip}), SingleInstance::Start::HandedOver);
        QTRY_VERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        const MediaListModel *list = window.convertTab()->list()->model();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->text(0, 1), clip);

        // Another run directory is another program.
        QTemporaryDir elsewhere;
        SingleInstance other(elsewhere.filePath("data"));
        QCOMPARE(other.start({}), SingleInstance::Start::First);
    }

    // The real program, twice on one run directory: the second start ends at once and the first
    // stays; after the first is killed outright, a new start runs the window again.
    void secondProcessEnds()
    {
        QTemporaryDir run;
        const QString copy = run.filePath("korimbo");
        QVERIFY(copyProgram(copy));
        const QString lock = run.filePath("data/window.lock");
        const auto startWindow = [&](QProcess &process, const QStringList &files) {
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(copy, QStringList{"-platform", "offscreen"} + files);
            QVERIFY(process.waitForStarted());
        };

        QProcess first;
        startWindow(first, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 60000);
        QProcess second;
        startWindow(second, {run.filePath("x.mp4")});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(QFileInfo::exists(lock)); // left by the kill
        QProcess third;
        startWindow(third, {});
        // It takes the lock over and stays: a start that handed over would have ended.
        QTRY_VERIFY_WITH_TIMEOUT(
            TestSupport::readFile(lock).startsWith(QByteArray::number(third.processId()) + '\n'), 60000);
        QCOMPARE(third.state(), QProcess::Running);
        ::kill(pid_t(third.processId()), SIGTERM);
        QVERIFY(third.waitForFinished(60000));
    }

    // A start that finds the lists of a killed run asks whether to bring them back before its
    // window shows; a SIGTERM (a logout) while it asks ends the program, the lists still kept.
    void signalWhileAskingEndsTheProgram()
    {
        QTemporaryDir run;
        const QString copy = run.filePath("korimbo");
        QVERIFY(copyProgram(copy));
        const QString lock = run.filePath("data/window.lock");
        const QString kept = run.filePath("data/lists.dat");
        const QString clip = run.filePath("x.mp4");
        QVERIFY(TestSupport::writeFile(clip));

        for (const QStringList &files : {QStringList{clip}, QStringList{}}) {
            QFile::remove(lock);
            QProcess window;
            window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            window.start(copy, QStringList{"-platform", "offscreen"} + files);
            QVERIFY(window.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 60000);
            // The lock comes before the window: time for it, and for the question, to be up.
            QTest::qWait(2000);
            ::kill(pid_t(window.processId()), SIGTERM);
            QVERIFY2(window.waitForFinished(30000), "the program did not end on SIGTERM");
            QCOMPARE(window.exitStatus(), QProcess::NormalExit);
            QCOMPARE(window.exitCode(), 0);
            const std::optional<KeptLists> lists = KeptLists::read(kept);
            QVERIFY(lists && lists->list(MediaListKind::Convert));
            QCOMPARE(lists->list(MediaListKind::Convert)->rows.size(), 1);
            QVERIFY(lists->list(MediaListKind::Convert)->rows.first().contains(clip));
        }
    }
};

QTEST_MAIN(TestSingleWindow)
#include "tst_single_window.moc"
