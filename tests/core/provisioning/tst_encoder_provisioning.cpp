/*
 * Runs the encoder provisioning on a throwaway run directory and checks the outcome, the requests
 * made, the signals sent and the files left behind. init() builds the folders and starts a local
 * server; a test then prepares encoders or packages, calls configure() to write the settings, and
 * calls provision(), which reads them back into a plan. The cases follow the order of preference:
 * an encoder already in place, one from the system, a package beside the program, a download.
 * Damaged and hostile archives and a stop in mid-download come last.
 */
#include "core/platform/AppPaths.h"
#include "core/provisioning/EncoderProvisioner.h"
#include "core/provisioning/ProvisioningTexts.h"
#include "core/provisioning/ProvisioningThread.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"

#include "StaticHttpServer.h"
#include "TestArchive.h"

#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Outcome = EncoderProvisioner::Outcome;
using TestArchive::Entry;

// Provisioning of a run directory in a temporary folder, against packages served from
// 127.0.0.1. Runs are synchronous on the test's thread, whose event loop also serves the
// downloads; the last test runs one on its own thread and stops it mid-download.
class EncoderProvisioningTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void encoderPresent_data();
    void encoderPresent();
    void systemEncoderLinked_data();
    void systemEncoderLinked();
    void systemEncoderOnly_data();
    void systemEncoderOnly();
    void package_data();
    void package();
    void hostileArchive_data();
    void hostileArchive();
    void stopEndsADownload();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    AppPaths paths() const { return AppPaths::fromRunDir(path("run")); }
    // Writes address and digest to the run directory's settings file. It must come before
    // provision(), which builds its plan from that file.
    void configure(const QString &address, const QString &digest);
    Outcome provision();
    Outcome provision(const AppPaths &paths);
    bool encoderRuns() const;
    QStringList binFiles() const;
    QStringList hiddenLeftovers() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StaticHttpServer> m_server;
    // Takes the place of the plan's own search path, so an ffmpeg installed on the test machine
    // cannot change a result.
    QStringList m_searchPath;
    // Status lines in the order of arrival; the tests compare the last one or expect none.
    QStringList m_lines;
    int m_windows = 0;
};

// The encoder comes last and sits two folders deep, so the unpacking must search the whole archive
// and drop the folders: "ffmpeg-0.0/bin/ffmpeg" ends up as bin/ffmpeg. The README must not be
// installed.
static const QList<Entry> kGoodPackage{
    TestArchive::file("ffmpeg-0.0/README", "read me"),
    TestArchive::file("ffmpeg-0.0/bin/ffprobe", TestArchive::encoderScript()),
    TestArchive::file("ffmpeg-0.0/bin/ffmpeg", TestArchive::encoderScript()),
};

void EncoderProvisioningTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // run is the program's folder, with data/ ready for the settings file; served is the server's
    // root; outside is where links and hostile entries point.
    for (const char *folder : {"run/data", "served", "outside", "empty-path"})
        QVERIFY(QDir().mkpath(path(folder)));
    m_server = std::make_unique<StaticHttpServer>(path("served"));
    QVERIFY(m_server->start());
    // No system encoder unless a test puts one there.
    m_searchPath = {path("empty-path")};
    m_lines.clear();
    m_windows = 0;
}

void EncoderProvisioningTest::configure(const QString &address, const QString &digest)
{
    const IniFile settings(paths().settingsFile);
    QVERIFY(settings.write(Settings::Section::Program, Settings::Key::EncoderArchiveUrl, address));
    QVERIFY(settings.write(Settings::Section::Program, Settings::Key::EncoderArchiveSha256, digest));
}

Outcome EncoderProvisioningTest::provision()
{
    return provision(paths());
}

Outcome EncoderProvisioningTest::provision(const AppPaths &paths)
{
    ProvisioningPlan plan = ProvisioningPlan::fromSettings(paths, IniFile(paths.settingsFile));
    // Must follow fromSettings(), which returns a complete new plan.
    plan.searchPath = m_searchPath;
    EncoderProvisioner provisioner(plan);
    // Connected before run(), which returns only with the outcome, so the counter and the lines
    // are complete when provision() returns.
    connect(&provisioner, &EncoderProvisioner::windowRequested, this, [this] { ++m_windows; });
    connect(&provisioner, &EncoderProvisioner::statusChanged, this,
            [this](const QString &line) { m_lines << line; });
    return provisioner.run();
}

bool EncoderProvisioningTest::encoderRuns() const
{
    QProcess encoder;
    encoder.start(paths().encoder, {QStringLiteral("-version")});
    // The order matters: waitForFinished() is false when the program cannot start or takes over 30
    // seconds, and the exit code means something only after a finished run.
    return encoder.waitForFinished(30000) && encoder.exitCode() == 0 &&
           encoder.readAllStandardOutput().startsWith("ffmpeg version");
}

QStringList EncoderProvisioningTest::binFiles() const
{
    // QDir::System is what makes dangling links show up in the list. A missing bin/ gives an empty
    // list, and sorting by name keeps comparisons stable.
    return QDir(path("run/bin"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Temporary files of a download or an unpacking that outlived it.
QStringList EncoderProvisioningTest::hiddenLeftovers() const
{
    QStringList found;
    // QDir::Hidden is needed because names with a leading dot are hidden on Unix and would
    // otherwise be skipped, leaving the search with nothing to find.
    QDirIterator it(path("run"), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (it.fileName().startsWith(QLatin1Char('.')))
            found << file;
    }
    return found;
}

void EncoderProvisioningTest::encoderPresent_data()
{
    QTest::addColumn<bool>("asLink");
    QTest::newRow("file") << false;
    QTest::newRow("link to a file") << true;
}

void EncoderProvisioningTest::encoderPresent()
{
    QFETCH(bool, asLink);
    QVERIFY(QDir().mkpath(path("run/bin")));
    const QString real = path("outside/ffmpeg");
    QVERIFY(TestArchive::writeEncoder(real));
    // A link counts as a present encoder too, and must remain a link afterwards.
    if (asLink)
        QVERIFY(QFile::link(real, paths().encoder));
    else
        QVERIFY(QFile::copy(real, paths().encoder));
    // Everything else that could happen is on offer: a system encoder and a served package.
    QVERIFY(TestArchive::writeTarXz(path("served/pkg.tar.xz"), kGoodPackage));
    // The digest is the right one, so only the encoder already in place can keep this package from
    // being used.
    configure(m_server->url("pkg.tar.xz"), TestArchive::sha256Of(path("served/pkg.tar.xz")));
    QVERIFY(TestArchive::writeEncoder(path("empty-path/ffmpeg")));

    // An encoder in place ends the run at once: no request, no window, no status line.
    QCOMPARE(provision(), Outcome::EncoderPresent);
    QCOMPARE(m_server->requests(), QStringList());
    QCOMPARE(m_windows, 0);
    QCOMPARE(m_lines, QStringList());
    QCOMPARE(binFiles(), QStringList{"ffmpeg"});
    QCOMPARE(QFileInfo(paths().encoder).isSymLink(), asLink);
    QVERIFY(!QFileInfo::exists(path("run/video_setup.tar")));
}

void EncoderProvisioningTest::systemEncoderLinked_data()
{
    QTest::addColumn<bool>("danglingLink");
    QTest::addColumn<bool>("withProber"); // the system has an ffprobe beside its encoder
    QTest::newRow("bin/ffmpeg missing") << false << false;
    QTest::newRow("bin/ffmpeg a link to a removed encoder") << true << false;
    QTest::newRow("the system's ffprobe goes with it") << false << true;
    QTest::newRow("links to removed programs, ffprobe too") << true << true;
}

void EncoderProvisioningTest::systemEncoderLinked()
{
    QFETCH(bool, danglingLink);
    QFETCH(bool, withProber);
    QVERIFY(QDir().mkpath(path("system")));
    const QString fake = path("system/ffmpeg");
    QVERIFY(TestArchive::writeEncoder(fake));
    if (withProber)
        QVERIFY(TestArchive::writeEncoder(path("system/ffprobe")));
    // The first folder holds no encoder, so the search has to go on to the second.
    m_searchPath = {path("empty-path"), path("system")};
    if (danglingLink) {
        QVERIFY(QDir().mkpath(path("run/bin")));
        // A dangling link does not exist for QFileInfo::exists(), yet it occupies the name, so it
        // must be removed before a new link can be made.
        QVERIFY(QFile::link(path("outside/gone"), paths().encoder));
        QVERIFY(QFile::link(path("outside/gone-probe"), path("run/bin/ffprobe")));
    }
    QVERIFY(TestArchive::writeTarXz(path("served/pkg.tar.xz"), kGoodPackage));
    configure(m_server->url("pkg.tar.xz"), TestArchive::sha256Of(path("served/pkg.tar.xz")));

    QCOMPARE(provision(), Outcome::SystemEncoderLinked);
    const QFileInfo encoder(paths().encoder);
    QVERIFY(encoder.isSymLink());
    QCOMPARE(encoder.symLinkTarget(), fake);
    QVERIFY(encoderRuns());
    // The served package is valid, so the absence of requests shows that a system encoder is
    // preferred to a download.
    QCOMPARE(m_server->requests(), QStringList());
    QCOMPARE(m_windows, 0);
    if (withProber) {
        QCOMPARE(binFiles(), (QStringList{"ffmpeg", "ffprobe"}));
        QCOMPARE(QFileInfo(path("run/bin/ffprobe")).symLinkTarget(), path("system/ffprobe"));
    } else {
        // A dangling link of a prober is left alone when there is none to replace it with.
        QCOMPARE(binFiles(), danglingLink ? (QStringList{"ffmpeg", "ffprobe"}) : QStringList{"ffmpeg"});
    }
    // Writing through the old link would have created its target, so this shows that the link
    // itself was replaced.
    QVERIFY(!QFileInfo::exists(path("outside/gone")));
}

void EncoderProvisioningTest::systemEncoderOnly_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("system encoder present") << true;
    QTest::newRow("system encoder missing") << false;
}

// Without a folder of its own for the encoder (an installed program), provisioning only looks:
// it links nothing, downloads nothing and writes nothing, even with a package on offer.
void EncoderProvisioningTest::systemEncoderOnly()
{
    QFETCH(bool, present);
    AppPaths installed = paths();
    // The empty folder is what switches provisioning to looking only; the other paths stay those
    // of the run directory.
    installed.encoderFolder.clear();
    installed.encoder = path("system/ffmpeg");
    QVERIFY(QDir().mkpath(path("system")));
    if (present)
        QVERIFY(TestArchive::writeEncoder(installed.encoder));
    // An encoder on the search path must not help either: with system/ffmpeg missing the outcome
    // is still NotConfigured.
    QVERIFY(TestArchive::writeEncoder(path("empty-path/ffmpeg")));
    QVERIFY(TestArchive::writeTarXz(path("served/pkg.tar.xz"), kGoodPackage));
    configure(m_server->url("pkg.tar.xz"), TestArchive::sha256Of(path("served/pkg.tar.xz")));
    // Taken after configure(), so the settings are already part of it and any later entry comes
    // from provisioning.
    const QStringList before =
        QDir(path("run")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QCOMPARE(provision(installed), present ? Outcome::EncoderPresent : Outcome::NotConfigured);
    QCOMPARE(m_windows, present ? 0 : 1);
    QCOMPARE(m_lines, present ? QStringList() : QStringList{ProvisioningTexts::noEncoderToLink()});
    QCOMPARE(m_server->requests(), QStringList());
    QCOMPARE(QDir(path("run")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void EncoderProvisioningTest::package_data()
{
    QTest::addColumn<bool>("present");      // the package file is beside the program already
    QTest::addColumn<bool>("holdsEncoder"); // the package holds an ffmpeg at all
    QTest::addColumn<QString>("digest");    // "right", "capitals", "wrong" or "empty"
    QTest::addColumn<QString>("address");   // "served", "redirect", "not found", "refused", "none"
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("packageKept");

    // Requests are compared as a complete ordered list, so the empty list also proves that the
    // server was never contacted.
    const QStringList none;
    const QStringList one{"/pkg.tar.xz"};
    const QString installing = ProvisioningTexts::installing();
    const QString missing = ProvisioningTexts::noEncoderToLink();
    // A package already beside the program is used without a request and without a window, even
    // though an address is configured.
    QTest::newRow("present, right digest")
        << true << true << "right"
        << "served" << Outcome::Installed << none << false << installing << true;
    // Hex digits are compared without regard to case.
    QTest::newRow("present, digest in capitals")
        << true << true << "capitals"
        << "served" << Outcome::Installed << none << false << installing << true;
    // A package that fails the check is deleted, and no download is tried in its place during the
    // same run.
    QTest::newRow("present, wrong digest") << true << true << "wrong"
                                           << "served" << Outcome::DigestMismatch << none << false
                                           << ProvisioningTexts::digestMismatch() << false;
    // Without a digest the package can be neither accepted nor rejected, so it is left unused but
    // kept.
    QTest::newRow("present, no digest configured")
        << true << true << "empty"
        << "served" << Outcome::NotConfigured << none << true << missing << true;
    // The digest matched, so the package stays even though installing from it failed.
    QTest::newRow("present, no encoder inside")
        << true << false << "right"
        << "served" << Outcome::InstallFailed << none << false << ProvisioningTexts::installFailed() << true;
    QTest::newRow("absent, downloaded")
        << false << true << "right"
        << "served" << Outcome::Installed << one << true << installing << true;
    // The redirect shows up as two requests, first the old address and then the one it leads to.
    QTest::newRow("absent, downloaded after a redirect")
        << false << true << "right"
        << "redirect" << Outcome::Installed << QStringList{"/moved", "/pkg.tar.xz"} << true << installing
        << true;
    QTest::newRow("absent, download has a wrong digest")
        << false << true << "wrong"
        << "served" << Outcome::DigestMismatch << one << true << ProvisioningTexts::digestMismatch() << false;
    // The missing digest is noticed before any network access, hence no request despite a valid
    // address.
    QTest::newRow("absent, no digest configured: nothing downloaded")
        << false << true << "empty"
        << "served" << Outcome::NotConfigured << none << true << missing << false;
    QTest::newRow("absent, server answers 404")
        << false << true << "right"
        << "not found" << Outcome::DownloadFailed << QStringList{"/absent.tar.xz"} << true
        << ProvisioningTexts::downloadFailed() << false;
    // Nothing listens at that address, so the test server sees no request, whereas the 404 row
    // above records one.
    QTest::newRow("absent, connection refused") << false << true << "right"
                                                << "refused" << Outcome::DownloadFailed << none << true
                                                << ProvisioningTexts::downloadFailed() << false;
    QTest::newRow("absent, no address configured")
        << false << true << "right"
        << "none" << Outcome::NotConfigured << none << true << missing << false;
}

void EncoderProvisioningTest::package()
{
    QFETCH(bool, present);
    QFETCH(bool, holdsEncoder);
    QFETCH(QString, digest);
    QFETCH(QString, address);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, requests);
    QFETCH(bool, window);
    QFETCH(QString, lastLine);
    QFETCH(bool, packageKept);

    const QString served = path("served/pkg.tar.xz");
    QVERIFY(TestArchive::writeTarXz(
        served,
        holdsEncoder ? kGoodPackage : QList<Entry>{TestArchive::file("ffmpeg-0.0/README", "no encoder")}));
    // The package has a fixed name beside the program, whatever the address calls it. Its bytes
    // are those of the .tar.xz, unchanged.
    const QString package = path("run/video_setup.tar");
    if (present)
        QVERIFY(QFile::copy(served, package));

    QString sha = TestArchive::sha256Of(served);
    // The wrong digest still has the 64 hex digits of a SHA-256, so that row tests the comparison
    // and not the format.
    if (digest == "capitals")
        sha = sha.toUpper();
    else if (digest == "wrong")
        sha = QString(64, QLatin1Char('0'));
    else if (digest == "empty")
        sha.clear();
    // Listening briefly makes the system hand out a free port. Once it is closed again, a
    // connection there is refused at once and does not run into a timeout.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), after which serverPort() returns 0.
    const QString refused = QStringLiteral("http://127.0.0.1:%1/pkg.tar.xz").arg(closed.serverPort());
    closed.close();
    m_server->redirect("moved", "pkg.tar.xz");
    const QHash<QString, QString> addresses{{"served", m_server->url("pkg.tar.xz")},
                                            {"redirect", m_server->url("moved")},
                                            {"not found", m_server->url("absent.tar.xz")},
                                            {"refused", refused},
                                            {"none", QString()}};
    configure(addresses.value(address), sha);

    QCOMPARE(provision(), outcome);
    QCOMPARE(m_server->requests(), requests);
    QCOMPARE(m_windows, window ? 1 : 0);
    // last() must not be called on an empty list, so this check has to come first.
    QVERIFY(!m_lines.isEmpty());
    QCOMPARE(m_lines.last(), lastLine);
    QCOMPARE(QFileInfo::exists(package), packageKept);
    // Equal digests show that a kept or downloaded package is complete and unaltered.
    if (packageKept)
        QCOMPARE(TestArchive::sha256Of(package), TestArchive::sha256Of(served));
    if (outcome == Outcome::Installed) {
        QCOMPARE(binFiles(), (QStringList{"ffmpeg", "ffprobe"}));
        QVERIFY(QFileInfo(paths().encoder).isExecutable());
        QVERIFY(encoderRuns());
    } else {
        // A failed run leaves no half-installed program; bin/ may be empty or not exist at all.
        QCOMPARE(binFiles(), QStringList());
    }
    QCOMPARE(hiddenLeftovers(), QStringList());
}

void EncoderProvisioningTest::hostileArchive_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<bool>("plantedLink"); // bin/ffmpeg is already a dangling link to outside/gone
    QTest::addColumn<Outcome>("outcome");

    // Absolute, so mid(1) below removes its leading slash before the climb is put in front:
    // "/tmp/x/outside" becomes "../../" and so on, then "tmp/x/outside". Forty steps may be more
    // than needed, since ".." at the root stays at the root.
    const QString outside = path("outside");
    // A relative climb that ends in the outside folder, from wherever an extractor might start.
    const QString climb = QString("../").repeated(40) + outside.mid(1);
    // The order is part of the test. Links and a folder with the encoder's names come first and
    // must not be taken for the programs. "../ffprobe" is the only regular file of that name, so
    // it has to be installed under its bare name in bin/. The last entry is a second "ffmpeg" with
    // other content, which must not replace the first.
    const QList<Entry> escapes{
        TestArchive::file("../evil", "x"),
        TestArchive::file(outside + "/evil", "x"),
        TestArchive::file(climb + "/evil", "x"),
        TestArchive::link(Entry::Symlink, "ffmpeg", outside + "/target"),
        TestArchive::link(Entry::Hardlink, "ffprobe", outside + "/target"),
        {Entry::Directory, "ffmpeg/", {}, {}},
        TestArchive::file("ffmpeg", TestArchive::encoderScript()),
        TestArchive::file("../ffprobe", TestArchive::encoderScript()),
        TestArchive::file(climb + "/ffmpeg", "outside copy"),
    };
    QTest::newRow("escaping paths and links") << escapes << false << false << Outcome::Installed;
    // Links do not count as programs, so nothing is found here and the installation fails.
    QTest::newRow("only links named like the encoder")
        << QList<Entry>{TestArchive::link(Entry::Symlink, "bin/ffmpeg", outside + "/target"),
                        TestArchive::link(Entry::Hardlink, "ffmpeg", outside + "/target")}
        << false << false << Outcome::InstallFailed;
    QTest::newRow("damaged archive") << kGoodPackage << true << false << Outcome::InstallFailed;
    QTest::newRow("bin/ffmpeg a link to outside") << kGoodPackage << false << true << Outcome::Installed;
}

void EncoderProvisioningTest::hostileArchive()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(bool, truncated);
    QFETCH(bool, plantedLink);
    QFETCH(Outcome, outcome);

    // Several entries link to this file, so unpacking that wrote through such a link would change
    // its content.
    QFile target(path("outside/target"));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    const QString package = path("run/video_setup.tar");
    QVERIFY(TestArchive::writeTarXz(package, entries));
    if (truncated) {
        QFile file(package);
        // Cuts the archive to two thirds, for example 900 bytes to 600, so that reading breaks off
        // in the middle.
        QVERIFY(file.resize(file.size() * 2 / 3));
    }
    if (plantedLink) {
        QVERIFY(QDir().mkpath(path("run/bin")));
        QVERIFY(QFile::link(path("outside/gone"), paths().encoder));
    }
    // The digest is taken after the cut, so each row passes the digest check and the unpacking
    // itself is tested. Without an address no download can step in.
    configure(QString(), TestArchive::sha256Of(package));

    QCOMPARE(provision(), outcome);

    // Nothing was written outside bin/: the outside folder holds what it held, the run folder
    // only the package and the settings, and no "evil" file appeared anywhere.
    QCOMPARE(QDir(path("outside")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"target"});
    // The name alone would not reveal an overwrite, so the content is read back too.
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("keep"));
    QCOMPARE(QDir(path("run")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"bin", "data", "video_setup.tar"}));
    // Searches the whole temporary folder, since an escaping path may land in a place the two
    // listings above do not cover.
    QDirIterator everything(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
    while (everything.hasNext())
        QVERIFY2(!everything.next().contains("evil"), qPrintable(everything.filePath()));
    QCOMPARE(hiddenLeftovers(), QStringList());

    if (outcome != Outcome::Installed) {
        QCOMPARE(binFiles(), plantedLink ? QStringList{"ffmpeg"} : QStringList());
        return;
    }
    QCOMPARE(binFiles(), (QStringList{"ffmpeg", "ffprobe"}));
    // Each program must be a regular file of its own. This matters most for the planted link,
    // which has to be replaced and not followed.
    for (const QString &name : binFiles()) {
        const QFileInfo file(path("run/bin/" + name));
        QVERIFY2(!file.isSymLink() && file.isFile() && file.isExecutable(), qPrintable(name));
        // Tells the right entry from the later "ffmpeg" with the text "outside copy", which would
        // pass the checks on name and type.
        QCOMPARE(
            TestArchive::sha256Of(file.filePath()),
            QString::fromLatin1(
                QCryptographicHash::hash(TestArchive::encoderScript(), QCryptographicHash::Sha256).toHex()));
    }
    QVERIFY(encoderRuns());
}

void EncoderProvisioningTest::stopEndsADownload()
{
    // Keeps the download from completing, so the stop reliably arrives while it is under way.
    m_server->stall("pkg.tar.xz");
    // Some digest is needed, because without one nothing would be downloaded. It is never
    // compared, as the download does not end.
    configure(m_server->url("pkg.tar.xz"), QString(64, QLatin1Char('a')));
    ProvisioningPlan plan = ProvisioningPlan::fromSettings(paths(), IniFile(paths().settingsFile));
    plan.searchPath = m_searchPath;

    ProvisioningThread thread(plan);
    // Both spies are attached before the thread starts, otherwise an early signal could be missed.
    QSignalSpy window(thread.provisioner(), &EncoderProvisioner::windowRequested);
    QSignalSpy finished(thread.provisioner(), &EncoderProvisioner::finished);
    thread.start();
    // Waits with the event loop running, which the server on this thread needs to receive the
    // request. One request shows that the download has begun.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 1, 30000);
    QVERIFY(thread.isRunning());
    thread.stop();
    // Checked without waiting: stop() may return only after the thread has ended.
    QVERIFY(!thread.isRunning());

    // Polled, so it does not matter whether the signal was recorded during stop() or is delivered
    // by the event loop afterwards.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<Outcome>(), Outcome::Cancelled);
    QCOMPARE(window.size(), 1);
    // The unfinished download must leave neither a package, which the next run would pick up, nor
    // a temporary file.
    QVERIFY(!QFileInfo::exists(path("run/video_setup.tar")));
    QCOMPARE(binFiles(), QStringList());
    QCOMPARE(hiddenLeftovers(), QStringList());
}

QTEST_GUILESS_MAIN(EncoderProvisioningTest)
#include "tst_encoder_provisioning.moc"
