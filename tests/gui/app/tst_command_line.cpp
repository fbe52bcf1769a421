/*
 * Checks how a list of arguments turns into an action, file paths and a text, and how the
 * resulting paths arrive in a real window. The table test calls the parser alone, with /work given
 * as the folder for relative names, so its rows don't depend on where the test is started. The
 * window test passes the parser's files on to MainWindow and reads the conversion list's model to
 * see which of them became rows.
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

        const QString version = QStringLiteral("korimbo ") + AppVersion::text() + QLatin1Char('\n');
        QTest::newRow("nothing") << QStringList{} << Action::Start << QStringList{} << "";
        QTest::newRow("two files, relative and absolute")
            << QStringList{"a.mp4", "/videos/b c.mkv"} << Action::Start
            << QStringList{"/work/a.mp4", "/videos/b c.mkv"} << "";
        // /work joined with ./x/../a.mp4 must come out as /work/a.mp4: "x/.." cancels out and "./"
        // disappears.
        QTest::newRow("dots cleaned")
            << QStringList{"./x/../a.mp4"} << Action::Start << QStringList{"/work/a.mp4"} << "";
        // A file named before the option is dropped: in these rows, files stay empty for every
        // action but Start.
        QTest::newRow("--version") << QStringList{"a.mp4", "--version"} << Action::Version << QStringList{}
                                   << version;
        QTest::newRow("-v") << QStringList{"-v"} << Action::Version << QStringList{} << version;
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help << QStringList{} << "用法：korimbo";
        // Help wins although the unknown -x comes first, so the parser can't settle on a usage
        // error at the first bad option.
        QTest::newRow("-h after an unknown option")
            << QStringList{"-x", "-h"} << Action::Help << QStringList{} << "用法：korimbo";
        QTest::newRow("unknown option") << QStringList{"a.mp4", "--bogus"} << Action::UsageError
                                        << QStringList{} << "korimbo: 未知的选项：--bogus\n\n用法：";
        // The "--" itself is no file, and --help after it no longer asks for help.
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
        // The program's own name goes first, as in a real argument list; it must not turn up among
        // the files.
        const CommandLine::Parsed p =
            CommandLine::parse(QStringList{"/usr/bin/korimbo"} + arguments, QStringLiteral("/work"));
        QCOMPARE(p.action, action);
        for (QString &file : files)
            file = QDir::toNativeSeparators(file);
        QCOMPARE(p.files, files);
        // Every string starts with an empty one, so startsWith() alone would accept any text where
        // none is expected; an empty textStart therefore demands an empty text.
        QVERIFY2(textStart.isEmpty() ? p.text.isEmpty() : p.text.startsWith(textStart), qPrintable(p.text));
    }

    // "korimbo FILE1 FILE2" starts with both in the conversion list, in the order given; what the
    // lists would not take from a drop (not a video by its name) stays out here too.
    void filesBecomeConversionRows()
    {
        QTemporaryDir dir;
        AppContext context(dir.path());
        PathUtils::ensureFolder(context.paths.settingsFolder);
        // None of these files is created, so rows can appear here only on the strength of the
        // names. The upper-case .MP4 has to count as a video too.
        const CommandLine::Parsed p =
            CommandLine::parse({"korimbo", "first.MP4", "sub/second clip.mkv", "notes.txt"}, dir.path());
        QCOMPARE(p.action, Action::Start);

        MainWindow window(context, ShellHooks());
        window.addToConversionList(p.files);
        window.show();

        const MediaListModel *model = window.convertTab()->list()->model();
        QCOMPARE(model->count(), 2);
        // Only the first two columns, row number and native path, are compared.
        QCOMPARE(model->rowTexts(0).mid(0, 2),
                 QStringList({"1", QDir::toNativeSeparators(dir.filePath("first.MP4"))}));
        QCOMPARE(model->rowTexts(1).mid(0, 2),
                 QStringList({"2", QDir::toNativeSeparators(dir.filePath("sub/second clip.mkv"))}));
        window.shutdown();
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_command_line.moc"
