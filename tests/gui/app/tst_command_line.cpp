/*
 * Checks the command line in three stages. A data table drives the parser alone and compares the
 * action, the file paths and the text it returns. Then the built program is run as a child process
 * with no display, judged by its exit status and error output. Last, parsed files are handed to a
 * real main window inside a temporary folder and read back from the conversion list's model.
 */
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/AppVersion.h"
#include "core/platform/PathUtils.h"
#include "gui/app/CommandLine.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using CommandLine::Action;

// "korimbo [-h|-v] [--] [FILE…]": what the line asks for, and a window started with files.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("files"); // relative to /work
        QTest::addColumn<QString>("textStart");

        // Built from the running version text, so the expectation follows a version change by
        // itself; the trailing newline is part of what must match.
        const QString version = QStringLiteral("korimbo ") + AppVersion::text() + QLatin1Char('\n');
        QTest::newRow("nothing") << QStringList{} << Action::Start << QStringList{} << "";
        QTest::newRow("two files, relative and absolute")
            << QStringList{"a.mp4", "/videos/b c.mkv"} << Action::Start
            << QStringList{"/work/a.mp4", "/videos/b c.mkv"} << "";
        QTest::newRow("dots cleaned")
            << QStringList{"./x/../a.mp4"} << Action::Start << QStringList{"/work/a.mp4"} << "";
        // The version request wins over a file given before it, and that file is dropped: the
        // expected list is empty.
        QTest::newRow("--version") << QStringList{"a.mp4", "--version"} << Action::Version << QStringList{}
                                   << version;
        QTest::newRow("-v") << QStringList{"-v"} << Action::Version << QStringList{} << version;
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help << QStringList{} << "用法：korimbo";
        // Help wins even after an unknown option, so the parser cannot settle on a usage error at
        // the first bad argument.
        QTest::newRow("-h after an unknown option")
            << QStringList{"-x", "-h"} << Action::Help << QStringList{} << "用法：korimbo";
        QTest::newRow("unknown option") << QStringList{"a.mp4", "--bogus"} << Action::UsageError
                                        << QStringList{} << "korimbo: 未知的选项：--bogus\n\n用法：";
        QTest::newRow("after --, a dash is a name") << QStringList{"--", "-v.mp4", "--help"} << Action::Start
                                                    << QStringList{"/work/-v.mp4", "/work/--help"} << "";
        QTest::newRow("a lone dash is a name")
            << QStringList{"-"} << Action::Start << QStringList{"/work/-"} << "";
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QStringList, files);
        QFETCH(QString, textStart);
        // The first argument is the program's own path and must not turn up among the files. The
        // working folder is passed in, so "a.mp4" becomes "/work/a.mp4" wherever the test runs.
        const CommandLine::Parsed p =
            CommandLine::parse(QStringList{"/usr/bin/korimbo"} + arguments, QStringLiteral("/work"));
        QCOMPARE(p.action, action);
        // The table is written with forward slashes, while the parser returns the platform's
        // separators.
        for (QString &file : files)
            file = QDir::toNativeSeparators(file);
        QCOMPARE(p.files, files);
        // An empty expectation demands empty text; any other is compared as a prefix, so the rest
        // of the help may change freely.
        QVERIFY2(textStart.isEmpty() ? p.text.isEmpty() : p.text.startsWith(textStart), qPrintable(p.text));
    }

    // The real program without a display (as over ssh, or in a service): one line in the language
    // korimbo-cli would use, and exit status 1, instead of Qt's abort; --version needs none.
    void withoutADisplay_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        const QString english =
            QStringLiteral("korimbo: there is no display (neither DISPLAY nor WAYLAND_DISPLAY "
                           "is set); korimbo-cli does the same work without one.\n");
        QTest::newRow("English") << "C.UTF-8" << QStringList{} << 1 << english;
        QTest::newRow("Chinese") << "zh_CN.UTF-8" << QStringList{"a.mp4"} << 1
                                 << QStringLiteral(
                                        "korimbo：没有可用的显示（DISPLAY 和 WAYLAND_DISPLAY 都未设置）；"
                                        "korimbo-cli 无需显示即可做同样的工作。\n");
        QTest::newRow("--version") << "C.UTF-8" << QStringList{"--version"} << 0 << QString();
    }
    void withoutADisplay()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, line);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A leftover platform choice could let the program start without a display, and the locale
        // variables here take precedence over LANG, which each row sets.
        for (const QString &name :
             {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(name);
        // Set to empty instead of removed: an empty DISPLAY must count as no display too.
        environment.insert(QStringLiteral("DISPLAY"), QString());
        environment.insert(QStringLiteral("LANG"), lang);
        QProcess program;
        program.setProcessEnvironment(environment);
        // The program's path comes from the environment of the test run; if it is unset nothing
        // starts, and the wait below fails.
        program.start(qEnvironmentVariable("KORIMBO_WINDOW"), arguments);
        QVERIFY(program.waitForFinished(60000));
        // Checked before the exit code, which means something only after a normal exit; Qt's abort
        // would show up here as a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        // The whole error output is compared, so one extra warning fails the row, and --version
        // must leave it empty.
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), line);
    }

    // "korimbo FILE1 FILE2" starts with both in the conversion list, in the order given; what the
    // lists would not take from a drop (not a video by its name) stays out here too.
    void filesBecomeConversionRows()
    {
        QTemporaryDir dir;
        AppContext context(dir.path());
        PathUtils::ensureFolder(context.paths.settingsFolder);
        // None of these files is created on disk, so rows are taken by name alone. The upper-case
        // ending must count as a video, and the space must survive.
        const CommandLine::Parsed p =
            CommandLine::parse({"korimbo", "first.MP4", "sub/second clip.mkv", "notes.txt"}, dir.path());
        QCOMPARE(p.action, Action::Start);

        MainWindow window(context, ShellHooks());
        window.addToConversionList(p.files);
        window.show();

        const MediaListModel *model = window.convertTab()->list()->model();
        // Three files went in and two rows came out: notes.txt was left out.
        QCOMPARE(model->count(), 2);
        // Only the first two columns are compared, the row number counted from 1 and the full
        // path.
        QCOMPARE(model->rowTexts(0).mid(0, 2),
                 QStringList({"1", QDir::toNativeSeparators(dir.filePath("first.MP4"))}));
        QCOMPARE(model->rowTexts(1).mid(0, 2),
                 QStringList({"2", QDir::toNativeSeparators(dir.filePath("sub/second clip.mkv"))}));
        window.shutdown();
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_command_line.moc"
