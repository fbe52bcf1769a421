/*
 * Checks how AppPaths chooses between a portable layout, with everything under the program's data
 * folder, and an installed one that follows HOME, the XDG variables and PATH. The environment is
 * process-wide, so init points it into a fresh temporary folder before each data row and cleanup
 * puts PATH back after it. Each test builds its folders and variables first, then asks AppPaths
 * once and compares the paths as text.
 */
#include "core/platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ReadOnlyFolder.h"
#include "TestSupport.h"

// Which layout a program folder gets, and where the installed layout puts each file, with HOME and
// the XDG variables pointing into a temporary folder.
class AppPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutOfTheProgramFolder_data();
    void layoutOfTheProgramFolder();
    void installedPathsFollowTheEnvironment_data();
    void installedPathsFollowTheEnvironment();

private:
    // Cleaned, so that the text can be compared directly with what AppPaths returns. Valid only
    // between init and cleanup, while m_dir is set.
    QString path(const QString &relative) const { return QDir::cleanPath(m_dir->filePath(relative)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // PATH as it was before the row; one test replaces it altogether.
    QByteArray m_savedPath;
};

// Qt Test calls this before every data row, so variables that one row unsets are set again for the
// next.
void AppPathsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("HOME", path("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", path("xdg/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", path("xdg/cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", path("xdg/data").toLocal8Bit());
    qputenv("XDG_STATE_HOME", path("xdg/state").toLocal8Bit());
    m_savedPath = qgetenv("PATH");
}

void AppPathsTest::cleanup()
{
    qputenv("PATH", m_savedPath);
    m_dir.reset();
}

// The setup text is read by its parts: a leading "data" creates data/, or a file of that name for
// "data file", and a trailing "read-only" locks a folder.
void AppPathsTest::layoutOfTheProgramFolder_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("portable");
    QTest::newRow("build folder") << "" << true;
    QTest::newRow("data/ already there") << "data" << true;
    QTest::newRow("installed tree, writable") << "share" << false;
    QTest::newRow("read-only folder") << "read-only" << false;
    QTest::newRow("read-only data/") << "data read-only" << false;
    QTest::newRow("data is a file") << "data file" << false;
}

// Portable where the folder can keep data/, unless it is an installed tree (root could write
// there too); checking leaves nothing behind.
void AppPathsTest::layoutOfTheProgramFolder()
{
    QFETCH(QString, setup);
    QFETCH(bool, portable);
    const QString program = path("prefix/bin");
    QVERIFY(QDir().mkpath(program));
    if (setup.startsWith(QLatin1String("data")))
        QVERIFY(setup == QLatin1String("data file") ? TestSupport::writeFile(program + "/data")
                                                    : QDir().mkpath(program + "/data"));
    if (setup == QLatin1String("share"))
        QVERIFY(QDir().mkpath(path("prefix/share/korimbo")));
    // Declared outside the if so that the folder stays read-only until the end of the test, past
    // the call under test.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (setup.endsWith(QLatin1String("read-only"))) {
        // "read-only" locks the program folder itself, "data read-only" only the data folder
        // inside it.
        readOnly = std::make_unique<ReadOnlyFolder>(setup == QLatin1String("read-only") ? program
                                                                                        : program + "/data");
        if (!readOnly->isReadOnly())
            QSKIP("this process can make no folder read-only (root without mount)");
    }
    // Taken after the setup is complete, so any difference at the end comes from the check itself.
    const QStringList before = TestSupport::folderTree(path("prefix"), false);

    const AppPaths paths = AppPaths::forExecutableFolder(program);

    QCOMPARE(paths.runDir, QDir::toNativeSeparators(program));
    // For the build folder this is prefix/bin/data/config.ini, for the installed tree
    // xdg/config/korimbo/config.ini.
    QCOMPARE(paths.settingsFile, QDir::toNativeSeparators(portable ? program + "/data/config.ini"
                                                                   : path("xdg/config/korimbo/config.ini")));
    // Only the portable layout names an encoder folder.
    QCOMPARE(paths.encoderFolder.isEmpty(), !portable);
    QCOMPARE(paths.stateFolder,
             QDir::toNativeSeparators(portable ? program + "/data" : path("xdg/state/korimbo")));
    QCOMPARE(TestSupport::folderTree(path("prefix"), false), before);
}

void AppPathsTest::installedPathsFollowTheEnvironment_data()
{
    QTest::addColumn<bool>("xdgSet");        // the XDG_*_HOME variables are set
    QTest::addColumn<QString>("userDirs");   // user-dirs.dirs line naming the videos folder
    QTest::addColumn<bool>("encoderOnPath"); // an ffmpeg in a folder of the PATH
    QTest::addColumn<QString>("videos");     // expected videos folder, relative to the temporary folder
    QTest::newRow("XDG variables") << true << "" << true << "home/Videos";
    QTest::newRow("home defaults") << false << "" << true << "home/Videos";
    QTest::newRow("videos folder of user-dirs")
        << true << "XDG_VIDEOS_DIR=\"$HOME/我的影片\"" << true << "home/我的影片";
    QTest::newRow("no encoder on the PATH") << true << "" << false << "home/Videos";
}

// Works out the expected base folders from the row, shapes the environment to match, and only then
// asks for the installed paths.
void AppPathsTest::installedPathsFollowTheEnvironment()
{
    QFETCH(bool, xdgSet);
    QFETCH(QString, userDirs);
    QFETCH(bool, encoderOnPath);
    QFETCH(QString, videos);
    // Without the XDG variables the defaults under HOME apply, for example home/.config in place
    // of xdg/config.
    const QString config = xdgSet ? path("xdg/config") : path("home/.config");
    const QString cache = xdgSet ? path("xdg/cache") : path("home/.cache");
    const QString data = xdgSet ? path("xdg/data") : path("home/.local/share");
    const QString state = xdgSet ? path("xdg/state") : path("home/.local/state");
    if (!xdgSet) {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_STATE_HOME");
    }
    // Written into whichever config folder applies in this row, since that is where the file is
    // looked for.
    if (!userDirs.isEmpty())
        QVERIFY(TestSupport::writeFile(config + "/user-dirs.dirs", userDirs.toUtf8() + "\n"));
    QVERIFY(QDir().mkpath(path("tools")));
    if (encoderOnPath) {
        QVERIFY(TestSupport::writeFile(path("tools/ffmpeg"), "#!/bin/sh\n"));
        // The execute bit makes the script a program that a search of the PATH can accept.
        QVERIFY(QFile::setPermissions(path("tools/ffmpeg"), QFile::ReadOwner | QFile::ExeOwner));
    }
    // Replaces the whole PATH, so an ffmpeg installed on the machine running the test cannot be
    // found by way of it.
    qputenv("PATH", path("tools").toLocal8Bit());
    // This folder is never created: the installed paths are worked out from its name alone.
    const QString program = path("usr/bin");

    const AppPaths paths = AppPaths::installed(program);

    const auto native = [](const QString &p) { return QDir::toNativeSeparators(p); };
    QCOMPARE(paths.runDir, native(program));
    QCOMPARE(paths.settingsFolder, native(config + "/korimbo/"));
    QCOMPARE(paths.settingsFile, native(config + "/korimbo/config.ini"));
    // With nothing on the PATH a fixed path is expected, and the test does not ask whether a file
    // is there.
    QCOMPARE(paths.encoder, encoderOnPath ? native(path("tools/ffmpeg")) : QStringLiteral("/usr/bin/ffmpeg"));
    QCOMPARE(paths.encoderFolder, QString());
    QCOMPARE(paths.defaultSaveFolder, native(path(videos) + "/新媒体"));
    QCOMPARE(paths.relativeBase, native(path(videos)));
    QCOMPARE(paths.workArea, native(cache + "/korimbo"));
    QCOMPARE(paths.journalFolder, native(cache + "/korimbo"));
    QCOMPARE(paths.dataFolder, native(data + "/korimbo"));
    QCOMPARE(paths.stateFolder, native(state + "/korimbo"));
    // Found from the program folder: usr/bin leads to usr/share beside it.
    QCOMPARE(paths.translationsFolder, native(path("usr/share/korimbo/translations")));
    // Looking the folders up makes none of them.
    QVERIFY(!QFileInfo::exists(config + "/korimbo"));
    // The cache folder can be checked whole because the test never makes it; the config folder may
    // exist already, for user-dirs.dirs.
    QVERIFY(!QFileInfo::exists(cache));
}

QTEST_GUILESS_MAIN(AppPathsTest)
#include "tst_app_paths.moc"
