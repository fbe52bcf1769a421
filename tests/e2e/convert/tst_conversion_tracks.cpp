#include "ConversionRun.h"
#include "TestSupport.h"

#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/convert/ConvertTexts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(QVector<LeftOutTrack>)

namespace
{

// The tracks of a file as ffprobe reads them, in file order: "video:h264", "cover:png",
// "audio:aac", "subtitle:mov_text", then "chapters:N" when it has any. Data streams (a chapter
// track) are no tracks; a transport stream's program lists its streams once more.
QStringList tracksOf(const QString &path)
{
    QProcess probe;
    probe.start(TestSupport::realFfprobe(),
                {"-v", "error", "-show_entries",
                 "stream=codec_type,codec_name:stream_disposition=attached_pic:program=program_id",
                 "-show_chapters", "-of", "json", path});
    if (!probe.waitForFinished(60000))
        return {};
    const QJsonObject root = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    QStringList tracks;
    for (const QJsonValue &value : root.value("streams").toArray()) {
        const QJsonObject s = value.toObject();
        const QString kind = s.value("codec_type").toString();
        if (kind == "data")
            continue;
        const bool cover = s.value("disposition").toObject().value("attached_pic").toInt() == 1;
        tracks << (cover ? QStringLiteral("cover") : kind) + ':' + s.value("codec_name").toString();
    }
    if (const qsizetype chapters = root.value("chapters").toArray().size())
        tracks << QStringLiteral("chapters:%1").arg(chapters);
    return tracks;
}

// How far apart two shown pictures are: the mean difference of their grey levels, 0 to 255.
int difference(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size() || a.isEmpty())
        return 255;
    int sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        sum += qAbs(int(quint8(a.at(i))) - int(quint8(b.at(i))));
    return sum / int(a.size());
}

bool encode(const QStringList &args)
{
    QProcess encoder;
    encoder.setStandardInputFile(QProcess::nullDevice());
    encoder.start(TestSupport::realFfmpeg(), QStringList{"-v", "error", "-y"} + args);
    return encoder.waitForFinished(60000) && encoder.exitCode() == 0;
}

LeftOutTrack left(const char *kind, int stream = -1, const char *codec = "")
{
    return {QString::fromLatin1(kind), stream, QString::fromLatin1(codec)};
}

} // namespace

// What a conversion keeps of its source, end to end with the real FFmpeg, on clips of half a
// second made here: every track the target can carry, the rest named, the source deleted only
// where the output stands for it, the picture upright, and the verdicts on what the encoder's
// report alone misjudges.
class TestConversionTracks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyTrackToEachTarget_data();
    void everyTrackToEachTarget();
    void turnedPictureStandsUpright_data();
    void turnedPictureStandsUpright();
    void copiesTheContainerRefused_data();
    void copiesTheContainerRefused();
    void sparseTimestamps_data();
    void sparseTimestamps();

private:
    QString path(const QString &relative) const
    {
        return QDir::toNativeSeparators(m_root.filePath(relative));
    }
    ConversionRun::Outcome convert(const QString &source, const QString &target, const QString &folder,
                                   bool deleteSource = false)
    {
        auto settings = std::make_shared<ConversionSettings>();
        settings->setValues({false, folder, deleteSource});
        return ConversionRun::run(*m_context, {source}, target, settings, m_root.filePath("run"));
    }

    QTemporaryDir m_root;
    std::unique_ptr<AppContext> m_context;
};

void TestConversionTracks::initTestCase()
{
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(QDir().mkpath(m_root.filePath("run/bin")));
    QVERIFY(QFile::link(TestSupport::realFfmpeg(), m_root.filePath("run/bin/ffmpeg")));
    QVERIFY(QDir().mkpath(path("src")));
    QVERIFY(TestSupport::makeClipWithEveryTrack(path("src/every.mkv")));
    QCOMPARE(tracksOf(path("src/every.mkv")), (QStringList{"video:h264", "audio:aac", "audio:aac",
                                                           "subtitle:subrip", "cover:png", "chapters:2"}));
    QVERIFY(TestSupport::makeTurnedClip(path("src/turned.mp4")));
    QVERIFY(!TestSupport::shownPicture(path("src/turned.mp4")).isEmpty());
    // A sound file with a cover, VP9 with Opus, and four pictures a day apart: a hundred hours of
    // video in a few kilobytes.
    QVERIFY(encode({"-f",
                    "lavfi",
                    "-i",
                    "sine=duration=0.5",
                    "-f",
                    "lavfi",
                    "-i",
                    "color=blue:size=32x32:duration=0.04",
                    "-map",
                    "0",
                    "-map",
                    "1",
                    "-frames:v",
                    "1",
                    "-c:a",
                    "libmp3lame",
                    "-c:v",
                    "png",
                    "-disposition:v",
                    "attached_pic",
                    path("src/song.mp3")}));
    QVERIFY(encode({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=0.5", "-f", "lavfi", "-i",
                    "sine=duration=0.5", "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                    "-c:a", "libopus", path("src/vp9.mkv")}));
    QVERIFY(encode({"-f", "lavfi", "-i", "testsrc=size=32x24:rate=1/90000:duration=360000", "-c:v", "libx264",
                    "-preset", "ultrafast", "-g", "1", path("src/sparse.mkv")}));
}

void TestConversionTracks::init()
{
    m_context = std::make_unique<AppContext>(m_root.filePath("run"));
}

void TestConversionTracks::cleanup()
{
    QVERIFY(TestSupport::childProcesses("ffmpeg").isEmpty());
}

// One source with two sound tracks, a subtitle, chapters and a cover, to each target with the
// delete box ticked: the tracks the container carries are there, the others named, and the source
// goes only where nothing was left out that the container could have held.
void TestConversionTracks::everyTrackToEachTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("tracks");
    QTest::addColumn<QVector<LeftOutTrack>>("dropped");
    QTest::addColumn<bool>("deleted");

    const QStringList twoSounds{"audio:aac", "audio:aac"};
    QTest::newRow("mp4") << "mp4" << QStringList{"video:h264",        "audio:aac", "audio:aac",
                                                 "subtitle:mov_text", "cover:png", "chapters:2"}
                         << QVector<LeftOutTrack>{} << true;
    // MOV keeps no cover.
    QTest::newRow("mov") << "mov"
                         << QStringList{"video:h264", "audio:aac", "audio:aac", "subtitle:mov_text",
                                        "chapters:2"}
                         << QVector<LeftOutTrack>{left("cover", 4, "png")} << true;
    QTest::newRow("mkv") << "mkv" << QStringList{"video:h264",      "audio:aac", "audio:aac",
                                                 "subtitle:subrip", "cover:png", "chapters:2"}
                         << QVector<LeftOutTrack>{} << true;
    // A transport stream carries subtitles as pictures, which a text cannot become: the source stays.
    QTest::newRow("ts") << "ts" << QStringList{"video:h264", "audio:aac", "audio:aac"}
                        << QVector<LeftOutTrack>{left("subtitle", 3, "subrip"), left("cover", 4, "png"),
                                                 left("chapters")}
                        << false;
    // FLV holds one sound track and nothing else.
    QTest::newRow("flv") << "flv" << QStringList{"video:h264", "audio:aac"}
                         << QVector<LeftOutTrack>{left("audio", 2, "aac"), left("subtitle", 3, "subrip"),
                                                  left("cover", 4, "png"), left("chapters")}
                         << true;
    QTest::newRow("wmv") << "wmv" << QStringList{"video:h264", "audio:wmav2", "audio:wmav2", "chapters:2"}
                         << QVector<LeftOutTrack>{left("subtitle", 3, "subrip"), left("cover", 4, "png")}
                         << true;
    QTest::newRow("mp3") << "mp3" << QStringList{"audio:mp3", "cover:png", "chapters:2"}
                         << QVector<LeftOutTrack>{left("video", 0, "h264"), left("audio", 2, "aac"),
                                                  left("subtitle", 3, "subrip")}
                         << true;
}

void TestConversionTracks::everyTrackToEachTarget()
{
    QFETCH(QString, target);
    QFETCH(QStringList, tracks);
    QFETCH(QVector<LeftOutTrack>, dropped);
    QFETCH(bool, deleted);
    const QString source = path("work/every-") + target + ".mkv";
    QVERIFY(QDir().mkpath(path("work")));
    QVERIFY(QFile::copy(path("src/every.mkv"), source));
    const QString folder = path("out/every");
    const ConversionRun::Outcome out = convert(source, target, folder, true);

    QCOMPARE(out.statuses, QStringList{EncoderTexts::statusDone()});
    const QString output = folder + QDir::separator() + "every-" + target + "." + target;
    QCOMPARE(tracksOf(output), tracks);
    QCOMPARE(out.rows.first().dropped, dropped);
    QCOMPARE(!QFile::exists(source), deleted);
    QVERIFY(qAbs(TestSupport::ffprobeDuration(output) - 0.5) < 0.2);
    // No cover file or other intermediate is left beside it.
    QCOMPARE(QDir(folder).entryList({"every-" + target + "*"}, QDir::Files),
             QStringList{QFileInfo(output).fileName()});
}

// A picture shown turned: kept by copy where the container records the turn, else re-encoded
// upright; either way a player shows the same picture as the source's.
void TestConversionTracks::turnedPictureStandsUpright_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("status");

    const QString reencoded = ConvertTexts::StatusDoneReencoded;
    QTest::newRow("mp4") << "mp4" << EncoderTexts::statusDone();
    QTest::newRow("mov") << "mov" << EncoderTexts::statusDone();
    QTest::newRow("mkv") << "mkv" << reencoded;
    QTest::newRow("ts") << "ts" << reencoded;
    QTest::newRow("flv") << "flv" << reencoded;
    QTest::newRow("wmv") << "wmv" << reencoded;
}

void TestConversionTracks::turnedPictureStandsUpright()
{
    QFETCH(QString, target);
    QFETCH(QString, status);
    const QString folder = path("out/turned");
    const ConversionRun::Outcome out = convert(path("src/turned.mp4"), target, folder);

    QCOMPARE(out.statuses, QStringList{status});
    const QString output = folder + QDir::separator() + "turned." + target;
    const QByteArray shown = TestSupport::shownPicture(output);
    const QByteArray expected = TestSupport::shownPicture(path("src/turned.mp4"));
    QVERIFY2(difference(shown, expected) < 40,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(QString::fromLatin1(shown.toHex()), QString::fromLatin1(expected.toHex()))));
    // The sound was copied, whatever became of the picture.
    QCOMPARE(TestSupport::ffprobeValue(output, "stream=codec_name", "a:0").section(',', 0, 0),
             target == "wmv" ? QStringLiteral("wmav2") : QStringLiteral("aac"));
}

// Sources whose copy the container refused before: a sound file with a cover into MP4 (copied
// now, its cover a cover), and VP9 into MOV (refused, re-encoded).
void TestConversionTracks::copiesTheContainerRefused_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("tracks");

    QTest::newRow("MP3 with a cover to MP4")
        << "song.mp3"
        << "mp4" << EncoderTexts::statusDone() << QStringList{"audio:mp3", "cover:png"};
    QTest::newRow("MP3 with a cover to MKV")
        << "song.mp3"
        << "mkv" << EncoderTexts::statusDone() << QStringList{"audio:mp3", "cover:png"};
    QTest::newRow("VP9 MKV to MOV") << "vp9.mkv"
                                    << "mov" << ConvertTexts::StatusDoneReencoded
                                    << QStringList{"video:h264", "audio:aac"};
}

void TestConversionTracks::copiesTheContainerRefused()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, status);
    QFETCH(QStringList, tracks);
    const QString folder = path("out/refused");
    const ConversionRun::Outcome out = convert(path("src/") + source, target, folder);

    QCOMPARE(out.statuses, QStringList{status});
    const QString output = folder + QDir::separator() + QFileInfo(source).completeBaseName() + "." + target;
    QCOMPARE(tracksOf(output), tracks);
    QVERIFY(qAbs(TestSupport::ffprobeDuration(output) - 0.5) < 0.2);
    QVERIFY(out.rows.first().dropped.isEmpty());
}

// A hundred hours in four pictures: the encoder's report ends with the last picture's time, the
// file with its length. Matroska holds it; a transport stream's clock wraps after 26.5 hours.
void TestConversionTracks::sparseTimestamps_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("success");
    QTest::newRow("mkv holds it") << "mkv" << true;
    QTest::newRow("ts wraps") << "ts" << false;
}

void TestConversionTracks::sparseTimestamps()
{
    QFETCH(QString, target);
    QFETCH(bool, success);
    const QString folder = path("out/sparse");
    const ConversionRun::Outcome out = convert(path("src/sparse.mkv"), target, folder);

    const QString output = folder + QDir::separator() + "sparse." + target;
    QCOMPARE(out.rows.first().success, success);
    if (success) {
        QCOMPARE(out.statuses, QStringList{EncoderTexts::statusDone()});
        QVERIFY(qAbs(TestSupport::ffprobeDuration(output) - 360000) < 1);
        return;
    }
    QCOMPARE(out.statuses, QStringList{ConvertTexts::StatusFailed});
    const QString reason = out.rows.first().reason;
    QVERIFY2(reason.startsWith(JobTexts::ReasonClockWrapped.section(QLatin1Char('%'), 0, 0)),
             qPrintable(reason));
    QVERIFY(reason.contains(QStringLiteral("360000.0")));
    QVERIFY(!QFile::exists(output));
}

QTEST_GUILESS_MAIN(TestConversionTracks)
#include "tst_conversion_tracks.moc"
