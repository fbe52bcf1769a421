#include "core/jobs/AppContext.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/desktop/DesktopServices.h"
#include "gui/desktop/WhenDoneChoice.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "TestSupport.h"

namespace
{

// A private bus for the whole test, taken as both the session and the system bus, so that no
// real desktop service and no real logind ever hears from the window.
QProcess *g_bus = nullptr;
QString g_address;

bool startPrivateBus()
{
    g_bus = new QProcess;
    g_bus->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!g_bus->waitForStarted() || !g_bus->waitForReadyRead(30000))
        return false;
    g_address = QString::fromUtf8(g_bus->readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", g_address.toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", g_address.toUtf8());
    return !g_address.isEmpty();
}

QDBusConnection standInBus()
{
    return QDBusConnection::connectToBus(g_address, QStringLiteral("stand-ins"));
}

// The notification service: counts what it was sent.
class NotificationsStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList bodies;

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &body, const QStringList &,
                const QVariantMap &, int)
    {
        bodies << body;
        return uint(bodies.size());
    }
};

// logind: hands out sleep locks as the write end of a pipe and sees each released when every copy
// of it is closed; records suspend and power-off calls, which power nothing off.
class Login1StandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    QStringList locks; // "what|mode" of each lock taken
    int held = 0;
    int suspends = 0;
    int powerOffs = 0;

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &, const QString &, const QString &mode)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        locks << what + QLatin1Char('|') + mode;
        ++held;
        const QDBusUnixFileDescriptor lock(ends[1]); // a copy of its own
        ::close(ends[1]);
        auto *watch = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
        connect(watch, &QSocketNotifier::activated, this, [this, watch, fd = ends[0]] {
            char byte;
            if (::read(fd, &byte, 1) > 0)
                return;
            --held;
            watch->setEnabled(false);
            ::close(fd);
            watch->deleteLater();
        });
        return lock;
    }
    void Suspend(bool) { ++suspends; }
    void PowerOff(bool) { ++powerOffs; }
};

// The launcher's listener: the progress it was told, as "visible share".
class LauncherListener : public QObject
{
    Q_OBJECT

public:
    QStringList updates;

public slots:
    void update(const QString &app, const QVariantMap &properties)
    {
        updates << QStringLiteral("%1 %2 %3")
                       .arg(app, properties.value("progress-visible").toBool() ? "shown" : "hidden")
                       .arg(properties.value("progress").toDouble());
    }
};

// An encoder that holds every conversion until the test lets it go (removes the gate file), then
// runs the real FFmpeg; probes go through at once.
bool writeGatedEncoder(const QString &path, const QString &gate)
{
    const QString script = QStringLiteral(R"SH(#!/bin/sh
case "$*" in *.part-*) ;; *) exec '%1' "$@" ;; esac
while [ -e '%2' ]; do sleep 0.05; done
exec '%1' "$@"
)SH")
                               .arg(TestSupport::realFfmpeg(), gate);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(script.toUtf8()) > 0 &&
           file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// The desktop services around the window's batches, on a private bus with stand-in services: the
// sleep lock held from a batch's start to its end, its stop or a SIGTERM; the launcher's progress;
// one notification of the end when the window is not active; the "when done" countdown, whose
// action is called only when nobody cancels it, and never after a stopped batch.
class TestDesktopServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!g_address.isEmpty());
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        QDBusConnection bus = standInBus();
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerService("org.freedesktop.Notifications"));
        QVERIFY(bus.registerService("org.freedesktop.login1"));
        QVERIFY(bus.registerObject("/org/freedesktop/Notifications", &m_notifications, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerObject("/org/freedesktop/login1", &m_login1, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &m_launcher,
                            SLOT(update(QString, QVariantMap))));
        QVERIFY(m_dir.isValid());
        for (int i = 1; i <= 2; ++i)
            QVERIFY(TestSupport::makeClip(m_dir.filePath(QStringLiteral("c%1.mp4").arg(i)), 0.5));
    }

    void init()
    {
        m_notifications.bodies.clear();
        m_login1.locks.clear();
        m_login1.suspends = m_login1.powerOffs = 0;
        m_launcher.updates.clear();
    }
    void cleanup() { QTRY_COMPARE(m_login1.held, 0); }

    // How a batch ends: it runs through, or is stopped in its first row (the second is not run).
    // Either way the lock goes, the launcher's progress is hidden, and a window that is not the
    // active one has the desktop say the end word once.
    void lockHeldWhileABatchRuns_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("word");
        QTest::newRow("runs through, window inactive") << false << false << "转换完成：成功 2 个，失败 0 个";
        QTest::newRow("stopped, window inactive") << true << false << "转换已停止：成功 1 个，失败 0 个，未转换 1 个";
        QTest::newRow("runs through, window active") << false << true << "";
    }
    void lockHeldWhileABatchRuns()
    {
        QFETCH(bool, stop);
        QFETCH(bool, active);
        QFETCH(QString, word);
        Window w(m_dir.path(), 2);
        if (active) {
            w.window->show();
            w.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        }
        QSignalSpy finished(w.tab()->conversion(), &BatchController::jobFinished);
        w.tab()->startButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_login1.held, 1, 30000);
        QCOMPARE(m_login1.locks, QStringList{"sleep:idle|block"});
        if (stop) {
            // A stop starts no row after it: it comes once the first row runs (held at the gate).
            w.waitForFirstRow();
            w.tab()->startButton()->click();
        }
        w.openGate();
        QVERIFY(finished.wait(120000));
        QTRY_COMPARE(m_login1.held, 0);

        const QString app = QStringLiteral("application://xyz.korimbo.Korimbo.desktop");
        QTRY_VERIFY(m_launcher.updates.contains(app + " hidden 0"));
        QCOMPARE(m_launcher.updates.first(), app + " shown 0");
        if (!stop)
            QVERIFY(m_launcher.updates.contains(app + " shown 0.5"));
        if (active) {
            QVERIFY(w.window->windowTitle().endsWith(QStringLiteral("转换完成：成功 2 个，失败 0 个")));
        } else {
            QTRY_COMPARE(m_notifications.bodies, QStringList{word});
        }
        // Nothing more comes later.
        QCoreApplication::processEvents();
        QCOMPARE(m_notifications.bodies.size(), active ? 0 : 1);
        QCOMPARE(m_login1.locks.size(), 1);
    }

    // The choice beside "同时处理": its countdown ends in logind's call unless cancelled; none
    // after a stopped batch, even one stopped in its last row; the choice is kept in the settings.
    void whenDoneCountdown_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("end"); // "through", "stopped in last row", "cancelled"
        QTest::addColumn<int>("powerOffs");
        QTest::addColumn<int>("suspends");
        QTest::newRow("power off") << "poweroff" << "through" << 1 << 0;
        QTest::newRow("power off cancelled") << "poweroff" << "cancelled" << 0 << 0;
        QTest::newRow("power off after a stop") << "poweroff" << "stopped in last row" << 0 << 0;
        QTest::newRow("suspend") << "suspend" << "through" << 0 << 1;
        QTest::newRow("quit") << "quit" << "through" << 0 << 0;
        QTest::newRow("nothing") << "nothing" << "through" << 0 << 0;
    }
    void whenDoneCountdown()
    {
        QFETCH(QString, choice);
        QFETCH(QString, end);
        QFETCH(int, powerOffs);
        QFETCH(int, suspends);
        Window w(m_dir.path(), 1);
        QComboBox *box = w.window->whenDoneChoice()->box();
        box->setCurrentIndex(box->findData(choice));
        emit box->activated(box->currentIndex());
        QCOMPARE(w.context->settings.read(Settings::Section::Program, Settings::Key::WhenDone), choice);
        w.window->desktop()->setCountdownLength(std::chrono::milliseconds(end == "cancelled" ? 60000 : 200));

        QSignalSpy finished(w.tab()->conversion(), &BatchController::jobFinished);
        QSignalSpy quit(w.window.get(), &MainWindow::quitRequested);
        w.tab()->startButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_login1.held, 1, 30000);
        if (end == "stopped in last row") {
            w.waitForFirstRow();
            w.tab()->startButton()->click();
        }
        w.openGate();
        QVERIFY(finished.wait(120000));
        DoneCountdown *countdown = w.window->desktop()->countdown();
        QCOMPARE(countdown != nullptr, choice != "nothing" && end != "stopped in last row");
        if (end == "cancelled") {
            countdown->reject();
            QTRY_VERIFY(!w.window->desktop()->countdown());
        } else if (countdown) {
            QTRY_VERIFY(!w.window->desktop()->countdown());
        }
        QTRY_COMPARE(m_login1.powerOffs, powerOffs);
        QTRY_COMPARE(m_login1.suspends, suspends);
        QTRY_COMPARE(m_notifications.bodies.size(), 1); // the window was never the active one
        QCoreApplication::processEvents();
        QCOMPARE(m_login1.powerOffs, powerOffs);
        QCOMPARE(m_login1.suspends, suspends);
        QCOMPARE(quit.count(), choice == "quit" ? 1 : 0);
    }

    // Without the services the batch runs as before: the window's title carries the end word, and
    // the countdown's action goes nowhere.
    void servicesMissing()
    {
        QDBusConnection bus = standInBus();
        QVERIFY(bus.unregisterService("org.freedesktop.Notifications"));
        QVERIFY(bus.unregisterService("org.freedesktop.login1"));
        Window w(m_dir.path(), 1);
        QComboBox *box = w.window->whenDoneChoice()->box();
        box->setCurrentIndex(box->findData(QStringLiteral("poweroff")));
        w.window->desktop()->setCountdownLength(std::chrono::milliseconds(100));
        QSignalSpy finished(w.tab()->conversion(), &BatchController::jobFinished);
        w.tab()->startButton()->click();
        w.openGate();
        QVERIFY(finished.wait(120000));
        QVERIFY(w.window->windowTitle().endsWith(QStringLiteral("转换完成：成功 1 个，失败 0 个")));
        QTRY_VERIFY(!w.window->desktop()->countdown());
        QVERIFY(bus.registerService("org.freedesktop.Notifications"));
        QVERIFY(bus.registerService("org.freedesktop.login1"));
        QCOMPARE(m_login1.locks, QStringList());
        QCOMPARE(m_login1.powerOffs, 0);
        QCOMPARE(m_notifications.bodies, QStringList());
    }

    // The program ended by SIGTERM in the middle of a batch gives its lock back.
    void lockGivenBackAtSigterm()
    {
        QTemporaryDir run;
        const QString gate = run.filePath("gate");
        QFile(gate).open(QIODevice::WriteOnly);
        QVERIFY(writeGatedEncoder(AppContext(run.path()).paths.encoder, gate));
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(KORIMBO_RESTORE_HOST),
                   {run.path(), run.filePath("out"), "mp4", m_dir.filePath("c1.mp4")});
        QVERIFY(host.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(m_login1.held, 1, 60000);
        ::kill(pid_t(host.processId()), SIGTERM);
        QVERIFY(host.waitForFinished(60000));
        QTRY_COMPARE(m_login1.held, 0);
    }

private:
    // A window on a run directory of its own, the conversion list holding `rows` clips, their
    // encoder held at the gate.
    struct Window {
        QTemporaryDir run;
        std::unique_ptr<AppContext> context;
        std::unique_ptr<MainWindow> window;
        QString gate;
        Window(const QString &clips, int rows)
        {
            context = std::make_unique<AppContext>(run.path());
            PathUtils::ensureFolder(context->paths.settingsFolder);
            gate = run.filePath("gate");
            QFile(gate).open(QIODevice::WriteOnly);
            writeGatedEncoder(context->paths.encoder, gate);
            window = std::make_unique<MainWindow>(*context, ShellHooks{});
            QStringList files;
            for (int i = 1; i <= rows; ++i)
                files << QDir(clips).filePath(QStringLiteral("c%1.mp4").arg(i));
            tab()->list()->model()->appendRows(files);
            tab()->saveLocation()->folderBox()->setText(run.filePath("out"));
        }
        ConvertTab *tab() const { return window->convertTab(); }
        void openGate() const { QFile::remove(gate); }
        void waitForFirstRow() const
        {
            QTRY_VERIFY_WITH_TIMEOUT(
                tab()->list()->model()->text(0, 2).startsWith(ConvertTexts::StatusConverting), 30000);
        }
    };

    QTemporaryDir m_dir;
    NotificationsStandIn m_notifications;
    Login1StandIn m_login1;
    LauncherListener m_launcher;
};

int main(int argc, char **argv)
{
    // Before the application, which may reach for the session bus as it starts.
    if (!startPrivateBus())
        qWarning("dbus-daemon could not be started");
    int status = 0;
    {
        QApplication app(argc, argv);
        TestDesktopServices test;
        status = QTest::qExec(&test, argc, argv);
    }
    g_bus->kill();
    g_bus->waitForFinished();
    delete g_bus;
    return status;
}

#include "tst_desktop_services.moc"
