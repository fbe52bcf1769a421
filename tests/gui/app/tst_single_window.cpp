// One window per run directory: a second start hands its files to the running window, which
// comes to the front, and ends; a window killed outright does not keep later starts out.
#include "core/jobs/AppContext.h"
#include "core/lists/KeptLists.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "gui/app/MainWindow.h"
#include "gui/app/SingleInstance.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include "TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// The sources of a list's rows.
QStringList sources(const MediaListModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->count(); ++row)
        rows << model->text(row, 1);
    return rows;
}

// Sets XDG_RUNTIME_DIR for as long as it lives, and back after.
struct RuntimeFolder {
    QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    explicit RuntimeFolder(const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", value);
    }
    ~RuntimeFolder()
    {
        if (wasSet)
            qputenv("XDG_RUNTIME_DIR", before);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
};

// A socket file at `path` with no one listening: what a window killed outright leaves.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo(path).exists();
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
        first.setReceiver([&](const QStringList &files) { return window.bringToFront(files); });
        window.startTakingFiles();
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

    void socketOnlyThisUserReaches_data()
    {
        QTest::addColumn<QString>("runtime"); // "private", "open" (0755), "relative" or "none"
        QTest::addColumn<bool>("inRuntimeFolder");
        QTest::newRow("the user's own runtime folder") << "private" << true;
        QTest::newRow("a runtime folder others may enter") << "open" << false;
        QTest::newRow("a relative runtime folder") << "relative" << false;
        QTest::newRow("no runtime folder") << "none" << false;
    }

    // The socket lies in the user's runtime folder, never in the shared temporary folder; where
    // there is no folder of the user's alone, in the abstract namespace, which leaves no file.
    // Either way a later start reaches the window.
    void socketOnlyThisUserReaches()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, inRuntimeFolder);
        QTemporaryDir dir;
        const QString folder = dir.filePath("run");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, runtime == "open"
                                                  ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadGroup | QFile::ExeGroup |
                                                        QFile::ReadOther | QFile::ExeOther
                                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray value = runtime == "none"       ? QByteArray()
                                 : runtime == "relative" ? QByteArray("run")
                                                         : QFile::encodeName(folder);
        RuntimeFolder environment(value);
        const QString data = dir.filePath("data");

        const PrivateSocket::Address address = SingleInstance::addressOf(data);
        QCOMPARE(!address.abstract, inRuntimeFolder);
        SingleInstance first(data);
        QCOMPARE(first.start({}), SingleInstance::Start::First);
        QVERIFY(first.isListening());
        QStringList taken;
        first.setReceiver([&](const QStringList &files) {
            taken << files;
            return true;
        });
        if (inRuntimeFolder) {
            QCOMPARE(QFileInfo(address.name).absolutePath(), folder);
            QVERIFY(QFileInfo(address.name).exists());
        } else {
            QVERIFY(!address.name.contains(QLatin1Char('/')));
            QVERIFY(!QFileInfo::exists(QDir::temp().filePath(address.name)));
        }
        QCOMPARE(startElsewhere(data, {"/v/a.mp4"}), SingleInstance::Start::HandedOver);
        QCOMPARE(taken, QStringList{"/v/a.mp4"});
    }

    // A window killed outright leaves its socket file: the next start takes the name over and
    // later starts reach it.
    void staleSocketIsTakenOver()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("run");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        RuntimeFolder environment(QFile::encodeName(folder));
        const QString data = dir.filePath("data");
        QVERIFY(leaveDeadSocket(SingleInstance::addressOf(data).name));

        SingleInstance first(data);
        QCOMPARE(first.start({}), SingleInstance::Start::First);
        QVERIFY(first.isListening());
        first.setReceiver([](const QStringList &) { return true; });
        QCOMPARE(startElsewhere(data, {"/v/a.mp4"}), SingleInstance::Start::HandedOver);
    }

    // A window that cannot take a later start's files (it is ending, or not ready to take any)
    // says so, and that start knows it.
    void handOverRefused()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.filePath("data"));
        QCOMPARE(first.start({}), SingleInstance::Start::First);
        QCOMPARE(startElsewhere(dir.filePath("data"), {"/v/a.mp4"}), SingleInstance::Start::Refused);
        first.setReceiver([](const QStringList &) { return false; });
        QCOMPARE(startElsewhere(dir.filePath("data"), {"/v/a.mp4"}), SingleInstance::Start::Refused);
    }

    // Files handed over while the start asks about kept lists, and while a conversion holds the
    // list, are kept and added as soon as the list can take them: after the question (with the
    // command line's, in the order they came), after the batch.
    void filesHandedOverWhileTheListCannotTakeThem()
    {
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        QTemporaryDir dir;
        AppContext context(dir.path());
        PathUtils::ensureFolder(context.paths.settingsFolder);
        const TestSupport::GatedEncoder gate(dir.filePath("gate"));
        QVERIFY(gate.isValid());
        QVERIFY(QDir().mkpath(context.paths.encoderFolder));
        QVERIFY(QFile::link(gate.program(), context.paths.encoder));
        QStringList clips;
        for (const char *name :
             {"kept.mp4", "command line.mp4", "during the question.mp4", "during the batch.mp4"}) {
            clips << dir.filePath(name);
            QVERIFY(TestSupport::makeClip(clips.last(), 0.5));
        }
        KeptLists earlier;
        earlier.appendFiles(MediaListKind::Convert, {clips[0]});
        QVERIFY(earlier.write(QDir(context.paths.dataFolder).filePath("lists.dat")));

        SingleInstance first(context.paths.dataFolder);
        QCOMPARE(first.start({}), SingleInstance::Start::First);
        ShellHooks hooks;
        hooks.inform = [](QWidget *, const QString &, const QString &) {};
        SingleInstance::Start duringQuestion = SingleInstance::Start::First;
        hooks.confirmRestore = [&](QWidget *) {
            duringQuestion = startElsewhere(context.paths.dataFolder, {clips[2]});
            return true;
        };
        MainWindow window(context, hooks);
        // As the program's start does it.
        first.setReceiver([&](const QStringList &files) { return window.bringToFront(files); });
        QVERIFY(window.takeFiles({clips[1]}));
        QVERIFY(window.offerKeptLists());
        QCOMPARE(duringQuestion, SingleInstance::Start::HandedOver);
        window.startTakingFiles();
        const MediaListModel *list = window.convertTab()->list()->model();
        QCOMPARE(sources(list), clips.mid(0, 3));

        window.convertTab()->saveLocation()->folderBox()->setText(dir.filePath("out"));
        QSignalSpy finished(window.convertTab()->conversion(), &BatchController::jobFinished);
        window.convertTab()->startButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(gate.hasStarted(), 60000);
        QCOMPARE(startElsewhere(context.paths.dataFolder, {clips[3]}), SingleInstance::Start::HandedOver);
        QCOMPARE(list->count(), 3);
        QVERIFY(gate.release());
        QVERIFY(finished.wait(60000));
        QCOMPARE(sources(list), clips);
        window.shutdown();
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
