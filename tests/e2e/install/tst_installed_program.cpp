/*
 * Installs the build once into a staging folder and tests that copy: first its files and desktop
 * entry, then the programs themselves. initTestCase creates the stage, and the tests reach it
 * through prefix() and desktopEntry(). They must leave it unchanged, since the last test compares
 * its tree before and after running the programs. Whatever a test writes goes into folders of its
 * own, either a fresh temporary folder or one named after the data row. The KORIMBO_ environment
 * variables supply the build folder, the cmake program, the version and the desktop id.
 */
#include "core/lists/KeptLists.h"
#include "core/lists/ListRules.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include "InstallRun.h"
#include "ReadOnlyFolder.h"
#include "TestSupport.h"

// `cmake --install` of this build folder into a staging folder (DESTDIR), and the installed
// programs run from there as a user would run them from /usr: HOME and the XDG folders in a
// temporary folder, the installation read-only (or writable, as /usr is for root).
class InstalledProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the prefix, so "/usr" lands in stage/usr, the folder
        // prefix() returns. The real /usr is not touched.
        env.insert(QStringLiteral("DESTDIR"), path("stage"));
        const InstallRun::Result install = InstallRun::run(
            qEnvironmentVariable("KORIMBO_CMAKE"),
            {"--install", qEnvironmentVariable("KORIMBO_BUILD_DIR"), "--prefix", "/usr"}, env);
        QVERIFY2(install.exitCode == 0, install.output.constData());
        // QFileInfo::isFile() is false for a missing path and for a folder alike, so each name
        // must be a real file below prefix().
        for (const char *file :
             {"bin/korimbo", "bin/korimbo-cli", "share/icons/hicolor/scalable/apps/korimbo.svg",
              "share/icons/hicolor/48x48/apps/korimbo.png", "share/korimbo/translations/korimbo_cli_en.qm",
              "share/korimbo/translations/korimbo_en.qm", "share/korimbo/translations/korimbo_core_en.qm",
              "share/man/man1/korimbo-cli.1.gz", "share/man/man1/korimbo.1.gz",
              "share/bash-completion/completions/korimbo-cli", "share/doc/korimbo/copyright",
              "share/doc/korimbo/changelog.gz", "lib/systemd/user/korimbo-watch@.service"})
            QVERIFY2(QFileInfo(prefix() + "/" + file).isFile(), file);
        // Checked apart from the list above because the file name contains the desktop id, which
        // is known only at run time.
        QVERIFY2(QFileInfo(desktopEntry()).isFile(), qPrintable(desktopEntry()));
        QVERIFY(QFileInfo(prefix() + "/share/metainfo/" + desktopId() + ".metainfo.xml").isFile());
        QVERIFY(QFileInfo(prefix() + "/share/korimbo/translations").isDir());
    }

    void desktopEntryIsValid()
    {
        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validate.isEmpty(), "desktop-file-validate (package desktop-file-utils) is missing");
        const InstallRun::Result run = InstallRun::run(validate, {desktopEntry()});
        QCOMPARE(run.exitCode, 0);
        // The validator can print warnings or hints and still exit with 0, so silence is required
        // as well.
        QCOMPARE(run.output, QByteArray());
    }

    // The menu offers Korimbo for exactly the videos its lists take, and starts it with them.
    void desktopEntryNamesTheListsVideos()
    {
        // The qualified name is needed: this class has its own desktopEntry(), which returns the
        // path of the file and is the argument here.
        const QHash<QString, QString> entry = InstallRun::desktopEntry(desktopEntry());
        QCOMPARE(entry.value("Exec"), QStringLiteral("korimbo %F"));
        QCOMPARE(entry.value("Categories"), QStringLiteral("AudioVideo;Video;"));
        QVERIFY(!entry.value("Name[zh_CN]").isEmpty());
        QVERIFY(!entry.value("Comment").isEmpty());
        QCOMPARE(entry.value("Icon"), QStringLiteral("korimbo"));
        // The list ends in a semicolon. Without SkipEmptyParts that would add an empty type, which
        // the second loop below would look up and reject.
        const QStringList types = entry.value("MimeType").split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QVERIFY(!types.isEmpty());

        const QMimeDatabase mime;
        // First direction: an extension the lists take must lead to a type in the entry. Several
        // types can share one extension, and one of them being listed is enough.
        for (const QString &extension : ListRules::videoExtensions()) {
            bool offered = false;
            for (const QMimeType &type : mime.mimeTypesForFileName(QStringLiteral("x") + extension))
                offered = offered || types.contains(type.name());
            QVERIFY2(offered, qPrintable(extension));
        }
        // Opposite direction: a type in the entry must have a suffix the lists take. Suffixes come
        // without a dot, so "mp4" is compared as ".mp4". A name the MIME database doesn't know has
        // no suffixes and fails.
        for (const QString &name : std::as_const(types)) {
            bool taken = false;
            for (const QString &suffix : mime.mimeTypeForName(name).suffixes())
                taken = taken || ListRules::videoExtensions().contains(QLatin1Char('.') + suffix.toLower());
            QVERIFY2(taken, qPrintable(name));
        }
    }

    // Korimbo is offered for the videos in "Open with" but a player beside it stays the default
    // opener (what xdg-mime and GLib's gio answer with no user choice), whatever the player's id;
    // without a player Korimbo opens them.
    void openWithWithoutTakingTheDefault_data()
    {
        QTest::addColumn<QString>("player");
        // The ids start with letters from i to x, so an answer that hung on alphabetical order
        // could differ between rows.
        for (const char *player : {"vlc", "mpv", "io.mpv.Mpv", "org.gnome.Totem", "org.kde.haruna", "xine"})
            QTest::newRow(player) << QString::fromLatin1(player) + ".desktop";
        // The empty name makes the test write no player entry and expect Korimbo as the opener.
        QTest::newRow("no player") << QString();
    }
    void openWithWithoutTakingTheDefault()
    {
        QFETCH(QString, player);
        for (const char *tool : {"update-desktop-database", "xdg-mime", "gio"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        // A new folder for each row, so the player of an earlier row is not still registered.
        QTemporaryDir desktop;
        const QString applications = desktop.filePath("share/applications");
        QVERIFY(QDir().mkpath(applications));
        // A copy is used because update-desktop-database writes its cache beside the entries,
        // which would otherwise change the stage.
        QVERIFY(QFile::copy(desktopEntry(), applications + "/" + desktopId() + ".desktop"));
        if (!player.isEmpty()) {
            // The file object lives only in this block. Its destructor flushes and closes the
            // entry before update-desktop-database reads it.
            QFile entry(applications + "/" + player);
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nName=Player\nExec=true %U\n"
                        "MimeType=video/mp4;video/x-matroska;\n");
        }
        // Builds mimeinfo.cache, the table from MIME type to desktop entries that the queries
        // below depend on.
        QCOMPARE(InstallRun::run("update-desktop-database", {applications}).exitCode, 0);

        // Starts empty instead of from the system environment, so the tester's desktop session and
        // its settings cannot influence the answer.
        QProcessEnvironment env;
        // An entry whose TryExec program is not on PATH counts as not installed. The stage comes
        // first so that its korimbo is the one found; the rest of PATH supplies the tools.
        env.insert("PATH", prefix() + "/bin:" + qEnvironmentVariable("PATH")); // TryExec=korimbo
        // Nothing creates this home or its config folder beforehand, so there is no stored user
        // choice to outrank the entries.
        env.insert("HOME", desktop.filePath("home"));
        env.insert("XDG_DATA_HOME", desktop.filePath("home/data"));
        env.insert("XDG_CONFIG_HOME", desktop.filePath("home/config"));
        env.insert("XDG_CONFIG_DIRS", desktop.filePath("etc"));
        // The only system data folder is the temporary one, which keeps players installed on this
        // machine out of the result.
        env.insert("XDG_DATA_DIRS", desktop.filePath("share"));
        // Keeps gio's messages in English with the curly quotes that the checks below search for.
        env.insert("LC_ALL", "C.UTF-8");
        const QString opener = player.isEmpty() ? desktopId() + ".desktop" : player;
        for (const char *type : {"video/mp4", "video/x-matroska"}) {
            const InstallRun::Result query = InstallRun::run("xdg-mime", {"query", "default", type}, env);
            QCOMPARE(QString::fromUtf8(query.output.trimmed()), opener);
            const InstallRun::Result gio = InstallRun::run("gio", {"mime", type}, env);
            const QString text = QString::fromUtf8(gio.output);
            QVERIFY2(text.contains(QStringLiteral("“%1”: %2\n").arg(type, opener)), qPrintable(text));
            // section() returns what follows the heading, or nothing when the heading is missing,
            // so Korimbo must be in the recommended list itself and not just somewhere in the
            // output.
            QVERIFY2(text.section("Recommended applications:", 1).contains(desktopId() + ".desktop"),
                     qPrintable(text));
        }
    }

    // --version needs no display: with none (and Qt told to use X), both still answer.
    void versionWithoutADisplay()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Creating a GUI application with xcb and no display aborts the process, so an exit code
        // of 0 shows that the version is answered without one.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const QByteArray version = qgetenv("KORIMBO_VERSION");
        QVERIFY(!version.isEmpty());
        for (const QString program : {"korimbo-cli", "korimbo"}) {
            const InstallRun::Result run = InstallRun::run(prefix() + "/bin/" + program, {"--version"}, env);
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.output, program.toUtf8() + ' ' + version + '\n');
        }
    }

    // The installed command line finds its English catalogue where it is installed.
    void englishOutsideChineseLocales()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These outrank LANG, so a Chinese setting left in one of them would decide the language
        // in place of the line below.
        for (const QString &name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(name);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        const InstallRun::Result run = InstallRun::run(prefix() + "/bin/korimbo-cli", {"--help"}, env);
        QCOMPARE(run.exitCode, 0);
        // The heading and the first command are matched together, which ties the check to the
        // translated help text.
        QVERIFY2(run.output.contains("Commands:\n  convert "), run.output.constData());
    }

    void runsWithoutWritingIntoTheInstallation_data()
    {
        QTest::addColumn<bool>("readOnly");
        // The tag also names the row's user folder in the test, so tags must be unique and usable
        // as folder names.
        QTest::newRow("read-only") << true;
        // On a writable stage a stray write succeeds and shows up in the tree comparison; on a
        // read-only one it could be refused and leave no trace.
        QTest::newRow("writable") << false;
    }
    void runsWithoutWritingIntoTheInstallation()
    {
        QFETCH(bool, readOnly);
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        const QString user = path(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(user + "/cwd") && QDir().mkpath(user + "/clips"));
        const QString first = user + "/clips/first.mp4";
        const QString second = user + "/clips/second.mp4";
        QVERIFY(TestSupport::makeClip(first, 1.0));
        QVERIFY(TestSupport::makeClip(second, 1.0));
        // Declared outside the if, so the lock lasts to the end of the function. It is also
        // released when a failing check returns early.
        std::unique_ptr<ReadOnlyFolder> lock;
        if (readOnly) {
            lock = std::make_unique<ReadOnlyFolder>(path("stage"));
            if (!lock->isReadOnly())
                QSKIP("this process can make no folder read-only (root without mount)");
        }
        // Taken before either program starts, as the reference for the comparison at the end.
        const QStringList installation = TestSupport::folderTree(path("stage"), true);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), user + "/home");
        // The XDG variables are set besides HOME because values inherited from the tester's
        // session would take precedence over the folders below HOME.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), user + "/config");
        env.insert(QStringLiteral("XDG_CACHE_HOME"), user + "/cache");
        env.insert(QStringLiteral("XDG_DATA_HOME"), user + "/data");
        const QString videos = user + "/home/Videos/新媒体";

        // The command line converts with the system's encoder; nothing is linked beside it.
        const InstallRun::Result cli = InstallRun::run(
            prefix() + "/bin/korimbo-cli", {"convert", "-f", "mkv", "-o", videos, first}, env, user + "/cwd");
        QVERIFY2(cli.exitCode == 0, cli.output.constData());
        // The source lasts one second. Half of that is enough to show a playable result without
        // depending on the container's exact length.
        QVERIFY(TestSupport::ffprobeDuration(videos + "/first.mkv") > 0.5);

        // The window, given two files, makes its save folder in the videos folder and keeps its
        // settings in the config folder; a SIGTERM ends it in order.
        QProcess window;
        // QProcess is used directly because the window must be signalled while it runs, and
        // InstallRun::run() returns a finished result.
        window.setProcessEnvironment(env);
        window.setWorkingDirectory(user + "/cwd");
        window.setProcessChannelMode(QProcess::MergedChannels);
        window.start(prefix() + "/bin/korimbo", {"-platform", "offscreen", first, second});
        QVERIFY(window.waitForStarted());
        // Until the program has its own handler, SIGTERM kills it at once and the exit would count
        // as a crash. The signal may therefore be sent only after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(InstallRun::handlesTermination(window.processId()), 60000);
        QVERIFY(QFileInfo(videos).isDir());
        ::kill(pid_t(window.processId()), SIGTERM);
        QVERIFY(window.waitForFinished(60000));
        // QProcess reports CrashExit for a process killed by a signal, so NormalExit proves that
        // the handler led to an ordinary end.
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.exitCode(), 0);
        // Ended by a signal, not by the user: its list, the two files, stays kept in the data folder.
        const std::optional<KeptLists> kept = KeptLists::read(user + "/data/korimbo/lists.dat");
        // The optional must hold a value before the next line dereferences it; a failing QVERIFY
        // returns from the test here.
        QVERIFY(kept);
        QCOMPARE(kept->list(MediaListKind::Convert)->rows.size(), 2);

        // Opened only after the process has ended, so what it wrote on closing is already in the
        // file.
        const IniFile settings(user + "/config/korimbo/config.ini");
        // The clip options record, written at start and at the end; the thread count is its "2".
        QCOMPARE(settings.read(Settings::Section::Clip, Settings::ClipKey::ThreadCount, QString()),
                 QStringLiteral("2"));
        QCOMPARE(TestSupport::folderTree(path("stage"), true), installation);
        // The working folder started empty and must still be: neither program may drop files where
        // it was started.
        QCOMPARE(TestSupport::folderTree(user + "/cwd", false), QStringList());
    }

private:
    QString path(const QString &relative) const { return QDir::cleanPath(m_dir.filePath(relative)); }
    QString prefix() const { return path("stage/usr"); }
    // An unset variable gives an empty id, and the paths built from it then end in "/.desktop".
    static QString desktopId() { return qEnvironmentVariable("KORIMBO_DESKTOP_ID"); }
    QString desktopEntry() const { return prefix() + "/share/applications/" + desktopId() + ".desktop"; }

    // Holds the stage and the user folders of both rows, and is removed with the test object.
    QTemporaryDir m_dir;
};

// The test itself needs no display, as this main creates a QCoreApplication; the window runs as a
// separate process.
QTEST_GUILESS_MAIN(InstalledProgramTest)
#include "tst_installed_program.moc"
