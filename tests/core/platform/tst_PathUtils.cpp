/*
 * Checks how a path is cut into folder, base name and extension, how a folder is created, and
 * which fixed locations follow from a run directory. The first three tests are data driven: Qt
 * Test runs the _data slot, then calls the slot of the same name once per row, so a new case is
 * just a new row. Extension and folder rows mostly go through native(), while base-name rows carry
 * their separators with them, so both systems' rules run on either system. The slots share no
 * state and can run in any order.
 */
#include "core/platform/AppPaths.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Test paths are written with "/" and turned into the native form.
QString native(const char *path)
{
    // The literals hold UTF-8, so Chinese names need fromUtf8 to survive. On Windows "/v/a.mp4"
    // becomes "\v\a.mp4"; on Linux the text stays as it is.
    return QDir::toNativeSeparators(QString::fromUtf8(path));
}

} // namespace

class TestPathUtils : public QObject
{
    Q_OBJECT

private slots:
    void extensionOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << native("/v/a.mp4") << ".mp4";
        QTest::newRow("upper case kept") << native("/v/A.MKV") << ".MKV";
        // The extension starts at the last dot and keeps it: "a.b.ts" gives ".ts", not ".b.ts".
        QTest::newRow("last dot counts") << native("/v/a.b.ts") << ".ts";
        QTest::newRow("chinese name") << native("/视频/第一集.flv") << ".flv";
        QTest::newRow("none") << native("/v/readme") << "";
        // Only dots after the last separator count, otherwise this row would yield ".d/readme".
        QTest::newRow("dot in folder only") << native("/v.d/readme") << "";
        // A blank anywhere after the last dot means there is no extension, as in ". mp4" and ".mp4
        // copy". The blank in "/my v/" stands before the dot and changes nothing.
        QTest::newRow("blank after last dot") << native("/v/a. mp4") << "";
        QTest::newRow("blank later in name") << native("/v/a.mp4 copy") << "";
        QTest::newRow("blank in folder before dot") << native("/my v/a.mp4") << ".mp4";
        // A lone dot is still an extension. The base name agrees with that: "clip." is cut to
        // "clip" further down.
        QTest::newRow("trailing dot") << native("/v/a.") << ".";
        QTest::newRow("hidden-file style") << native("/home/u/.profile") << ".profile";
        QTest::newRow("no folder") << "a.avi"
                                   << ".avi";
        QTest::newRow("empty") << ""
                               << "";
    }
    void extensionOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QCOMPARE(PathUtils::extensionOf(path), extension);
    }

    void folderOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        // The folder keeps its final separator, so a file name can be appended directly.
        QTest::newRow("file") << native("/v/a.mp4") << native("/v/");
        QTest::newRow("nested chinese") << native("/素材/第 1 季/a.mp4") << native("/素材/第 1 季/");
        QTest::newRow("folder with separator") << native("/v/w/") << native("/v/w/");
        // The root stays a separator and does not become empty; the empty result is left for paths
        // without a separator.
        QTest::newRow("root file") << native("/a.mp4") << native("/");
        QTest::newRow("no separator") << "a.mp4"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void folderOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(PathUtils::folderOf(path), folder);
    }

    // Each system's rule: Linux names keep colons and backslashes, Windows cuts at "\", "/" and
    // the drive colon; addresses follow their own rule on both.
    void baseNameOf_data()
    {
        QTest::addColumn<QString>("separators");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("baseName");
        // A rule is a set of characters, each of which ends the folder part on its own.
        const QString unixRule = QStringLiteral("/");
        const QString windowsRule = QStringLiteral("\\/:");
        QTest::newRow("linux: colon") << unixRule << "/v/o'clip, 1:2.mp4"
                                      << "o'clip, 1:2";
        // With "/" alone the colon belongs to the name, giving "C:x". Under the Windows rule the
        // similar "C:a.mp4" is cut after the colon and gives "a".
        QTest::newRow("linux: drive-like colon") << unixRule << "/v/C:x.mp4"
                                                 << "C:x";
        QTest::newRow("linux: backslash, quote, tab") << unixRule << "/v/we\"ird\\back\ttab.mp4"
                                                      << "we\"ird\\back\ttab";
        QTest::newRow("linux: single quote") << unixRule << "/v/it's.mkv"
                                             << "it's";
        QTest::newRow("linux: trailing backslash") << unixRule << "/v/a\\"
                                                   << "a\\";
        QTest::newRow("linux: trailing dot") << unixRule << "/v/clip."
                                             << "clip";
        QTest::newRow("linux: last dot counts") << unixRule << "/v/a.b.ts"
                                                << "a.b";
        QTest::newRow("linux: no extension") << unixRule << "/v.d/readme"
                                             << "readme";
        QTest::newRow("linux: only an extension") << unixRule << "/v/.mp4"
                                                  << "";
        QTest::newRow("linux: chinese") << unixRule << "/素材/第 1 集.flv"
                                        << "第 1 集";
        // The query has to go before the cut: "index.m3u8?sign=1.5/x&t=a:b" becomes "index.m3u8"
        // and then "index". Cutting at the last slash of the whole text would leave "x&t=a:b".
        QTest::newRow("linux: address with port and query")
            << unixRule << "http://h.example:8080/live/index.m3u8?sign=1.5/x&t=a:b"
            << "index";
        QTest::newRow("linux: address with fragment") << unixRule << "https://h/a/b.c.m3u8#t=1"
                                                      << "b.c";
        QTest::newRow("windows: backslashes") << windowsRule << "C:\\v\\a b.mov"
                                              << "a b";
        QTest::newRow("windows: drive colon") << windowsRule << "C:a.mp4"
                                              << "a";
        QTest::newRow("windows: forward slashes") << windowsRule << "D:/v/x.y.mkv"
                                                  << "x.y";
        QTest::newRow("windows: share") << windowsRule << "\\\\server\\share\\f.mp4"
                                        << "f";
        // Nothing follows the last separator, so the base name is empty and not the folder's name
        // "v".
        QTest::newRow("windows: trailing backslash") << windowsRule << "D:\\v\\"
                                                     << "";
        QTest::newRow("windows: address with port and query")
            << windowsRule << "http://h.example:8080/live/index.m3u8?sign=1"
            << "index";
    }
    void baseNameOf()
    {
        QFETCH(QString, separators);
        QFETCH(QString, source);
        QFETCH(QString, baseName);
        QCOMPARE(PathUtils::baseNameOf(source, separators), baseName);
        // The rows of this system's rule are what every job gets.
        if (separators == Platform::pathSeparators())
            QCOMPARE(PathUtils::baseNameOf(source), baseName);
    }

    void ensureFolderCreatesParentsAndAcceptsExisting()
    {
        QTemporaryDir dir;
        // None of the three nested levels exists yet, so creating only the last one would fail.
        const QString target = QDir::toNativeSeparators(dir.filePath(QStringLiteral("一/二 三/新媒体")));
        QVERIFY(PathUtils::ensureFolder(target));
        QVERIFY(QFileInfo(target).isDir());
        // The folder now exists and the path ends in a separator; both must still count as
        // success.
        QVERIFY(PathUtils::ensureFolder(target + Platform::separator()));
        QVERIFY(!PathUtils::ensureFolder(QString()));
    }

    void fixedPathsFollowTheRunDirectory()
    {
        const QString sep = Platform::separator();
        const QString run = native("/opt/korimbo");
        // Both spellings must give identical results. If the final separator were kept in runDir,
        // appending another would produce "/opt/korimbo//data/".
        for (const QString &given : {run, run + sep}) {
            const AppPaths p = AppPaths::fromRunDir(given);
            QCOMPARE(p.runDir, run);
            // settingsFolder ends in a separator, while journalFolder and dataFolder name the same
            // folder without one. Code that joins file names to them must respect the difference.
            QCOMPARE(p.settingsFolder, run + sep + "data" + sep);
            QCOMPARE(p.settingsFile, run + sep + "data" + sep + "config.ini");
            QCOMPARE(p.encoder, run + sep + Platform::encoderRelativePath());
            QCOMPARE(p.defaultSaveFolder, run + sep + QStringLiteral("新媒体"));
            QCOMPARE(p.encoderFolder, run + sep + "bin");
            QCOMPARE(p.relativeBase, run);
            QCOMPARE(p.workArea, run + sep + "work");
            QCOMPARE(p.journalFolder, run + sep + "data");
            QCOMPARE(p.dataFolder, run + sep + "data");
            QCOMPARE(p.translationsFolder, run + sep + "translations");
        }
    }
};

// The generated main uses QCoreApplication, so no display is needed. The moc include must stay
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestPathUtils)
#include "tst_PathUtils.moc"
