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
        QTest::newRow("last dot counts") << native("/v/a.b.ts") << ".ts";
        QTest::newRow("chinese name") << native("/视频/第一集.flv") << ".flv";
        QTest::newRow("none") << native("/v/readme") << "";
        QTest::newRow("dot in folder only") << native("/v.d/readme") << "";
        QTest::newRow("blank after last dot") << native("/v/a. mp4") << "";
        QTest::newRow("blank later in name") << native("/v/a.mp4 copy") << "";
        QTest::newRow("blank in folder before dot") << native("/my v/a.mp4") << ".mp4";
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
        QTest::newRow("file") << native("/v/a.mp4") << native("/v/");
        QTest::newRow("nested chinese") << native("/素材/第 1 季/a.mp4") << native("/素材/第 1 季/");
        QTest::newRow("folder with separator") << native("/v/w/") << native("/v/w/");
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

    void ensureFolderCreatesParentsAndAcceptsExisting()
    {
        QTemporaryDir dir;
        const QString target = QDir::toNativeSeparators(dir.filePath(QStringLiteral("一/二 三/新媒体")));
        QVERIFY(PathUtils::ensureFolder(target));
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(PathUtils::ensureFolder(target + Platform::separator()));
        QVERIFY(!PathUtils::ensureFolder(QString()));
    }

    void fixedPathsFollowTheRunDirectory()
    {
        const QString sep = Platform::separator();
        const QString run = native("/opt/korimbo");
        for (const QString &given : {run, run + sep}) {
            const AppPaths p = AppPaths::fromRunDir(given);
            QCOMPARE(p.runDir, run);
            QCOMPARE(p.settingsFolder, run + sep + "data" + sep);
            QCOMPARE(p.settingsFile, run + sep + "data" + sep + "config.ini");
            QCOMPARE(p.encoder, run + sep + Platform::encoderRelativePath());
            QCOMPARE(p.defaultSaveFolder, run + sep + QStringLiteral("新媒体"));
        }
    }
};

QTEST_GUILESS_MAIN(TestPathUtils)
#include "tst_PathUtils.moc"
