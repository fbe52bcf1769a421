#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliTexts.h"
#include "core/jobs/batch/JobTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace CliTest;

// korimbo-cli convert end to end with the real FFmpeg: a folder with two items at once, failures
// among good items, usage errors, and the stops (Ctrl+C once, twice, SIGTERM).
class TestCliConvert : public QObject
{
    Q_OBJECT

private:
    // Holds the shared sources and the output folders alike, and is deleted with the test object.
    QTemporaryDir m_dir;
    // Set once by initTestCase; when it is empty the whole class is skipped, so the tests use it
    // without checking.
    QString m_ffmpeg;

    // Makes the absolute form that the program reports for a relative argument: "clips/c1.mp4" on
    // the command line comes back as path("clips/c1.mp4") in "source".
    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // A fresh, empty output folder for one test.
    QString outFolder(const QString &name)
    {
        // The folder is removed and not made again, so it does not exist on return; the dry run
        // test relies on this when it checks that no folder was created. Data rows that share a
        // name, such as the two of "twice", each start without the files of the row before.
        // Calling this again with the same name deletes the earlier results.
        const QString folder = path(QStringLiteral("out-") + name);
        QDir(folder).removeRecursively();
        return folder;
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        // A skip inside initTestCase skips every test of the class, so a machine without FFmpeg
        // reports no failures.
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        QVERIFY(!qEnvironmentVariable("KORIMBO_CLI").isEmpty());
        QVERIFY(m_dir.isValid());
        QDir().mkpath(path("clips"));
        // One name holds Chinese characters and a space, so paths are tested through arguments,
        // JSON and messages. The four clips are the whole expected result of converting the
        // folder; a fifth would change the counts in folderWithTwoAtOnce.
        for (const char *name : {"clips/c1.mp4", "clips/c2.mp4", "clips/旅行 3.mp4", "clips/c4.mp4"})
            QVERIFY(TestSupport::makeClip(path(QString::fromUtf8(name)), 2.0));
        // Serves two purposes: inside a folder it must be passed over, and named directly it must
        // fail as a source that FFmpeg cannot read.
        QFile notes(path("clips/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a video\n") > 0);
        // Flushes the text to disk before a child process reads it.
        notes.close();
        // Long enough that its MP3 takes seconds to encode, so a signal finds it running.
        TestSupport::ClipOptions slow;
        // Ten minutes of sound is what takes the time. The picture is kept tiny, 600 frames of
        // 16x16 in all, so that making the clip stays cheap.
        slow.seconds = 600;
        slow.size = QStringLiteral("16x16");
        slow.rate = 1;
        QVERIFY(TestSupport::makeClip(path("long.mp4"), slow));
    }

    void folderWithTwoAtOnce()
    {
        const QString out = outFolder("folder");
        CliRun run;
        run.start({"convert", "-f", "mkv", "-o", out, "-j", "2", "--json", "--encoder", m_ffmpeg, "clips"},
                  m_dir.path());
        QCOMPARE(run.finish(), 0);

        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 4);
        QSet<QString> sources;
        for (const QJsonObject &item : items) {
            const QString source = item.value("source").toString();
            sources << source;
            const QString output = item.value("output").toString();
            QCOMPARE(item.value("status").toString(), QStringLiteral("任务完成"));
            QVERIFY(item.value("success").toBool());
            QVERIFY(item.value("seconds").toDouble() > 0);
            QCOMPARE(output, QDir(out).filePath(QFileInfo(source).completeBaseName() + ".mkv"));
            QCOMPARE(TestSupport::ffprobeValue(output, "format=format_name"),
                     QStringLiteral("matroska,webm"));
            // Picture and sound copied, nothing left out.
            QCOMPARE(TestSupport::streamCodecs(output), (QStringList{"h264", "aac"}));
            QCOMPARE(item.value("dropped").toArray(), QJsonArray());
            QVERIFY(qAbs(TestSupport::ffprobeDuration(output) - 2.0) < 0.5);
        }
        QCOMPARE(sources, (QSet<QString>{path("clips/c1.mp4"), path("clips/c2.mp4"), path("clips/旅行 3.mp4"),
                                         path("clips/c4.mp4")}));
        QCOMPARE(filesIn(out).size(), 4); // nothing left under a temporary name
        // Standard error is a pipe here: plain lines, nothing rewritten.
        QVERIFY(!run.err.contains('\r'));
        QVERIFY(!run.err.contains('\x1b'));
        QVERIFY(run.err.contains(QStringLiteral("/4] 旅行 3.mp4  任务完成").toUtf8()));
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    // What the output leaves out of its source, for a script to read.
    void jsonNamesTheTracksLeftOut()
    {
        QVERIFY(QDir().mkpath(path("tracks")));
        QVERIFY(TestSupport::makeClipWithEveryTrack(path("tracks/every.mkv")));
        const QString out = outFolder("dropped");
        CliRun run;
        run.start({"convert", "-f", "flv", "-o", out, "--json", "--encoder", m_ffmpeg, "tracks/every.mkv"},
                  m_dir.path());
        QCOMPARE(run.finish(), 0);
        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 1);
        const QJsonArray expected{QJsonObject{{"kind", "audio"}, {"stream", 2}, {"codec", "aac"}},
                                  QJsonObject{{"kind", "subtitle"}, {"stream", 3}, {"codec", "subrip"}},
                                  QJsonObject{{"kind", "cover"}, {"stream", 4}, {"codec", "png"}},
                                  QJsonObject{{"kind", "chapters"}}};
        QCOMPARE(items.first().value("dropped").toArray(), expected);
        QCOMPARE(items.first().value("result").toString(), QStringLiteral("done"));
    }

    void failuresAmongGoodOnes()
    {
        // Inputs from standard input; the encoder found as the window finds it.
        const QString out = outFolder("failures");
        CliRun run;
        run.start({"convert", "-f", "mov", "-o", out, "--json", "-"}, m_dir.path(),
                  "clips/c1.mp4\nmissing.mp4\r\nclips/notes.txt\n\nclips/c2.mp4\n");
        QCOMPARE(run.finish(), 1);

        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 4);
        const QStringList expected{"任务完成", "文件不存在", "转换失败", "任务完成"};
        const QStringList sources{path("clips/c1.mp4"), path("missing.mp4"), path("clips/notes.txt"),
                                  path("clips/c2.mp4")};
        const QStringList results{"done", "missing", "failed", "done"};
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i].value("source").toString(), sources[i]);
            QCOMPARE(items[i].value("status").toString(), expected[i]);
            QCOMPARE(items[i].value("result").toString(), results[i]);
            QCOMPARE(items[i].value("success").toBool(), expected[i] == QStringLiteral("任务完成"));
            QCOMPARE(items[i].value("output").toString().isEmpty(), !items[i].value("success").toBool());
            // A failed item says why.
            QCOMPARE(items[i].value("reason").toString().isEmpty(), items[i].value("success").toBool());
        }
        // In short, and in FFmpeg's words beside it.
        QCOMPARE(items[1].value("reason").toString(), QStringLiteral("源文件不存在"));
        QVERIFY(items[1].value("detail").toString().contains(QStringLiteral("No such file or directory")));
        QCOMPARE(items[2].value("reason").toString(), QStringLiteral("源文件已损坏或不是视频文件"));
        QVERIFY(items[2].value("detail").toString().contains(QStringLiteral("Invalid data found")));
        QVERIFY(run.err.contains(QStringLiteral("转换失败  ").toUtf8() +
                                 items[2].value("reason").toString().toUtf8()));
        QCOMPARE(filesIn(out), (QStringList{"c1.mov", "c2.mov"}));
        QVERIFY(QFile::exists(path("clips/notes.txt")));
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    void quietNamesEachFailure()
    {
        const QString out = outFolder("quiet");
        CliRun run;
        run.start({"convert", "-q", "-f", "mkv", "-o", out, "--encoder", m_ffmpeg, "clips/c1.mp4",
                   "missing.mp4", "clips/notes.txt"},
                  m_dir.path());
        QCOMPARE(run.finish(), 1);
        // With -q and no --json, standard output stays empty even though c1.mp4 was converted.
        QVERIFY(run.out.isEmpty());
        const QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly the two failures: neither the good item nor a closing summary may add a line.
        QCOMPARE(lines.size(), 2);
        // The number is the item's place among all the inputs, not a count of failures:
        // missing.mp4 is the second of three, so its line starts with [2/3]. The full path is
        // given here, where the normal progress line has just the file name.
        QVERIFY2(lines[0].startsWith(QStringLiteral("[2/3] %1  文件不存在").arg(path("missing.mp4"))),
                 qPrintable(lines[0]));
        // The failure with the encoder's own word on it.
        QVERIFY2(lines[1].startsWith(QStringLiteral("[3/3] %1  转换失败").arg(path("clips/notes.txt"))),
                 qPrintable(lines[1]));
        QCOMPARE(filesIn(out), QStringList{"c1.mkv"});
    }

    // --log DIR: one log file per item, named in its JSON line; --verbose: each item's log on
    // standard error (its command as a shell takes it, FFmpeg's output) once it is over.
    void logsOfEachItem()
    {
        const QString out = outFolder("logged");
        CliRun run;
        run.start({"convert", "-f", "mkv", "-o", out, "--json", "--verbose", "--log", "logs/here", "--encoder",
                   m_ffmpeg, "clips/c1.mp4", "clips/notes.txt"},
                  m_dir.path());
        QCOMPARE(run.finish(), 1);
        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].value("log").toString(), path("logs/here/0001 c1.mp4.log"));
        QCOMPARE(items[1].value("log").toString(), path("logs/here/0002 notes.txt.log"));
        const QString failed = QString::fromUtf8(TestSupport::readFile(items[1].value("log").toString()));
        const QString command = QStringLiteral("'%1' '-i' '%2'").arg(m_ffmpeg, path("clips/notes.txt"));
        QVERIFY2(failed.contains(command), qPrintable(failed));
        QVERIFY(failed.contains(path("clips/notes.txt") + ": Invalid data found when processing input"));
        const QString err = QString::fromUtf8(run.err);
        QVERIFY(err.contains(command));
        QVERIFY(err.contains(QString::fromUtf8(TestSupport::readFile(items[0].value("log").toString()))));
        // Without --log, no "log" key.
        CliRun plain;
        plain.start({"convert", "-f", "mkv", "-o", outFolder("unlogged"), "--json", "--encoder", m_ffmpeg,
                     "clips/notes.txt"},
                    m_dir.path());
        QCOMPARE(plain.finish(), 1);
        QVERIFY(!plain.items().first().contains("log"));
    }

    void closedReaderEndsTheBatch()
    {
        // "korimbo-cli … --json | head -1": once head has its line, nobody reads the rest.
        const QString out = outFolder("pipe");
        QProcess head;
        CliRun run;
        // QProcess has to be told of the pipe before either process starts. The output then goes
        // to head, so the JSON line is read from head and not from the run.
        run.process.setStandardOutputProcess(&head);
        head.start(QStringLiteral("head"), {QStringLiteral("-1")});
        QVERIFY(head.waitForStarted());
        run.start({"convert", "-f", "mp3", "-o", out, "--json", "--encoder", m_ffmpeg, "clips/c1.mp4",
                   "long.mp4", "clips/c2.mp4"},
                  m_dir.path());
        QVERIFY(head.waitForFinished(120000));
        QVERIFY(head.readAllStandardOutput().contains("\"result\":\"done\""));
        // Started once head has gone, so the time spent converting c1.mp4 is not counted. What is
        // measured is how fast the program notices the closed pipe while long.mp4 is being
        // encoded.
        QElapsedTimer sinceHeadLeft;
        sinceHeadLeft.start();
        // 128 + 13, the status a shell gives for a process ended by SIGPIPE, so a pipeline sees
        // what it would see from any other command whose reader left.
        QCOMPARE(run.finish(), 141);
        QVERIFY2(sinceHeadLeft.elapsed() < 2000, qPrintable(QString::number(sinceHeadLeft.elapsed())));
        QVERIFY(noEncoderLeft(run, m_dir.path()));
        // The first item kept, the one cut short left nothing, the last never started.
        QCOMPARE(filesIn(out), QStringList{"c1.mp3"});
    }

    void soundFilesOfAFolderToMp3()
    {
        // A folder with sound files and a video, an MP3 among them; beside the sources, so the
        // MP3 source keeps its name and its output gets another.
        const QString folder = path("sound");
        QDir().mkpath(folder + "/sub");
        // -vn drops the picture, which makes these clips sound files and not videos with an odd
        // suffix.
        const QStringList soundArgs{"-vn", "-c:a", "libmp3lame"};
        QVERIFY(TestSupport::makeClip(folder + "/song.mp3", 1.0, soundArgs));
        QVERIFY(TestSupport::makeClip(folder + "/sub/tune.m4a", 1.0, {"-vn", "-c:a", "aac"}));
        QVERIFY(TestSupport::makeClip(folder + "/take 1:2.flac", 1.0, {"-vn", "-c:a", "flac"}));
        QVERIFY(QFile::copy(path("clips/c1.mp4"), folder + "/c1.mp4"));
        // Kept to prove afterwards that the MP3 source was not overwritten by its own conversion,
        // whose natural name would be song.mp3 in the same folder.
        const QByteArray song = TestSupport::readFile(folder + "/song.mp3");

        CliRun run;
        run.start({"convert", "-f", "mp3", "--beside", "--json", "--encoder", m_ffmpeg, "sound"},
                  m_dir.path());
        QCOMPARE(run.finish(), 0);
        QSet<QString> outputs;
        for (const QJsonObject &item : run.items()) {
            QCOMPARE(item.value("status").toString(), QStringLiteral("任务完成"));
            const QString output = item.value("output").toString();
            outputs << QDir(m_dir.path()).relativeFilePath(output);
            QCOMPARE(TestSupport::ffprobeValue(output, "format=format_name"), QStringLiteral("mp3"));
            QCOMPARE(TestSupport::streamCodecs(output), QStringList{"mp3"});
        }
        // Every output gets "_new", even c1 where no c1.mp3 stood in the way. tune_new.mp3 lands
        // in sub, so the folder is searched in depth and "beside" means beside each source, not in
        // the folder named on the command line.
        QCOMPARE(outputs, (QSet<QString>{"sound/sub/tune_new.mp3", "sound/song_new.mp3",
                                         "sound/take 1:2_new.mp3", "sound/c1_new.mp3"}));
        QCOMPARE(TestSupport::readFile(folder + "/song.mp3"), song);
        QVERIFY(noEncoderLeft(run, m_dir.path()));

        // Other targets take the videos alone, as the window's lists do.
        CliRun videos;
        videos.start(
            {"convert", "-f", "mkv", "-o", outFolder("sound-mkv"), "--json", "--encoder", m_ffmpeg, "sound"},
            m_dir.path());
        QCOMPARE(videos.finish(), 0);
        // By now the folder also holds the four new MP3 files. They are passed over like the sound
        // sources, and c1.mp4 alone is left.
        QCOMPARE(videos.items().size(), 1);
        QCOMPARE(videos.items().first().value("source").toString(), folder + "/c1.mp4");
    }

    void nothingToConvert()
    {
        // A folder without videos is not an error: there was nothing to fail.
        QDir().mkpath(path("empty/sub"));
        CliRun run;
        run.start({"convert", "-f", "mkv", "--json", "--encoder", m_ffmpeg, "empty"}, m_dir.path());
        QCOMPARE(run.finish(), 0);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains(CliTexts::NothingToConvert().toUtf8()));
    }

    void outputFolderThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("folder");
        // The first row names a file where a folder is needed; the second needs a folder inside
        // that file, so making the parents fails as well.
        QTest::newRow("a file") << QStringLiteral("clips/notes.txt");
        QTest::newRow("below a file") << QStringLiteral("clips/notes.txt/out");
    }

    void outputFolderThatCannotBeMade()
    {
        // Said once before anything starts, instead of a bare failure on every item.
        QFETCH(QString, folder);
        const QByteArray notes = TestSupport::readFile(path("clips/notes.txt"));
        CliRun run;
        run.start({"convert", "-f", "mkv", "-o", folder, "--json", "--encoder", m_ffmpeg, "clips/c1.mp4",
                   "clips/c2.mp4"},
                  m_dir.path());
        // Status 1 and not 2: the command line itself was well formed.
        QCOMPARE(run.finish(), 1);
        QVERIFY2(run.err.contains(CliTexts::OutputFolderUnusable().arg(path(folder)).toUtf8()),
                 run.err.constData());
        const QList<QJsonObject> items = run.items();
        // Each item still gets its JSON line, so a script that matches lines to inputs finds them
        // all, marked as never started.
        QCOMPARE(items.size(), 2);
        for (const QJsonObject &item : items) {
            QCOMPARE(item.value("status").toString(), QStringLiteral("未开始")); // not converted
            QCOMPARE(item.value("result").toString(), QStringLiteral("not-started"));
            QVERIFY(!item.value("success").toBool());
        }
        // No encoder process was seen during the run, so the folder was tried before the first
        // item and not by it.
        QVERIFY(run.encoders.isEmpty());
        QCOMPARE(TestSupport::readFile(path("clips/notes.txt")), notes);

        // A dry run tells the same, and plans nothing.
        CliRun dry;
        dry.start({"convert", "-f", "mkv", "-o", folder, "--json", "--dry-run", "clips/c1.mp4"},
                  m_dir.path());
        QCOMPARE(dry.finish(), 1);
        QVERIFY(dry.err.contains(CliTexts::OutputFolderUnusable().arg(path(folder)).toUtf8()));
        // Unlike the real run, which lists its items as not started, the dry run prints no line at
        // all, as it has no planned name to give.
        QVERIFY(dry.out.isEmpty());
        QCOMPARE(TestSupport::readFile(path("clips/notes.txt")), notes);
    }

    // Each usage error is its reason and one line that says where the help is, so that it stays on
    // the screen: no help below it.
    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("command"); // whose help the second line names
        QTest::newRow("no command") << QStringList{} << CliTexts::MissingCommand() << "";
        QTest::newRow("no format") << QStringList{"convert", "clips"} << CliTexts::MissingFormat()
                                   << "convert";
        QTest::newRow("unknown format")
            << QStringList{"convert", "-f", "avi", "clips"} << QStringLiteral("avi") << "convert";
        QTest::newRow("-j 0") << QStringList{"convert", "-f", "mkv", "-j", "0", "clips"}
                              << CliTexts::NotACount().arg("-j", "0") << "convert";
        QTest::newRow("missing encoder")
            << QStringList{"convert", "-f", "mkv", "--encoder", "/nonexistent/ffmpeg", "clips"}
            << CliTexts::EncoderMissing().arg("/nonexistent/ffmpeg") << "convert";
        QTest::newRow("value missing, in the parser's own words")
            << QStringList{"merge", "--first", "a", "--second", "b", "-o"} << QStringLiteral("-o") << "merge";
        QTest::newRow("a planned job")
            << QStringList{"plan", "clip", "-f", "avi", "clips"} << QStringLiteral("avi") << "plan clip";
        QTest::newRow("run") << QStringList{"run", "plan.jsonl", "--worker", "2/2"} << QStringLiteral("2/2")
                             << "run";
        QTest::newRow("help of an unknown command")
            << QStringList{"help", "transcode"} << CliTexts::UnknownCommand().arg("transcode") << "";
    }

    void badUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        QFETCH(QString, command);
        CliRun run;
        run.start(arguments, m_dir.path());
        QCOMPARE(run.finish(), 2);
        const QStringList lines = QString::fromUtf8(run.err).split('\n');
        QCOMPARE(lines.size(), 3); // the last one empty, after the final line break
        QVERIFY2(lines.first().startsWith("korimbo-cli: ") && lines.first().contains(reason),
                 run.err.constData());
        const QString asked = command.isEmpty() ? QStringLiteral("korimbo-cli") : "korimbo-cli " + command;
        QCOMPARE(lines.at(1), CliTexts::UsageHint().arg(asked));
        QVERIFY(run.out.isEmpty());
        // Nothing was converted into the working folder.
        QCOMPARE(QDir(m_dir.path()).entryList({"*.mkv"}, QDir::Files), QStringList{});
    }

    void helpAndVersion()
    {
        CliRun help;
        help.start({"convert", "--help"}, m_dir.path());
        QCOMPARE(help.finish(), 0);
        QVERIFY(help.out.contains("--jobs"));
        QVERIFY(help.out.contains("INPUT..."));
        // "help COMMAND" prints what "COMMAND --help" prints, for the batch commands too.
        for (const QStringList &command :
             {QStringList{"convert"}, QStringList{"run"}, QStringList{"plan", "merge"}}) {
            CliRun asked;
            asked.start(QStringList{"help"} + command, m_dir.path());
            QCOMPARE(asked.finish(), 0);
            CliRun option;
            option.start(command + QStringList{"--help"}, m_dir.path());
            QCOMPARE(option.finish(), 0);
            QVERIFY(!asked.out.isEmpty());
            QCOMPARE(asked.out, option.out);
        }
        CliRun version;
        version.start({"--version"}, m_dir.path());
        QCOMPARE(version.finish(), 0);
        QVERIFY(version.out.startsWith("korimbo-cli "));
    }

    // The messages in Chinese in a Chinese locale and in English elsewhere, the locale read as
    // POSIX orders its variables; what scripts read (JSON keys, result words, exit status) the
    // same in both.
    void messagesFollowTheLocale_data()
    {
        // An empty value means that the variable is not set at all. POSIX reads LC_ALL first, then
        // LC_MESSAGES, then LANG. So LANG=C.UTF-8 with LC_ALL=zh_TW.UTF-8 gives Chinese, and
        // LANG=zh_CN.UTF-8 with LC_MESSAGES=en_GB.UTF-8 gives English.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("C.UTF-8") << "C.UTF-8"
                                 << ""
                                 << "" << false;
        QTest::newRow("zh_CN.UTF-8") << "zh_CN.UTF-8"
                                     << ""
                                     << "" << true;
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << "" << false;
        QTest::newRow("LC_ALL before LANG") << "C.UTF-8"
                                            << "zh_TW.UTF-8"
                                            << "" << true;
        QTest::newRow("LC_MESSAGES before LANG") << "zh_CN.UTF-8"
                                                 << ""
                                                 << "en_GB.UTF-8" << false;
    }

    void messagesFollowTheLocale()
    {
        QFETCH(QString, lang);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(bool, chinese);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(name);
        const QList<QPair<QString, QString>> locale{
            {"LANG", lang}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}};
        for (const auto &variable : locale) {
            if (!variable.second.isEmpty())
                environment.insert(variable.first, variable.second);
        }
        const auto hasChinese = [](const QString &text) {
            for (const QChar c : text) {
                if (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff)
                    return true;
            }
            return false;
        };

        CliRun help;
        help.process.setProcessEnvironment(environment);
        help.start({"--help"}, m_dir.path());
        QCOMPARE(help.finish(), 0);
        const QString helpText = QString::fromUtf8(help.out);
        if (chinese) {
            QVERIFY(helpText.contains(CliTexts::CommandsHeading() + "\n  convert     " +
                                      CliTexts::ConvertSummary()));
            QVERIFY(helpText.contains(CliTexts::ExitStatusHeading()));
            // Qt's own words of the parser too.
            QVERIFY2(helpText.startsWith(QStringLiteral("用法：")), qPrintable(helpText));
            QVERIFY(helpText.contains(QStringLiteral("\n选项：\n")));
            QVERIFY(helpText.contains(QStringLiteral("\n参数：\n")));
        } else {
            QVERIFY2(!hasChinese(helpText), qPrintable(helpText)); // every text translated
            QVERIFY(helpText.startsWith("Usage: "));
            QVERIFY(helpText.contains("Commands:\n  convert     Convert files, folders or m3u8 addresses"));
            QVERIFY(helpText.contains("Exit status:\n  0     every item is done\n"));
        }
        CliRun wrong;
        wrong.process.setProcessEnvironment(environment);
        wrong.start({"convert", "-f"}, m_dir.path()); // the parser's own error
        QCOMPARE(wrong.finish(), 2);
        const QString wrongText = QString::fromUtf8(wrong.err);
        QVERIFY2(hasChinese(wrongText) == chinese, qPrintable(wrongText));
        QVERIFY2(wrongText.endsWith(chinese ? QStringLiteral("\n用 “korimbo-cli convert --help” 查看用法。\n")
                                            : QStringLiteral("\nTry 'korimbo-cli convert --help'.\n")),
                 qPrintable(wrongText));

        const QString out = outFolder("locale");
        CliRun run;
        run.process.setProcessEnvironment(environment);
        run.start({"convert", "-f", "mkv", "-o", out, "--json", "--encoder", m_ffmpeg, "missing.mp4",
                   "clips/notes.txt"},
                  m_dir.path());
        QCOMPARE(run.finish(), 1);
        const QString lines = QString::fromLocal8Bit(run.err);
        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 2);
        QStringList keys{"source", "output", "status", "result", "reason", "detail", "dropped", "success", "seconds"};
        keys.sort(); // as QJsonObject gives them
        for (const QJsonObject &item : items)
            QCOMPARE(item.keys(), keys);
        QCOMPARE(items[0].value("result").toString(), QStringLiteral("missing"));
        QCOMPARE(items[1].value("result").toString(), QStringLiteral("failed"));
        const QString missing = chinese ? QStringLiteral("文件不存在") : QStringLiteral("File not found");
        const QString failed = chinese ? QStringLiteral("转换失败") : QStringLiteral("Conversion failed");
        QCOMPARE(items[0].value("status").toString(), missing);
        QCOMPARE(items[1].value("status").toString(), failed);
        QVERIFY2(lines.contains("[1/2] missing.mp4  " + missing + "  "), qPrintable(lines));
        QVERIFY2(lines.contains("[2/2] notes.txt  " + failed + "  "), qPrintable(lines));
        QVERIFY(lines.contains(chinese ? QStringLiteral("成功 0 个，失败 2 个")
                                       : QStringLiteral("0 succeeded, 2 failed")));
    }

    void firstInterruptLetsRunningItemsFinish()
    {
        const QString out = outFolder("once");
        CliRun run;
        run.start({"convert", "-f", "mp3", "-o", out, "--json", "--encoder", m_ffmpeg, "long.mp4",
                   "clips/c1.mp4", "clips/c2.mp4"},
                  m_dir.path());
        // Waits until an encoder has its output in the folder; a signal sent before that could
        // stop the batch with no item running, and the first item would not be done.
        QVERIFY(run.pump([&] { return run.encodersWriting(out) == 1; }));
        run.signal(SIGINT);
        // The running item succeeds, but the two that never started keep the batch from counting
        // as complete.
        QCOMPARE(run.finish(), 1);

        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].value("status").toString(), QStringLiteral("任务完成"));
        const QString output = items[0].value("output").toString();
        // The source lasts 600 s, so more than 590 s shows that the encoder ran to its end and was
        // not cut off at the interrupt.
        QVERIFY(TestSupport::ffprobeDuration(output) > 590);
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(items[i].value("status").toString(), QStringLiteral("未开始")); // never started
            QCOMPARE(items[i].value("result").toString(), QStringLiteral("not-started"));
            QVERIFY(!items[i].value("success").toBool());
        }
        QVERIFY(run.err.contains(CliTexts::Stopping().toUtf8()));
        QCOMPARE(filesIn(out), QStringList{"long.mp3"});
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    void secondInterruptOrTerminationEndsEncoders_data()
    {
        QTest::addColumn<QList<int>>("signalNumbers");
        // The signals are sent in list order. Ctrl+C needs the second one to end the encoders;
        // SIGTERM does it with one.
        QTest::newRow("Ctrl+C twice") << QList<int>{SIGINT, SIGINT};
        QTest::newRow("SIGTERM") << QList<int>{SIGTERM};
    }

    void secondInterruptOrTerminationEndsEncoders()
    {
        QFETCH(QList<int>, signalNumbers);
        const QString out = outFolder("twice");
        const qint64 sourceSize = QFileInfo(path("long.mp4")).size();
        CliRun run;
        // The same source twice, two at a time: both encode at once into two planned names.
        run.start({"convert", "-f", "mp3", "-o", out, "-j", "2", "--json", "--encoder", m_ffmpeg, "long.mp4",
                   "long.mp4", "clips/c1.mp4"},
                  m_dir.path());
        // Both encoders must be writing, or one of the first two items could still be waiting and
        // be reported as not started instead of stopped.
        QVERIFY(run.pump([&] { return run.encodersWriting(out) == 2; }));
        for (int i = 0; i < signalNumbers.size(); ++i) {
            // The second signal waits until the program has answered the first. Two SIGINTs sent
            // back to back can merge into one, because a pending signal of this kind is not
            // queued, and the run would then wait for its encoders.
            if (i > 0)
                QVERIFY(run.waitForError(CliTexts::Stopping()));
            run.signal(signalNumbers[i]);
        }
        QCOMPARE(run.finish(), 1);

        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 3);
        for (const QJsonObject &item : items)
            QVERIFY(!item.value("success").toBool());
        // Ended by the user, not broken: told apart from a bad source.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(items[i].value("result").toString(), QStringLiteral("stopped"));
            QCOMPARE(items[i].value("status").toString(), QStringLiteral("已停止"));
        }
        QCOMPARE(items.last().value("status").toString(), QStringLiteral("未开始")); // c1 never started
        QCOMPARE(items.last().value("result").toString(), QStringLiteral("not-started"));
        QVERIFY(run.err.contains(CliTexts::Ending().toUtf8()));
        // No output under its final name, no partial file under a temporary one, the source kept.
        QCOMPARE(filesIn(out), QStringList{});
        QCOMPARE(QFileInfo(path("long.mp4")).size(), sourceSize);
        QVERIFY(noEncoderLeft(run, m_dir.path()));
    }

    // The same batch run twice into one folder that also holds a file of the user's with an
    // output's name: each policy for outputs that exist, on both runs.
    void existingOutputsOnASecondRun_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QStringList>("afterFirst");
        QTest::addColumn<QStringList>("afterSecond");
        QTest::addColumn<QList<bool>>("skippedFirst");
        QTest::addColumn<bool>("userFileKept");
        QTest::newRow("skip") << "skip" << QStringList{"c1.mkv", "c2.mkv"} << QStringList{"c1.mkv", "c2.mkv"}
                              << QList<bool>{false, true} << true;
        QTest::newRow("number") << "number" << QStringList{"c1.mkv", "c2.mkv", "c2_2.mkv"}
                                << QStringList{"c1.mkv", "c1_2.mkv", "c2.mkv", "c2_2.mkv", "c2_3.mkv"}
                                << QList<bool>{false, false} << true;
        QTest::newRow("replace") << "replace" << QStringList{"c1.mkv", "c2.mkv"}
                                 << QStringList{"c1.mkv", "c2.mkv"} << QList<bool>{false, false} << false;
    }
    void existingOutputsOnASecondRun()
    {
        QFETCH(QString, policy);
        QFETCH(QStringList, afterFirst);
        QFETCH(QStringList, afterSecond);
        QFETCH(QList<bool>, skippedFirst);
        QFETCH(bool, userFileKept);
        const QString out = outFolder("existing-" + policy);
        // A whole video of the user's: under skip only such a file counts as the item done.
        const QByteArray usersOwn = TestSupport::readFile(path("clips/c4.mp4"));
        QVERIFY(TestSupport::writeFile(out + "/c2.mkv", usersOwn));
        const QStringList arguments{"convert", "-f",        "mkv",    "-o",           out,
                                    "--json",  "--encoder", m_ffmpeg, "clips/c1.mp4", "clips/c2.mp4"};
        const QStringList withPolicy =
            policy == "skip" ? arguments : arguments + QStringList{"--existing", policy};

        CliRun first;
        first.start(withPolicy, m_dir.path());
        QCOMPARE(first.finish(), 0);
        QCOMPARE(filesIn(out), afterFirst);
        QCOMPARE(TestSupport::readFile(out + "/c2.mkv") == usersOwn, userFileKept);
        QList<QJsonObject> items = first.items();
        QCOMPARE(items.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(items[i].value("success").toBool());
            QCOMPARE(items[i].value("result").toString() == "skipped", skippedFirst[i]);
            // The line names the file the item wrote, or the one it left in place.
            QVERIFY(QFileInfo::exists(items[i].value("output").toString()));
        }
        const QByteArray firstOutput = TestSupport::readFile(out + "/c1.mkv");

        CliRun second;
        second.start(withPolicy, m_dir.path());
        QCOMPARE(second.finish(), 0);
        QCOMPARE(filesIn(out), afterSecond);
        items = second.items();
        QCOMPARE(items.size(), 2);
        for (const QJsonObject &item : items) {
            QVERIFY(item.value("success").toBool());
            QCOMPARE(item.value("result").toString() == "skipped", policy == "skip");
        }
        if (policy == "skip") {
            // A re-run converts nothing and leaves every file as it was.
            QCOMPARE(TestSupport::readFile(out + "/c1.mkv"), firstOutput);
            QCOMPARE(items[0].value("output").toString(), out + "/c1.mkv");
            QVERIFY(second.err.contains(CliTexts::SummarySkipped(2).toUtf8()));
        }
        for (const QString &name : afterSecond) {
            if (name != "c2.mkv" || !userFileKept)
                QVERIFY2(TestSupport::ffprobeDuration(out + "/" + name) > 1.5, qPrintable(name));
        }
    }

    // A dry run plans with the conversion's own planner and does nothing: no encoder or probe,
    // no output folder. A real run then writes exactly the files it named, and a second dry run
    // sees them taken.
    void dryRunNamesWhatTheRunWrites()
    {
        const QString out = outFolder("dry");
        QVERIFY(QDir().mkpath(path("dup")));
        QVERIFY(QFile::copy(path("clips/c1.mp4"), path("dup/c1.mp4")));
        QVERIFY(QFile::copy(path("clips/c2.mp4"), path("dup/it's a:b.mp4")));
        // Two sources of one name, one source twice, a name with a quote and a colon.
        const QStringList inputs{"clips/c1.mp4", "dup/c1.mp4", "clips/c1.mp4", "dup/it's a:b.mp4"};
        // Stands in for FFmpeg and writes calls.log when it is run, so the absence of that log
        // shows that a dry run started no encoder.
        const QString standIn = recordingEncoder(path("stand-in"));
        QVERIFY(!standIn.isEmpty());

        CliRun dry;
        dry.start(
            QStringList{"convert", "-f", "mkv", "-o", out, "--json", "--dry-run", "--encoder", standIn} +
                inputs,
            m_dir.path());
        QCOMPARE(dry.finish(), 0);
        QVERIFY2(!QFileInfo::exists(path("stand-in/calls.log")),
                 TestSupport::readFile(path("stand-in/calls.log")));
        QVERIFY(!QFileInfo::exists(out));
        const QList<QJsonObject> planned = dry.items();
        QCOMPARE(planned.size(), 4);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(planned[k].value("source").toString(), path(inputs[k]));
            QCOMPARE(planned[k].value("result").toString(), QStringLiteral("planned"));
            QCOMPARE(planned[k].value("exists").toBool(), false);
        }
        // Taken from the dry run and used below as the expected result of the real one, which ties
        // the two together item by item.
        const QStringList outputs = outputsOf(planned);
        QCOMPARE(outputs,
                 (QStringList{out + "/c1.mkv", out + "/c1_2.mkv", out + "/c1_3.mkv", out + "/it's a:b.mkv"}));

        // The same without --json: a line per item on standard output.
        CliRun lines;
        lines.start(QStringList{"convert", "-f", "mkv", "-o", out, "--dry-run", "--encoder", standIn} +
                        inputs,
                    m_dir.path());
        QCOMPARE(lines.finish(), 0);
        // The second line is picked because its output carries a number, so the plain listing has
        // to show the resolved name and not just a changed suffix.
        QCOMPARE(QString::fromUtf8(lines.out).split('\n', Qt::SkipEmptyParts).at(1),
                 QStringLiteral("[2/4] %1 -> %2").arg(path("dup/c1.mp4"), outputs[1]));
        QVERIFY(!QFileInfo::exists(path("stand-in/calls.log")));

        CliRun real;
        real.start(QStringList{"convert", "-f", "mkv", "-o", out, "--json", "--encoder", m_ffmpeg} + inputs,
                   m_dir.path());
        QCOMPARE(real.finish(), 0);
        QCOMPARE(outputsOf(real.items()), outputs);
        QCOMPARE(filesIn(out), (QStringList{"c1.mkv", "c1_2.mkv", "c1_3.mkv", "it's a:b.mkv"}));

        // Run again, the default policy leaves every output as it is: the dry run says so.
        CliRun again;
        again.start(
            QStringList{"convert", "-f", "mkv", "-o", out, "--json", "--dry-run", "--encoder", standIn} +
                inputs,
            m_dir.path());
        QCOMPARE(again.finish(), 0);
        // The names are those already on disk, in the same order, and not the next free ones such
        // as c1_4.mkv.
        QCOMPARE(outputsOf(again.items()), outputs);
        for (const QJsonObject &item : again.items()) {
            QCOMPARE(item.value("result").toString(), QStringLiteral("skipped"));
            QCOMPARE(item.value("exists").toBool(), true);
        }
        QVERIFY(!QFileInfo::exists(path("stand-in/calls.log")));
    }

    // A dry run tells a source that is not there as the run does: "missing", with no output, and
    // exit status 1; a source whose output is left in place is skipped first, as in the run.
    void dryRunTellsAMissingSource()
    {
        const QString out = outFolder("dry-missing");
        // A whole video of the user's, which the run leaves as the item done.
        QVERIFY(TestSupport::writeFile(out + "/gone too.mkv", TestSupport::readFile(path("clips/c4.mp4"))));
        const QStringList arguments{"convert",   "-f",     "mkv",          "-o",       out,
                                    "--encoder", m_ffmpeg, "clips/c1.mp4", "gone.mp4", "gone too.mp4"};
        CliRun dry;
        dry.start(arguments + QStringList{"--dry-run", "--json"}, m_dir.path());
        QCOMPARE(dry.finish(), 1);
        const QList<QJsonObject> planned = dry.items();
        QCOMPARE(planned.size(), 3);
        const QStringList results{"planned", "missing", "skipped"};
        const QStringList outputs{out + "/c1.mkv", "", out + "/gone too.mkv"};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(planned[k].value("result").toString(), results[k]);
            QCOMPARE(planned[k].value("output").toString(), outputs[k]);
        }
        QVERIFY2(dry.err.contains(CliTexts::DryRunMissing(1).toUtf8()), dry.err.constData());

        // -q names only the missing one, on standard error, as a run names its failures.
        CliRun quiet;
        quiet.start(arguments + QStringList{"--dry-run", "-q"}, m_dir.path());
        QCOMPARE(quiet.finish(), 1);
        QVERIFY(quiet.out.isEmpty());
        QCOMPARE(QString::fromUtf8(quiet.err),
                 QStringLiteral("[2/3] %1  文件不存在\n").arg(path("gone.mp4")));
        QVERIFY(!QFileInfo::exists(out + "/c1.mkv"));

        CliRun real;
        real.start(arguments + QStringList{"--json"}, m_dir.path());
        QCOMPARE(real.finish(), 1);
        QStringList got;
        for (const QJsonObject &item : real.items())
            got << item.value("result").toString();
        QCOMPARE(got, (QStringList{"done", "missing", "skipped"}));
    }

    // -0: the INPUTs on standard input end with NUL characters, as "find -print0" writes them, so
    // a name with a line break in it is one source.
    void nulSeparatedInputs()
    {
        const QString out = outFolder("nul");
        QVERIFY(QDir().mkpath(path("nul")));
        QVERIFY(QFile::copy(path("clips/c1.mp4"), path("nul/two\nlines.mp4")));
        QProcess find;
        find.setWorkingDirectory(m_dir.path());
        find.start(QStringLiteral("find"), {"nul", "clips/c2.mp4", "-name", "*.mp4", "-print0"});
        QVERIFY(find.waitForFinished(30000) && find.exitCode() == 0);
        CliRun run;
        run.start({"convert", "-0", "-f", "mkv", "-o", out, "--json", "--encoder", m_ffmpeg, "-"},
                  m_dir.path(), find.readAllStandardOutput());
        QCOMPARE(run.finish(), 0);
        QCOMPARE(outputsOf(run.items()), (QStringList{out + "/two\nlines.mkv", out + "/c2.mkv"}));
        QCOMPARE(filesIn(out), (QStringList{"c2.mkv", "two\nlines.mkv"}));
    }

    // Names the system stores as bytes that are no UTF-8 (a byte 0xFF): a folder's are left out
    // and standard error says how many; one given by name fails with a reason saying what is
    // wrong with it instead of a bare "文件不存在".
    void namesNoPathCanName()
    {
        const QString out = outFolder("undecodable");
        QVERIFY(QDir().mkpath(path("raw")));
        QVERIFY(QFile::copy(path("clips/c1.mp4"), path("raw/good.mp4")));
        const QByteArray raw = QFile::encodeName(path("raw")) + "/bad\xff.mp4";
        const QByteArray clip = TestSupport::readFile(path("clips/c1.mp4"));
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0 && ::write(fd, clip.constData(), size_t(clip.size())) == clip.size());
        ::close(fd);

        CliRun run;
        run.start({"convert", "-f", "mkv", "-o", out, "--json", "--encoder", m_ffmpeg, "raw", "-"},
                  m_dir.path(), raw + "\n");
        QCOMPARE(run.finish(), 1);
        QVERIFY2(run.err.contains(CliTexts::NamesLeftOut(path("raw"), 1).toUtf8()), run.err.constData());
        const QList<QJsonObject> items = run.items();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].value("result").toString(), QStringLiteral("done"));
        QVERIFY(!items[1].value("success").toBool());
        QCOMPARE(items[1].value("reason").toString(), JobTexts::ReasonUndecodableName);
        QCOMPARE(filesIn(out), QStringList{"good.mkv"});
    }

    // A run killed outright leaves its unfinished output; the next run removes it, and nothing
    // else (a user's file named like one stays).
    void leftoversOfAKilledRunGoAtTheNextStart()
    {
        const QString out = outFolder("killed");
        // A copy of its own: its journal lies beside it, out of reach of any other korimbo-cli a
        // test starts meanwhile, which would clean the leftovers first.
        const QString program = path("own-program/korimbo-cli");
        QVERIFY(QDir().mkpath(path("own-program")) &&
                QFile::copy(qEnvironmentVariable("KORIMBO_CLI"), program));
        CliRun run;
        run.program = program;
        run.start({"convert", "-f", "mp3", "-o", out, "--encoder", m_ffmpeg, "long.mp4"}, m_dir.path());
        QVERIFY(run.pump([&] { return run.encodersWriting(out) == 1; }));
        QVERIFY(QTest::qWaitFor([&] { return filesIn(out).size() == 1; }, 30000));
        run.signal(SIGKILL);
        run.finish();
        QVERIFY(noEncoderLeft(run, m_dir.path()));
        const QStringList left = filesIn(out);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.first().startsWith("long.part-") && left.first().endsWith(".mp3"),
                 qPrintable(left.first()));
        QVERIFY(TestSupport::writeFile(out + "/x.part-123456.mp3", "the user's own"));

        CliRun next;
        next.program = program;
        next.start(
            {"convert", "-f", "mkv", "-o", outFolder("after-kill"), "--encoder", m_ffmpeg, "clips/c1.mp4"},
            m_dir.path());
        QCOMPARE(next.finish(), 0);
        QCOMPARE(filesIn(out), QStringList{"x.part-123456.mp3"});
    }
};

// Runs the tests under a QCoreApplication: QProcess gets its event loop and no display is needed.
// The .moc include below is required because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestCliConvert)
#include "tst_cli_convert.moc"
