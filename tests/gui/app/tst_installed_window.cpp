/*
 * Builds an installation prefix in a temporary folder, converts a generated clip through the real
 * window and compares the prefix before and after. The environment is redirected first, because
 * the expected settings file and videos folder lie below those variables. Each data row then gets
 * a prefix and clip of its own, while the home and config folders are shared by the rows.
 */
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ReadOnlyFolder.h"
#include "TestSupport.h"

// The window of an installed program (its folder read-only, or an installed tree root could
// write to), with HOME and the XDG folders in a temporary folder: it converts into the user's
// videos folder with the system's encoder, keeps its settings in the XDG config folder and
// writes nothing into the installation.
class InstalledWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the first test function, so the variables are set before any
    // AppContext works out its paths.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("HOME", path("home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", path("cache").toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
    }

    void convertsIntoTheVideosFolder_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only installation") << true;
        QTest::newRow("installed tree") << false;
    }
    void convertsIntoTheVideosFolder()
    {
        QFETCH(bool, readOnly);
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        // The row name's first word names the folders and the clip: "read-only installation" gives
        // read-only/usr and read-only.mp4. First words must differ between rows, or they would
        // share a prefix and an output name.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0);
        const QString prefix = path(tag + "/usr");
        QVERIFY(QDir().mkpath(prefix + "/bin"));
        QVERIFY(QDir().mkpath(prefix + "/share/korimbo/translations"));
        const QString clip = path(tag + "/" + tag + ".mp4");
        QVERIFY(TestSupport::makeClip(clip, 1.0));
        // Declared outside the if so that the lock lasts until the function ends, after the window
        // and context are gone. It is taken only once the folders inside the prefix have been
        // made.
        std::unique_ptr<ReadOnlyFolder> lock;
        if (readOnly) {
            lock = std::make_unique<ReadOnlyFolder>(prefix);
            if (!lock->isReadOnly())
                QSKIP("this process can make no folder read-only (root without mount)");
        }
        // Taken after the test's own folders exist, so a difference at the end comes from the
        // program.
        const QStringList installation = TestSupport::folderTree(prefix, true);

        AppContext context(AppPaths::forExecutableFolder(prefix + "/bin"));
        QCOMPARE(context.paths.settingsFile, native(path("config/korimbo/config.ini")));
        QCOMPARE(context.encoder, native(TestSupport::realFfmpeg()));
        PathUtils::ensureFolder(context.paths.settingsFolder);
        MainWindow window(context, ShellHooks());
        window.addToConversionList({clip});
        window.show();
        const QString videos = native(path("home/Videos/新媒体"));
        QCOMPARE(window.convertTab()->saveLocation()->folderBox()->text(), videos);
        QVERIFY(QFileInfo(videos).isDir());

        QPushButton *start = window.convertTab()->startButton();
        start->click();
        // The button's text tells when the batch is over. This relies on click() having changed it
        // before returning; otherwise the wait would pass at once.
        QTRY_VERIFY_WITH_TIMEOUT(start->text() == QStringLiteral("开始转换"), 60000);
        const MediaListModel *model = window.convertTab()->list()->model();
        QCOMPARE(model->text(0, 2), QStringLiteral("任务完成"));
        QVERIFY(TestSupport::ffprobeDuration(videos + "/" + tag + ".mp4") > 0.5);
        window.shutdown();

        // A new IniFile is opened after shutdown(), so the value comes from the file and not from
        // the context's settings object.
        const IniFile settings(path("config/korimbo/config.ini"));
        QCOMPARE(settings.read(Settings::Section::Convert, Settings::Key::SaveFolder), videos);
        QCOMPARE(TestSupport::folderTree(prefix, true), installation);
    }

private:
    QString path(const QString &relative) const { return QDir::cleanPath(m_dir.filePath(relative)); }
    static QString native(const QString &p) { return QDir::toNativeSeparators(p); }

    // One folder serves all rows and is removed with the test object.
    QTemporaryDir m_dir;
};

QTEST_MAIN(InstalledWindowTest)
#include "tst_installed_window.moc"
