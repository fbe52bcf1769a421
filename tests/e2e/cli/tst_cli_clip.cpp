#include "CliRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace CliTest;

// korimbo-cli clip and plan clip end to end with the real FFmpeg: the clip options come from a
// settings file in the window's format and encoding; the new videos are trimmed and watermarked,
// uniquely named, and the same whether made by one local batch or item by item from a plan.
class TestCliClip : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;
    // Trimmed by half a second at each end, a blue square at (10, 10) from an image whose path,
    // relative to the settings file, is Chinese.
    const QStringList m_sources{"media/c1.mp4", "media/sub/c1.mp4", "media/a:b\\c'd.mp4"};

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    static QByteArray gbk(const QString &text)
    {
        QStringEncoder encoder("GBK");
        const QByteArray bytes = encoder.encode(text);
        return encoder.hasError() ? QByteArray() : bytes;
    }
    int cli(const QStringList &arguments, CliRun &run)
    {
        run.start(arguments, m_dir.path());
        return run.finish();
    }
    static qint64 inode(const QString &file)
    {
        struct stat st;
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
    }
    // The colour of one pixel of the frame at one second, as "r,g,b".
    QList<int> pixel(const QString &video, int x, int y) const
    {
        QProcess p;
        p.start(m_ffmpeg, {"-v", "error", "-ss", "1", "-i", video, "-frames:v", "1", "-f", "rawvideo",
                           "-pix_fmt", "rgb24", "-"});
        p.waitForFinished(60000);
        const QByteArray frame = p.readAllStandardOutput();
        const int width = TestSupport::ffprobeValue(video, "stream=width", "v:0").toInt();
        const int at = (y * width + x) * 3;
        if (width <= 0 || frame.size() < at + 3)
            return {};
        return {quint8(frame[at]), quint8(frame[at + 1]), quint8(frame[at + 2])};
    }
    // A new video of 3 s trimmed to 2 s, with the watermark where the options put it.
    void checkNewVideo(const QString &video) const
    {
        QVERIFY2(qAbs(TestSupport::ffprobeDuration(video) - 2.0) < 0.3, qPrintable(video));
        QCOMPARE(TestSupport::streamCodecs(video), (QStringList{"h264", "aac"}));
        const QList<int> rgb = pixel(video, 20, 20);
        QVERIFY2(rgb.size() == 3 && rgb[0] < 70 && rgb[1] < 70 && rgb[2] > 200, qPrintable(video));
    }
    static QStringList finalNames(const QString &folder)
    {
        QStringList names = filesIn(folder);
        names.removeIf([](const QString &name) { return name.contains(QLatin1String(".part-")); });
        return names;
    }

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        QVERIFY(!qEnvironmentVariable("KORIMBO_CLI").isEmpty());
        QVERIFY(m_dir.isValid());
        for (const QString &folder : {"media/sub", "素材", "选项"})
            QVERIFY(QDir().mkpath(path(folder)));
        for (const QString &source : m_sources)
            QVERIFY(TestSupport::makeClip(path(source), 3.0));
        QVERIFY(TestSupport::writeFile(path("media/notes.mp4"), "not a video\n"));
        // The blue square: the source's own picture there is not blue.
        QProcess image;
        image.start(m_ffmpeg, {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=blue:s=24x24", "-frames:v",
                               "1", path("素材/水印.png")});
        QVERIFY(image.waitForFinished(60000) && image.exitCode() == 0);
        const QList<int> plain = pixel(path("media/c1.mp4"), 20, 20);
        QVERIFY(plain.size() == 3 && !(plain[0] < 70 && plain[1] < 70 && plain[2] > 200));

        const QByteArray ini = gbk(QStringLiteral("[批量剪辑视频]\r\n"
                                                  "x4=y\r\ny4=0.5\r\nx5=y\r\ny5=0.5\r\n"
                                                  "x18=y\r\ny8=../素材/水印.png\r\ny9=10\r\ny10=10\r\n"));
        // The very GBK bytes of "水印", so the file cannot be UTF-8 by accident.
        QVERIFY(ini.contains("\xcb\xae\xd3\xa1"));
        QVERIFY(TestSupport::writeFile(path("选项/config.ini"), ini));
    }

    // One local batch: every new video trimmed and watermarked, two sources of one name and
    // names with a colon, a backslash and a quote each get their own output, a file that is not a
    // video fails with its reason; run again, the new videos there are left alone.
    void clipWithOptionsFromGbkFile()
    {
        const QStringList arguments =
            QStringList{"clip",      "-f",    "mp4",    "-o",        "out-local",
                        "-j",        "2",     "--json", "--options", "选项/config.ini",
                        "--encoder", m_ffmpeg} +
            m_sources + QStringList{"media/notes.mp4"};
        // A dry run first: it names the outputs the run then writes, and makes nothing.
        QStringList dryArguments = arguments;
        dryArguments.insert(1, "--dry-run");
        CliRun dry;
        QCOMPARE(cli(dryArguments, dry), 0);
        QVERIFY(!QFileInfo::exists(path("out-local")));
        QMap<QString, QString> planned;
        for (const QJsonObject &line : dry.items())
            planned.insert(line.value("source").toString(), line.value("output").toString());

        CliRun run;
        QCOMPARE(cli(arguments, run), 1);
        QVERIFY(noEncoderLeft(run, m_dir.path()));
        QMap<QString, QJsonObject> lines;
        for (const QJsonObject &line : run.items())
            lines.insert(line.value("source").toString(), line);
        QCOMPARE(lines.size(), 4);
        const QStringList names{"c1.mp4", "c1_2.mp4", "a:b\\c'd.mp4"};
        for (int i = 0; i < m_sources.size(); ++i) {
            const QJsonObject line = lines.value(path(m_sources.at(i)));
            QCOMPARE(line.value("result").toString(), QStringLiteral("done"));
            QCOMPARE(line.value("output").toString(), path("out-local/" + names.at(i)));
            QCOMPARE(planned.value(path(m_sources.at(i))), line.value("output").toString());
            checkNewVideo(line.value("output").toString());
        }
        const QJsonObject broken = lines.value(path("media/notes.mp4"));
        QCOMPARE(broken.value("result").toString(), QStringLiteral("failed"));
        QCOMPARE(broken.value("status").toString(), QStringLiteral("不是视频文件"));
        QCOMPARE(filesIn(path("out-local")).size(), 3); // nothing else, no temporary file

        const qint64 before = inode(path("out-local/c1.mp4"));
        CliRun again;
        QCOMPARE(cli(arguments, again), 1);
        int skipped = 0;
        for (const QJsonObject &line : again.items())
            skipped += line.value("result").toString() == QLatin1String("skipped") ? 1 : 0;
        QCOMPARE(skipped, 3);
        QCOMPARE(inode(path("out-local/c1.mp4")), before);
        QCOMPARE(filesIn(path("out-local")).size(), 3);
    }

    // A source that is not there: the dry run tells it missing and ends with 1, as the run does.
    void missingSourceInADryRun()
    {
        const QStringList arguments{"clip",        "-f",     "mp4",       "-o",
                                    "out-missing", "--json", "--options", "选项/config.ini",
                                    "--encoder",   m_ffmpeg};
        CliRun dry;
        QCOMPARE(cli(arguments + QStringList{"--dry-run", "media/c1.mp4", "media/gone.mp4"}, dry), 1);
        const QList<QJsonObject> planned = dry.items();
        QCOMPARE(planned.size(), 2);
        QCOMPARE(planned[0].value("result").toString(), QStringLiteral("planned"));
        QCOMPARE(planned[1].value("result").toString(), QStringLiteral("missing"));
        QVERIFY(!QFileInfo::exists(path("out-missing")));
        CliRun run;
        QCOMPARE(cli(arguments + QStringList{"media/gone.mp4"}, run), 1);
        QCOMPARE(run.items().size(), 1);
        QCOMPARE(run.items().first().value("result").toString(), QStringLiteral("missing"));
    }

    // Planned once, each item run by a process of its own that has no settings file: the same
    // names and new videos as the local batch; each item's record holds the command it ran.
    void planItemsEqualLocalClip()
    {
        CliRun planned;
        QCOMPARE(
            cli(QStringList{"plan", "clip", "-f", "mp4", "-o", "out-plan", "--options", "选项/config.ini"} +
                    m_sources,
                planned),
            0);
        QVERIFY(TestSupport::writeFile(path("clip.jsonl"), planned.out));
        QList<QJsonObject> items = planned.items();
        QCOMPARE(items.size(), 4); // the header, then the items
        QVERIFY(items.at(1).value("sources").toArray().contains(path("素材/水印.png")));

        QVERIFY(QFile::rename(path("选项/config.ini"), path("选项/away.ini")));
        const auto restore =
            qScopeGuard([&] { QFile::rename(path("选项/away.ini"), path("选项/config.ini")); });
        for (int i : {2, 0, 1}) {
            CliRun run;
            QCOMPARE(cli({"run", "clip.jsonl", "--item", QString::number(i), "--json", "--encoder", m_ffmpeg},
                         run),
                     0);
            QCOMPARE(run.items().value(0).value("result").toString(), QStringLiteral("done"));
        }
        QCOMPARE(finalNames(path("out-plan")), finalNames(path("out-local")));
        QCOMPARE(filesIn(path("out-plan")).size(), 3);
        for (const QString &name : filesIn(path("out-plan")))
            checkNewVideo(path("out-plan/" + name));
        const QJsonObject record =
            QJsonDocument::fromJson(TestSupport::readFile(path("clip.jsonl.state/items/2.json"))).object();
        QVERIFY(record.value("verified").toBool());
        const QJsonArray command = record.value("commands").toArray().first().toArray();
        QVERIFY(command.contains(path("素材/水印.png")));
        QCOMPARE(command.last().toString(), path("out-plan/a:b\\c'd.mp4"));
    }

    // Without --options, the settings file of the program's own run directory, where the window
    // keeps it.
    void defaultSettingsFile()
    {
        QVERIFY(QDir().mkpath(path("run")));
        const QString program = path("run/korimbo-cli");
        QVERIFY(QFile::copy(qEnvironmentVariable("KORIMBO_CLI"), program));
        const QByteArray own = qgetenv("KORIMBO_CLI");
        qputenv("KORIMBO_CLI", QFile::encodeName(program));
        const auto back = qScopeGuard([&] { qputenv("KORIMBO_CLI", own); });
        const QStringList arguments{"clip",        "-f",        "mkv",    "-o",
                                    "out-default", "--encoder", m_ffmpeg, "media/c1.mp4"};

        CliRun none;
        QCOMPARE(cli(arguments, none), 2);
        QVERIFY2(QString::fromLocal8Bit(none.err).contains(path("run/data/config.ini")),
                 none.err.constData());
        QVERIFY(QDir().mkpath(path("run/data")));
        QVERIFY(
            TestSupport::writeFile(path("run/data/config.ini"), gbk("[批量剪辑视频]\r\nx4=y\r\ny4=1\r\n")));
        CliRun run;
        QCOMPARE(cli(arguments, run), 0);
        QVERIFY(qAbs(TestSupport::ffprobeDuration(path("out-default/c1.mkv")) - 2.0) < 0.3);
    }

    // Options the clip job would refuse, or none at all: exit status 2 and the reason, for the
    // batch and its plan alike, before anything is made.
    void refusedOptions_data()
    {
        QTest::addColumn<QByteArray>("ini"); // the settings file; empty: there is none
        QTest::addColumn<QString>("message");
        const QString section = QStringLiteral("[批量剪辑视频]\r\n");
        QTest::newRow("no file") << QByteArray()
                                 << QStringLiteral("无法读取剪辑选项文件：") + path("refused.ini");
        QTest::newRow("no section") << gbk("[批量转换视频]\r\nx4=y\r\n")
                                    << QStringLiteral("没有勾选任何剪辑选项");
        QTest::newRow("nothing ticked")
            << gbk(section + "x4=n\r\nx18=n\r\n") << QStringLiteral("没有勾选任何剪辑选项");
        QTest::newRow("not a number")
            << gbk(section + "x4=y\r\ny4=三秒\r\n") << QStringLiteral("片头减时：填写的数值不正确");
        QTest::newRow("watermark gone") << gbk(section + "x18=y\r\ny8=不在这里.png\r\n")
                                        << QStringLiteral("添加图片水印：所选的文件不存在");
    }
    void refusedOptions()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, message);
        QFile::remove(path("refused.ini"));
        if (!ini.isEmpty())
            QVERIFY(TestSupport::writeFile(path("refused.ini"), ini));
        for (const QStringList &command : {QStringList{"clip"}, QStringList{"plan", "clip"}}) {
            CliRun run;
            QCOMPARE(cli(command + QStringList{"-f", "mp4", "-o", "out-refused", "--options", "refused.ini",
                                               "--encoder", m_ffmpeg, "media/c1.mp4"},
                         run),
                     2);
            QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
            QVERIFY(run.out.isEmpty());
            QVERIFY(!QFileInfo::exists(path("out-refused")));
        }
    }
};

QTEST_GUILESS_MAIN(TestCliClip)
#include "tst_cli_clip.moc"
