/*
 * Runs the main window on a temporary folder tree and checks what encoder provisioning leaves
 * behind: the outcome, the files in run/bin, the requests that reached the local server and the
 * state of the initialising window. For each test function and data row, init() builds the
 * folders, server and context anew and swaps PATH, and cleanup() puts PATH back. A test lays out
 * its files, calls configure(), then start(), then waitForOutcome(); the one that closes the
 * program early skips the last step. Settings come first because provisioning begins with the
 * window. The spy is attached after start(), so the outcome has to arrive through the event loop.
 */
#include "core/jobs/AppContext.h"
#include "core/platform/PathUtils.h"
#include "core/provisioning/EncoderProvisioner.h"
#include "core/provisioning/ProvisioningTexts.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/MainWindow.h"
#include "gui/provisioning/EncoderSetup.h"
#include "gui/provisioning/InitialisingWindow.h"

#include "StaticHttpServer.h"
#include "TestArchive.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Outcome = EncoderProvisioner::Outcome;

// The provisioning as the program runs it: started by the main window on a run directory in a
// temporary folder, with PATH pointing at a folder of the test's choosing and packages served
// from 127.0.0.1.
class EncoderSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noWindow_data();
    void noWindow();
    void downloadUnderTheWindow();
    void failureShown_data();
    void failureShown();
    void closingTheProgramEndsADownload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    std::unique_ptr<MainWindow> start();
    void configure(const QString &address, const QString &digest);
    Outcome waitForOutcome(MainWindow &window);
    QStringList binFiles() const;

    // Declared first and so destroyed last, after the server and the context that work on folders
    // inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StaticHttpServer> m_server;
    std::unique_ptr<AppContext> m_context;
    QByteArray m_savedPath;
    // Show events seen by eventFilter() since init(). It also reveals a window that was opened and
    // gone again before the test looked.
    int m_initialisingShown = 0;
};

// A QVERIFY that fails here makes Qt Test skip the test function, so no test runs on a half-built
// folder tree.
void EncoderSetupTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *folder : {"run", "served", "path"})
        QVERIFY(QDir().mkpath(path(folder)));
    m_server = std::make_unique<StaticHttpServer>(path("served"));
    QVERIFY(m_server->start());
    m_context = std::make_unique<AppContext>(path("run"));
    PathUtils::ensureFolder(m_context->paths.settingsFolder);
    // Has to be read before the next line overwrites it, as cleanup() restores exactly this value.
    // The replacement folder starts empty, so an encoder installed on the machine is not found
    // through PATH.
    m_savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(path("path")));
    m_initialisingShown = 0;
    // A filter on the application object sees the events of all widgets, so the window can be
    // counted without the test holding a pointer to it.
    qApp->installEventFilter(this);
}

void EncoderSetupTest::cleanup()
{
    qApp->removeEventFilter(this);
    qputenv("PATH", m_savedPath);
}

// Counts every time an initialising window appears, however briefly.
bool EncoderSetupTest::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && qobject_cast<InitialisingWindow *>(watched))
        ++m_initialisingShown;
    // Returning false lets the event go on to its receiver; true would swallow it.
    return false;
}

// The window works on *m_context. The tests keep it in a local variable, so it is destroyed before
// the next init() replaces the context.
std::unique_ptr<MainWindow> EncoderSetupTest::start()
{
    ShellHooks hooks;
    // Answers at once, so no question to the user can hold up a test run.
    hooks.confirmQuit = [](QWidget *) { return true; };
    auto window = std::make_unique<MainWindow>(*m_context, hooks);
    window->show();
    return window;
}

// A failing QVERIFY returns only from this helper, not from the calling test, but the test is
// still recorded as failed.
void EncoderSetupTest::configure(const QString &address, const QString &digest)
{
    const IniFile &settings = m_context->settings;
    QVERIFY(settings.write(Settings::Section::Program, Settings::Key::EncoderArchiveUrl, address));
    QVERIFY(settings.write(Settings::Section::Program, Settings::Key::EncoderArchiveSha256, digest));
}

// No test expects Cancelled, so a timeout of 60 seconds turns up as a failed comparison in the
// caller. Otherwise the result is the first argument of the first finished signal.
Outcome EncoderSetupTest::waitForOutcome(MainWindow &window)
{
    QSignalSpy finished(window.encoderSetup(), &EncoderSetup::finished);
    if (!finished.wait(60000))
        return Outcome::Cancelled;
    return finished.first().first().value<Outcome>();
}

// Hidden entries are included so that a leftover dot file shows up as well. A folder that does not
// exist gives an empty list, the same as an empty folder.
QStringList EncoderSetupTest::binFiles() const
{
    return QDir(path("run/bin"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void EncoderSetupTest::noWindow_data()
{
    QTest::addColumn<QString>("encoderAt"); // where an encoder is before the start
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("encoder present") << "run/bin/ffmpeg" << Outcome::EncoderPresent;
    QTest::newRow("system encoder on PATH") << "path/ffmpeg" << Outcome::SystemEncoderLinked;
}

void EncoderSetupTest::noWindow()
{
    QFETCH(QString, encoderAt);
    QFETCH(Outcome, outcome);
    QVERIFY(QDir().mkpath(path("run/bin")));
    QVERIFY(TestArchive::writeEncoder(path(encoderAt)));
    // The package is really there, with its correct digest configured. The empty request list
    // below therefore shows that no download was tried, not that none was possible.
    QVERIFY(TestArchive::writeTarXz(path("served/pkg.tar.xz"), {}));
    configure(m_server->url("pkg.tar.xz"), TestArchive::sha256Of(path("served/pkg.tar.xz")));

    auto window = start();
    QCOMPARE(waitForOutcome(*window), outcome);
    QCOMPARE(binFiles(), QStringList{"ffmpeg"});
    if (outcome == Outcome::SystemEncoderLinked)
        QCOMPARE(QFileInfo(m_context->paths.encoder).symLinkTarget(), path(encoderAt));
    QCOMPARE(m_server->requests(), QStringList());
    // The null pointer tells only that there is no window now; the counter on the next line also
    // rules out one that came and went.
    QCOMPARE(window->encoderSetup()->initialisingWindow(), nullptr);
    QCOMPARE(m_initialisingShown, 0);
}

void EncoderSetupTest::downloadUnderTheWindow()
{
    const QString served = path("served/pkg.tar.xz");
    // The encoder sits in a subfolder of the archive, yet run/bin must end up holding plain
    // "ffmpeg" and nothing else beside it.
    QVERIFY(TestArchive::writeTarXz(served,
                                    {TestArchive::file("ffmpeg-0.0/ffmpeg", TestArchive::encoderScript())}));
    configure(m_server->url("pkg.tar.xz"), TestArchive::sha256Of(served));

    auto window = start();
    QCOMPARE(waitForOutcome(*window), Outcome::Installed);
    QCOMPARE(m_server->requests(), QStringList{"/pkg.tar.xz"});
    QCOMPARE(binFiles(), QStringList{"ffmpeg"});
    QVERIFY(QFileInfo(m_context->paths.encoder).isExecutable());

    QCOMPARE(m_initialisingShown, 1);
    InitialisingWindow *initialising = window->encoderSetup()->initialisingWindow();
    QVERIFY(initialising);
    QCOMPARE(initialising->windowTitle(), ProvisioningTexts::initialisingTitle());
    QCOMPARE(initialising->size(), QSize(645, 250));
    QCOMPARE(initialising->parentWidget(), window.get());
    QCOMPARE(initialising->windowModality(), Qt::WindowModal);
    QVERIFY(initialising->findChildren<QLabel *>().size() >= 3);
    bool textShown = false;
    // The label is looked for by its text among all labels, so the test does not depend on their
    // order or layout.
    for (const QLabel *label : initialising->findChildren<QLabel *>())
        textShown |= label->text() == ProvisioningTexts::initialisingText();
    QVERIFY(textShown);
    // The one-second poll closes it; the bound is generous for a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(!initialising->isVisible(), 5000);
    QVERIFY(window->isVisible());
}

void EncoderSetupTest::failureShown_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("rightDigest");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason"); // what the reason below it holds; empty: none shown
    QTest::newRow("server answers 404") << "absent.tar.xz" << true << Outcome::DownloadFailed
                                        << ProvisioningTexts::downloadFailed() << "absent.tar.xz";
    // 64 characters is the length of a SHA-256 in hex, so the value has the right form and fails
    // only in the comparison. The reason shown must contain this expected digest, the same 64
    // letters f.
    QTest::newRow("wrong digest") << "pkg.tar.xz" << false << Outcome::DigestMismatch
                                  << ProvisioningTexts::digestMismatch() << QString(64, QLatin1Char('f'));
    QTest::newRow("no encoder in the package") << "empty.tar.xz" << true << Outcome::InstallFailed
                                               << ProvisioningTexts::installFailed() << "ffmpeg";
    QTest::newRow("nothing configured")
        << QString() << true << Outcome::NotConfigured << ProvisioningTexts::noEncoderToLink() << QString();
}

void EncoderSetupTest::failureShown()
{
    QFETCH(QString, address);
    QFETCH(bool, rightDigest);
    QFETCH(Outcome, outcome);
    QFETCH(QString, line);
    QFETCH(QString, reason);
    const QString served = path("served/pkg.tar.xz");
    QVERIFY(TestArchive::writeTarXz(served, {TestArchive::file("ffmpeg", TestArchive::encoderScript())}));
    QVERIFY(TestArchive::writeTarXz(path("served/empty.tar.xz"), {TestArchive::file("readme", "no encoder")}));
    // An empty address is stored as it is, because url() would turn it into a real server address.
    // For "absent.tar.xz" the digest of the other package is stored; the download fails before it
    // could matter.
    configure(address.isEmpty() ? QString() : m_server->url(address),
              rightDigest ? TestArchive::sha256Of(address == "empty.tar.xz" ? path("served/empty.tar.xz") : served)
                          : QString(64, QLatin1Char('f')));

    auto window = start();
    QCOMPARE(waitForOutcome(*window), outcome);
    InitialisingWindow *initialising = window->encoderSetup()->initialisingWindow();
    QVERIFY(initialising);
    // Retried because the window picks up its state by polling, so its text may lag behind the
    // finished signal.
    QTRY_COMPARE(initialising->statusLine(), line);
    // The failure and why, where the waiting text and its picture were, and a button that closes.
    QVERIFY(initialising->hasFailed());
    QVERIFY(initialising->waitingText()->isHidden() && initialising->picture()->isHidden());
    QCOMPARE(initialising->failureText()->text(), line);
    QVERIFY(!initialising->failureText()->isHidden() && !initialising->closeButton()->isHidden());
    // isHidden() reports whether the label itself was hidden, whatever its parents do. In the row
    // without a reason this is the check that counts, since contains() is true for an empty
    // string.
    QCOMPARE(initialising->reasonText()->isHidden(), reason.isEmpty());
    QVERIFY2(initialising->reasonText()->text().contains(reason), qPrintable(initialising->reasonText()->text()));
    // It keeps polling and stays until the user closes it.
    QTest::qWait(2500);
    // The wait of 2.5 seconds spans at least two turns of the one-second poll, the same poll that
    // closes the window after a success.
    QVERIFY(initialising->isVisible());
    // The pointer is read again after the click, so closing may hide the window but must not
    // delete it on the spot.
    initialising->closeButton()->click();
    QVERIFY(!initialising->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(binFiles(), QStringList());
    // A package that failed its digest goes; a verified one stays.
    QCOMPARE(QFileInfo::exists(path("run/video_setup.tar")), outcome == Outcome::InstallFailed);
}

void EncoderSetupTest::closingTheProgramEndsADownload()
{
    // The transfer stays open for good, so the download is certain to be still running when the
    // window goes. The digest configured next is never compared.
    m_server->stall("pkg.tar.xz");
    configure(m_server->url("pkg.tar.xz"), QString(64, QLatin1Char('f')));

    auto window = start();
    QTRY_VERIFY_WITH_TIMEOUT(window->encoderSetup()->initialisingWindow(), 30000);
    InitialisingWindow *initialising = window->encoderSetup()->initialisingWindow();
    QTRY_VERIFY_WITH_TIMEOUT(initialising->statusLine().startsWith(QStringLiteral("正在下载")), 30000);
    // Waits for the request to reach the server, so that the window is destroyed in mid-transfer
    // and not before the connection exists.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 1, 30000);
    QVERIFY(initialising->isVisible());

    // No event loop runs between this and the checks below, so the download must be ended and its
    // files removed by the time the destructor returns.
    window.reset();
    QCOMPARE(binFiles(), QStringList());
    // Searches the whole run tree, hidden files too, for a full or partial package. next() moves
    // on and filePath() names that same entry, so a failure prints the leftover file.
    QDirIterator it(path("run"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QVERIFY2(!it.next().contains("video_setup"), qPrintable(it.filePath()));
}

// The test class is declared in a .cpp, so its moc output has to be included here for the class to
// link.
QTEST_MAIN(EncoderSetupTest)
#include "tst_encoder_setup.moc"
