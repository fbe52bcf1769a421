/*
 * Checks the decisions made before and after a conversion, without running an encoder: source
 * names lead to a case, the case to a RowPlan with its commands, and known tracks change those
 * commands. ConversionBatchPlan then settles the output names over a whole batch, where each row's
 * name depends on the other rows and on the sources. The last tests cover the verdict on finished
 * runs and the rule for the start button. Commands are compared as complete text, so a changed
 * option order fails too.
 */
#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/RowVerdict.h"
#include "core/jobs/batch/StartButtonRule.h"
#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ConversionPlan;

// Qt Test keeps column values as QVariant, so these types must be declared at file scope before
// addColumn and QFETCH use them. Declaring RunResult is also what makes the QVector<RunResult>
// column possible.
Q_DECLARE_METATYPE(ConversionPlan::Case)
Q_DECLARE_METATYPE(RunResult)
Q_DECLARE_METATYPE(StartButtonRule::State)
Q_DECLARE_METATYPE(StartButtonRule::Action)

namespace
{
// A negative exit code stands for a program that never started: run(-1, QString()) has started
// false and no last status. The defaults describe a clean end, so a row names only what went
// wrong. A crash is not covered and has to be set on the result afterwards.
RunResult run(int exitCode, const QString &lastStatus = EncoderTexts::statusDone(), bool inputLoss = false)
{
    RunResult r;
    r.started = exitCode >= 0;
    r.exitCode = exitCode;
    r.lastStatus = lastStatus;
    r.sawInputLoss = inputLoss;
    return r;
}
} // namespace

namespace
{
// Lets the expected paths be written with "/" everywhere; where that is the native separator the
// text comes back unchanged.
QString n(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A source's streams written compactly, in file order: "video:h264 audio:aac cover:png
// subtitle:subrip video:h264@90" (a rotation after "@"); `chapters` of them.
MediaFacts factsOf(const QString &streams, int chapters = 0)
{
    MediaFacts facts;
    int index = 0;
    // An empty text gives no streams at all, which is how the rows with unread tracks are written.
    for (const QString &written : streams.split(' ', Qt::SkipEmptyParts)) {
        MediaFacts::Stream s;
        const QString kind = written.section(':', 0, 0);
        s.attachedPic = kind == "cover";
        // A cover is a video stream with a flag, not a kind of its own: "cover:png" becomes kind
        // "video", attachedPic true, codec "png".
        s.kind = s.attachedPic ? QStringLiteral("video") : kind;
        s.codec = written.section(':', 1).section('@', 0, 0);
        s.rotation = written.section('@', 1).toDouble();
        // Every written stream takes a number, also covers and data streams, so the index is the
        // position in the file. The "#3" of a left-out track and the "0:3" of a -map option both
        // refer to it.
        s.index = index++;
        facts.streams.append(s);
    }
    facts.chapters = chapters;
    return facts;
}

// What a plan keeps and how ("video:copy", "subtitle:mov_text", "audio:" for the container's own
// encoder), and what it leaves out ("subtitle#3", "chapters").
QString describe(const TrackPlan::Plan &plan)
{
    // The list is indexed by the number of the kind's enumerator, so its order must follow the
    // enumeration; at() asserts in a debug build if a kind lies beyond the list.
    static const QStringList kinds{"video", "audio", "subtitle", "cover", "attachment"};
    QStringList kept;
    for (const TrackPlan::Track &t : plan.kept)
        kept << kinds.at(int(t.kind)) + ':' + (t.copied ? QStringLiteral("copy") : t.convertTo);
    QStringList dropped;
    // A negative stream number marks something that is no stream, such as the chapters, and only
    // its name is written.
    for (const LeftOutTrack &t : plan.dropped)
        dropped << (t.stream < 0 ? t.kind : t.kind + '#' + QString::number(t.stream));
    // The bar is written even if nothing was left out, so an expected text such as "video:copy | "
    // must keep its trailing blank.
    return kept.join(' ') + " | " + dropped.join(' ');
}
} // namespace

// Qt Test runs the private slots in the order declared here and calls the slot with the "_data"
// ending first to fill the rows of its partner. The two names must therefore match, or a test
// would run without its rows and QFETCH would fail.
class TestConversionPlan : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void chooseCase_data();
    void chooseCase();
    void planRow_data();
    void planRow();
    void reencodingCommand_data();
    void reencodingCommand();
    void trackPlan_data();
    void trackPlan();
    void trackCommands_data();
    void trackCommands();
    void rewrite_data();
    void rewrite();
    void outputNeverOverwritesSource();
    void isStreamAddress_data();
    void isStreamAddress();
    void batchOutputs_data();
    void batchOutputs();
    void changedSaveChoiceIsPlannedAgain();
    void saveFolder_data();
    void saveFolder();
    void verdict_data();
    void verdict();
    void startButton_data();
    void startButton();
    void startButtonWhileTheOtherJobRuns_data();
    void startButtonWhileTheOtherJobRuns();
};

void TestConversionPlan::names_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");

    QTest::newRow("blank in name") << n("/v/a b.mov") << "a b"
                                   << ".mov";
    // Paths written for Windows: there "\\" and the drive colon end folders, here they belong to
    // the name.
    const bool windowsNames = Platform::pathSeparators().contains(QLatin1Char('\\'));
    QTest::newRow("backslash path") << "D:\\v\\clip.TS" << (windowsNames ? "clip" : "D:\\v\\clip") << ".TS";
    QTest::newRow("drive colon") << "C:name.mp4" << (windowsNames ? "name" : "C:name") << ".mp4";
    QTest::newRow("colon and quote in a name")
        << n("/v/o'clip, 1:2.mp4") << (windowsNames ? "2" : "o'clip, 1:2") << ".mp4";
    QTest::newRow("two dots") << n("/v/a.b.mkv") << "a.b"
                              << ".mkv";
    QTest::newRow("no extension") << n("/v/noext") << "noext"
                                  << "";
    QTest::newRow("ends with separator") << n("/v/") << ""
                                         << "";
    QTest::newRow("ends with a backslash") << "D:\\v\\" << (windowsNames ? "" : "D:\\v\\") << "";
    QTest::newRow("address with query") << "http://h.example/x/index.m3u8?sign=1"
                                        << "index"
                                        << ".m3u8";
    // For an address the extension does not come from its last part: "play" has none, and ".m3u8"
    // is expected whether it stands earlier in the path or, as in the last row, nowhere. The base
    // name is still that last part.
    QTest::newRow("address not ending in m3u8") << "http://h.example/live.m3u8/play"
                                                << "play"
                                                << ".m3u8";
    // A local file is a file, whatever its name holds; the case rule still lower-cases.
    QTest::newRow("local upper-case playlist") << n("/v/list.M3U8") << "list"
                                               << ".M3U8";
    // Only the last dot of a local name splits it, so ".m3u8" stays in the base name and the file
    // is treated as an mp4.
    QTest::newRow("local name containing .m3u8") << n("/v/x.m3u8.mp4") << "x.m3u8"
                                                 << ".mp4";
    QTest::newRow("address without .m3u8") << "https://h.example/live/play"
                                           << "play"
                                           << ".m3u8";
}

void TestConversionPlan::names()
{
    QFETCH(QString, source);
    QFETCH(QString, base);
    QFETCH(QString, extension);
    QCOMPARE(baseName(source), base);
    QCOMPARE(sourceExtension(source), extension);
}

void TestConversionPlan::chooseCase_data()
{
    QTest::addColumn<QString>("sourceExt");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Case>("expected");

    QTest::newRow("playlist to mp3") << ".m3u8"
                                     << "mp3" << Case::S1;
    QTest::newRow("upper playlist to mp3") << ".M3U8"
                                           << "mp3" << Case::S1;
    QTest::newRow("playlist to ts") << ".m3u8"
                                    << "ts" << Case::S2;
    QTest::newRow("playlist to mp4") << ".m3u8"
                                     << "mp4" << Case::S2;
    QTest::newRow("TS source to mkv") << ".TS"
                                      << "mkv" << Case::L1;
    QTest::newRow("mp4 to ts") << ".mp4"
                               << "ts" << Case::L1;
    // This row fixes the order of the checks. A ts source wins over an mp3 target, giving L1,
    // whereas mp4 to mp3 in the next rows gives L2.
    QTest::newRow("ts source to mp3") << ".ts"
                                      << "mp3" << Case::L1;
    QTest::newRow("WMV source to mov") << ".WMV"
                                       << "mov" << Case::L2;
    QTest::newRow("mp4 to mp3") << ".mp4"
                                << "mp3" << Case::L2;
    QTest::newRow("mp3 source to mp4") << ".mp3"
                                       << "mp4" << Case::L2;
    QTest::newRow("mp4 to mov") << ".mp4"
                                << "mov" << Case::L3;
    // As a target wmv is not special: it gives L3 here, although a WMV source gives L2 above. An
    // unknown source extension ends in the same case as mp4 to mov.
    QTest::newRow("no extension to wmv") << ""
                                         << "wmv" << Case::L3;
}

void TestConversionPlan::chooseCase()
{
    QFETCH(QString, sourceExt);
    QFETCH(QString, target);
    QFETCH(Case, expected);
    // The namespace has to be written out although there is a using directive, because inside the
    // class the slot of the same name hides the function. The same goes for planRow,
    // reencodingCommand and isStreamAddress below.
    QCOMPARE(ConversionPlan::chooseCase(sourceExt, target), expected);
}

void TestConversionPlan::planRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QStringList>("texts");

    const QStringList none;
    const QString src = n("/v/a b.mov");
    // With beside set, the output goes to the source's folder and not to /out, and "_new" is put
    // after the base name: "a b" becomes "a b_new.mp4". The expected text begins with a blank
    // because text() puts one before the first option.
    QTest::newRow("beside source gets _new")
        << src << "mp4" << true << none << n("/v/a b_new.mp4") << ""
        << QStringList{QStringLiteral(" -i \"%1\" -vcodec copy -y -bsf:a aac_adtstoasc \"%2\"")
                           .arg(src, n("/v/a b_new.mp4"))};
    QTest::newRow("folder mode has no _new")
        << src << "mp4" << false << none << n("/out/a b.mp4") << ""
        << QStringList{QStringLiteral(" -i \"%1\" -vcodec copy -y -bsf:a aac_adtstoasc \"%2\"")
                           .arg(src, n("/out/a b.mp4"))};
    // The encoder applies an option to the file named after it, so options such as -hwaccel must
    // come before -i to affect reading the source.
    QTest::newRow("global options lead")
        << n("/v/a.mp4") << "mov" << false << QStringList{"-threads", "2", "-hwaccel", "auto"}
        << n("/out/a.mov") << ""
        << QStringList{QStringLiteral(
                           " -threads 2 -hwaccel auto -i \"%1\" -vcodec copy -y -bsf:a aac_adtstoasc \"%2\"")
                           .arg(n("/v/a.mp4"), n("/out/a.mov"))};
    // The aac_adtstoasc filter rewrites AAC headers into the form the mp4 family stores. The mp4
    // and mov rows above expect it; these three containers must be written without it.
    for (const char *target : {"mkv", "flv", "wmv"})
        QTest::newRow(qPrintable(QStringLiteral("L3 to %1 has no aac filter").arg(target)))
            << n("/v/a.mp4") << target << false << none << n("/out/a.") + target << ""
            << QStringList{QStringLiteral(" -i \"%1\" -vcodec copy -y \"%2\"")
                               .arg(n("/v/a.mp4"), n("/out/a.") + target)};
    QTest::newRow("TS source L1") << n("/v/clip.TS") << "mkv" << false << none << n("/out/clip.mkv") << ""
                                  << QStringList{QStringLiteral(" -i \"%1\" -vcodec copy -y \"%2\"")
                                                     .arg(n("/v/clip.TS"), n("/out/clip.mkv"))};
    QTest::newRow("WMV to mov L2")
        << n("/v/talk.WMV") << "mov" << false << none << n("/out/talk.mov") << ""
        << QStringList{QStringLiteral(" -i \"%1\" -f mov \"%2\"").arg(n("/v/talk.WMV"), n("/out/talk.mov"))};
    // The format option is the muxer's name, not the extension.
    QTest::newRow("WMV to mkv L2 names matroska")
        << n("/v/talk.wmv") << "mkv" << false << none << n("/out/talk.mkv") << ""
        << QStringList{
               QStringLiteral(" -i \"%1\" -f matroska \"%2\"").arg(n("/v/talk.wmv"), n("/out/talk.mkv"))};
    QTest::newRow("MP3 to wmv L2 names asf")
        << n("/v/song.mp3") << "wmv" << false << none << n("/out/song.wmv") << ""
        << QStringList{QStringLiteral(" -i \"%1\" -f asf \"%2\"").arg(n("/v/song.mp3"), n("/out/song.wmv"))};
    QTest::newRow("mp4 to mp3 L2")
        << n("/v/a.mp4") << "mp3" << true << none << n("/v/a_new.mp3") << ""
        << QStringList{QStringLiteral(" -i \"%1\" -f mp3 \"%2\"").arg(n("/v/a.mp4"), n("/v/a_new.mp3"))};

    const QString address = QStringLiteral("http://h.example/x/index.m3u8");
    // The second command reads what the first one writes, so their order is fixed. The temporary
    // name is the output without its extension plus "tmp.mp4": "/out/index" gives
    // "/out/indextmp.mp4". It stays empty in the rows that need one command.
    QTest::newRow("playlist to mp3 S1 via temporary file")
        << address << "mp3" << false << none << n("/out/index.mp3") << n("/out/indextmp.mp4")
        << QStringList{QStringLiteral(" -i \"%1\" -acodec copy -absf aac_adtstoasc -y \"%2\"")
                           .arg(address, n("/out/indextmp.mp4")),
                       QStringLiteral(" -i \"%1\" -f mp3 -y \"%2\"")
                           .arg(n("/out/indextmp.mp4"), n("/out/index.mp3"))};
    // An address has no folder to write beside, so the save folder is used even though beside is
    // set. The name still gets its "_new".
    QTest::newRow("playlist beside source goes to the save folder")
        << address << "mp4" << true << none << n("/out/index_new.mp4") << ""
        << QStringList{QStringLiteral(" -i \"%1\" -acodec copy -absf aac_adtstoasc -y \"%2\"")
                           .arg(address, n("/out/index_new.mp4"))};
}

void TestConversionPlan::planRow()
{
    QFETCH(QString, row);
    QFETCH(QString, target);
    QFETCH(bool, beside);
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(QString, temp);
    QFETCH(QStringList, texts);

    // The fixed folder "/out" is what the expected outputs are built on; rows with a local source
    // and beside set must ignore it.
    const RowPlan p = ConversionPlan::planRow(row, target, {beside, n("/out")}, options);
    QCOMPARE(p.outputPath, output);
    QCOMPARE(p.tempPath, temp);
    QStringList actual;
    for (const EncoderCommand &c : p.commands)
        actual << c.text();
    QCOMPARE(actual, texts);
    // A trailing separator on the folder changes nothing.
    QCOMPARE(ConversionPlan::planRow(row, target, {beside, n("/out/")}, options).outputPath, p.outputPath);
}

// The command after a copy the container refused: the same command without "-vcodec copy".
void TestConversionPlan::reencodingCommand_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("text");

    const QString flv = n("/v/old clip.flv");
    QTest::newRow("L3 to mp4 keeps the aac filter")
        << flv << "mp4" << QStringList{"-threads", "2"}
        << QStringLiteral(" -threads 2 -i \"%1\" -y -bsf:a aac_adtstoasc \"%2\"")
               .arg(flv, n("/out/old clip.mp4"));
    QTest::newRow("L3 to flv") << n("/v/a.mp4") << "flv" << QStringList()
                               << QStringLiteral(" -i \"%1\" -y \"%2\"").arg(n("/v/a.mp4"), n("/out/a.flv"));
    QTest::newRow("L1 from a TS source")
        << n("/v/a.ts") << "mp4" << QStringList()
        << QStringLiteral(" -i \"%1\" -y \"%2\"").arg(n("/v/a.ts"), n("/out/a.mp4"));
    // An empty text means that the case has no video copy to give up, so there is no second
    // command to try. The test then expects copiesVideo to be false and the command to be empty.
    QTest::newRow("L2 copies no video") << n("/v/a.wmv") << "mp4" << QStringList() << QString();
    QTest::newRow("S2 copies no video") << "http://h.example/index.m3u8"
                                        << "mp4" << QStringList() << QString();
}

void TestConversionPlan::reencodingCommand()
{
    QFETCH(QString, row);
    QFETCH(QString, target);
    QFETCH(QStringList, options);
    QFETCH(QString, text);

    const RowPlan p = ConversionPlan::planRow(row, target, {false, n("/out")}, options);
    QCOMPARE(ConversionPlan::copiesVideo(p.kind), !text.isEmpty());
    // Called for the cases without a video copy as well: it must answer with an empty command
    // there, not with a repeat of the first one.
    const EncoderCommand c =
        ConversionPlan::reencodingCommand(p.kind, options, p.source, p.outputBase, target);
    QCOMPARE(c.isEmpty(), text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(c.text(), text);
}

// Which tracks each container keeps, converts and leaves out, and whether what it leaves out is
// something it could have held (then the source must stay).
void TestConversionPlan::trackPlan_data()
{
    QTest::addColumn<QString>("streams");
    QTest::addColumn<int>("chapters");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<bool>("couldHold");
    QTest::addColumn<bool>("upright");

    // Five streams with the indexes 0 to 4, so the second sound track is audio#2, the subtitle
    // subtitle#3 and the cover cover#4 in the expected texts below.
    const QString every = "video:h264 audio:aac audio:aac subtitle:subrip cover:png";
    QTest::newRow("everything into mp4")
        << every << 2 << "mp4"
        << "video:copy audio:copy audio:copy subtitle:mov_text cover:copy | " << false << false;
    QTest::newRow("everything into mkv")
        << every << 2 << "mkv"
        << "video:copy audio:copy audio:copy subtitle:copy cover:copy | " << false << false;
    // ts and flv both lose the subtitle, the cover and the chapters, but only ts reports a loss it
    // could have held. The flag therefore depends on the container as well as on the list of
    // left-out tracks, and flv reports false even with a second sound track gone.
    QTest::newRow("everything into ts")
        << every << 2 << "ts"
        << "video:copy audio:copy audio:copy | subtitle#3 cover#4 chapters" << true << false;
    QTest::newRow("everything into flv")
        << every << 2 << "flv"
        << "video:copy audio:copy | audio#2 subtitle#3 cover#4 chapters" << false << false;
    // Only the first sound track is kept, and it is encoded: nothing after "audio:" means the
    // container's own encoder. The two chapters are not listed as left out, unlike in ts and flv.
    QTest::newRow("everything into mp3")
        << every << 2 << "mp3"
        << "audio: cover:copy | video#0 audio#2 subtitle#3" << false << false;
    // Each track is decided on its own. The mp3 track can stay as it is in mp4, while wmav2 and
    // flac are encoded next to it.
    QTest::newRow("sound copied where taken, else encoded")
        << "video:h264 audio:mp3 audio:wmav2 audio:flac" << 0 << "mp4"
        << "video:copy audio:copy audio: audio: | " << false << false;
    QTest::newRow("anything into mkv") << "video:wmv2 audio:wmav2 audio:flac" << 0 << "mkv"
                                       << "video:copy audio:copy audio:copy | " << false << false;
    // These subtitles are bitmaps and cannot be turned into the text format mov_text. As mp4 does
    // hold subtitles in general, the loss counts as one it could have held.
    QTest::newRow("pictures of text into mp4 could have been held")
        << "video:h264 subtitle:hdmv_pgs_subtitle" << 0 << "mp4"
        << "video:copy | subtitle#1" << true << false;
    QTest::newRow("pictures of text into mkv")
        << "video:h264 subtitle:hdmv_pgs_subtitle subtitle:mov_text" << 0 << "mkv"
        << "video:copy subtitle:copy subtitle:srt | " << false << false;
    QTest::newRow("an odd cover becomes a png") << "audio:mp3 cover:bmp" << 0 << "mp4"
                                                << "audio:copy cover:png | " << false << false;
    // One cover is kept, the first one. The second is a loss although its format would do, since
    // the first row into mkv shows a png cover being copied.
    QTest::newRow("a second cover into mkv") << "audio:flac cover:mjpeg cover:png" << 0 << "mkv"
                                             << "audio:copy cover:copy | cover#2" << true << false;
    QTest::newRow("a font into mkv") << "video:h264 attachment:ttf" << 0 << "mkv"
                                     << "video:copy attachment:copy | " << false << false;
    // Attachments have no place in mp4, so leaving the font out does not set the flag, whereas mkv
    // above keeps it.
    QTest::newRow("a font into mp4") << "video:h264 attachment:ttf" << 0 << "mp4"
                                     << "video:copy | attachment#1" << false << false;
    // Even mkv, which copies every other sound track in these rows, has to leave this one out:
    // without a known codec it can be neither copied nor decoded.
    QTest::newRow("a codec the encoder cannot name") << "video:h264 audio:none" << 0 << "mkv"
                                                     << "video:copy | audio#1" << true << false;
    // The data stream appears on neither side of the bar, yet it still uses up index 1, so the
    // sound after it is stream 2.
    QTest::newRow("data streams are no tracks") << "video:h264 data:bin_data audio:aac" << 1 << "mov"
                                                << "video:copy audio:copy | " << false << false;
    QTest::newRow("turned, kept by copy") << "video:h264@90 audio:aac" << 0 << "mp4"
                                          << "video:copy audio:copy | " << false << false;
    // In mp4 a copy can carry the rotation along, so the row above stays a copy. For mkv the
    // picture is encoded instead, which shows as an empty "video:" and sets the upright flag.
    QTest::newRow("turned, re-encoded upright") << "video:h264@-90 audio:aac" << 0 << "mkv"
                                                << "video: audio:copy | " << false << true;
    // A full turn of 360 degrees equals no turn, so the picture can be copied. A test for "not
    // zero" alone would encode it for nothing.
    QTest::newRow("turned a whole round") << "video:h264@360" << 0 << "ts"
                                          << "video:copy | " << false << false;
}

void TestConversionPlan::trackPlan()
{
    QFETCH(QString, streams);
    QFETCH(int, chapters);
    QFETCH(QString, target);
    QFETCH(QString, plan);
    QFETCH(bool, couldHold);
    QFETCH(bool, upright);
    // The last argument says that the case copies video, as copiesVideo does for the real rows in
    // trackCommands. It is fixed here because these rows look at the container's choice alone.
    const TrackPlan::Plan p = TrackPlan::plan(factsOf(streams, chapters), target, true);
    QVERIFY(p.known);
    QCOMPARE(describe(p), plan);
    QCOMPARE(p.droppedWhatItCouldHold, couldHold);
    QCOMPARE(p.turnsUpright, upright);
    // Unread tracks: nothing known, the plain commands run.
    QVERIFY(!TrackPlan::plan(MediaFacts(), target, true).known);
}

// The commands of a row whose tracks are known: the case's command, with only what the tracks
// need added; the same shape where nothing needs changing.
void TestConversionPlan::trackCommands_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("streams");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("reencode");
    QTest::addColumn<QStringList>("texts");

    const QString src = n("/v/a b.mp4");
    const QString plain = "video:h264 audio:aac";
    // The middle part brings its own leading blank and stands between the input and the output, so
    // every option in it applies to the output. The arguments are given in the order of the
    // numbers, not of the parameters.
    const auto cmd = [](const QString &middle, const QString &source, const QString &output) {
        return QStringLiteral(" -i \"%1\"%2 \"%3\"").arg(source, middle, output);
    };
    // With one picture and one sound track, both kept, no -map is needed because the encoder picks
    // these two by itself. Knowing the tracks only adds "-acodec copy" to the plain command.
    QTest::newRow("sound copied into mp4")
        << src << plain << "mp4" << false
        << QStringList{cmd(" -vcodec copy -acodec copy -y -bsf:a aac_adtstoasc", src, n("/out/a b.mp4"))};
    QTest::newRow("sound copied into mkv")
        << src << plain << "mkv" << false
        << QStringList{cmd(" -vcodec copy -acodec copy -y", src, n("/out/a b.mkv"))};
    // Copying wmav2 into mp4 is not wanted, so "-acodec copy" is left away and the encoder chooses
    // the sound format. What remains is exactly the plain command.
    QTest::newRow("sound the container does not take: as planned")
        << src << "video:h264 audio:wmav2"
        << "mp4" << false
        << QStringList{cmd(" -vcodec copy -y -bsf:a aac_adtstoasc", src, n("/out/a b.mp4"))};
    QTest::newRow("every track mapped")
        << src << "video:h264 audio:aac audio:aac subtitle:subrip cover:png"
        << "mp4" << false
        << QStringList{cmd(" -map 0:0 -map 0:1 -map 0:2 -map 0:3 -map 0:4 -vcodec copy -acodec copy -scodec "
                           "mov_text -y -bsf:a aac_adtstoasc",
                           src, n("/out/a b.mp4"))};
    // The number in "-bsf:a:1" counts the sound tracks of the output from 0: mp3 is 0, aac is 1,
    // ac3 is 2. The filter accepts AAC only, so putting it on all sound would make the run fail.
    QTest::newRow("the AAC filter on AAC alone")
        << src << "video:h264 audio:mp3 audio:aac audio:ac3"
        << "mov" << false
        << QStringList{cmd(" -map 0:0 -map 0:1 -map 0:2 -map 0:3 -vcodec copy -acodec copy -y -bsf:a:1 "
                           "aac_adtstoasc",
                           src, n("/out/a b.mov"))};
    // A plain "-acodec copy" would copy the wmav2 track too, so the copy is tied to sound track 0.
    // The filter can go on all sound here, because the other track is encoded to AAC for mov.
    QTest::newRow("some sound copied")
        << src << "video:h264 audio:aac audio:wmav2"
        << "mov" << false
        << QStringList{cmd(" -map 0:0 -map 0:1 -map 0:2 -vcodec copy -c:a:0 copy -y -bsf:a aac_adtstoasc",
                           src, n("/out/a b.mov"))};
    // The second sound track is left out, so the two kept tracks are named with -map to settle
    // which of them goes in.
    QTest::newRow("one sound track into flv")
        << src << "video:h264 audio:aac audio:aac"
        << "flv" << false
        << QStringList{cmd(" -map 0:0 -map 0:1 -vcodec copy -acodec copy -y", src, n("/out/a b.flv"))};
    // "-vcodec copy" is missing on purpose: the encoder can turn the picture only while encoding
    // it. The sound is not affected and stays a copy.
    QTest::newRow("turned: re-encoded upright")
        << src << "video:h264@90 audio:aac"
        << "ts" << false << QStringList{cmd(" -acodec copy -y", src, n("/out/a b.ts"))};
    // The cover is the second video stream of the output, number 1 counting from 0. Copying just
    // that one leaves the picture to be encoded; "-vcodec copy" would copy both and bring back the
    // refused command.
    QTest::newRow("after a refusal: picture and sound re-encoded, the cover kept")
        << src << "video:vp9 audio:opus cover:mjpeg"
        << "mp4" << true
        << QStringList{cmd(" -map 0:0 -map 0:1 -map 0:2 -c:v:1 copy -y -bsf:a aac_adtstoasc", src,
                           n("/out/a b.mp4"))};
    const QString ts = n("/v/clip.ts");
    QTest::newRow("TS source into mp4")
        << ts << plain << "mp4" << false
        << QStringList{cmd(" -vcodec copy -acodec copy -y", ts, n("/out/clip.mp4"))};
    const QString song = n("/v/song.mp3");
    QTest::newRow("sound with a cover into mp4")
        << song << "audio:mp3 cover:png"
        << "mp4" << false
        << QStringList{cmd(" -map 0:0 -map 0:1 -vcodec copy -acodec copy -f mp4", song, n("/out/song.mp4"))};
    // Matroska takes a cover as an attached file, written out first.
    const QString cover = n("/out/song") + "cover.jpg";
    // The first command takes stream 0:1, the cover, out into a picture file, and the second
    // attaches that file, so it must exist by then. The file name joins the output base and
    // "cover.jpg" without a separator, "/out/songcover.jpg", while inside the mkv the attachment
    // is called "cover.jpg".
    QTest::newRow("sound with a cover into mkv")
        << song << "audio:mp3 cover:mjpeg"
        << "mkv" << false
        << QStringList{
               cmd(" -map 0:1 -c:v copy -frames:v 1 -f image2 -update 1 -y", song, cover),
               cmd(QStringLiteral(" -map 0:0 -acodec copy -attach \"%1\" -metadata:s:t:0 mimetype=image/jpeg "
                                  "-metadata:s:t:0 filename=cover.jpg -f matroska")
                       .arg(cover),
                   song, n("/out/song.mkv"))};
    // Mapping 0:1 alone keeps the picture out. The sound is AAC and has to be encoded, so no copy
    // option appears.
    QTest::newRow("a video to mp3") << src << plain << "mp3" << false
                                    << QStringList{cmd(" -map 0:1 -f mp3", src, n("/out/a b.mp3"))};
    QTest::newRow("tracks not read: the plain command")
        << src << ""
        << "mp4" << false
        << QStringList{cmd(" -vcodec copy -y -bsf:a aac_adtstoasc", src, n("/out/a b.mp4"))};
    // The retry differs from the row above by "-vcodec copy" alone, so a refused copy can be tried
    // again even if the tracks were never read.
    QTest::newRow("tracks not read, after a refusal")
        << src << ""
        << "mp4" << true << QStringList{cmd(" -y -bsf:a aac_adtstoasc", src, n("/out/a b.mp4"))};
}

void TestConversionPlan::trackCommands()
{
    QFETCH(QString, row);
    QFETCH(QString, streams);
    QFETCH(QString, target);
    QFETCH(bool, reencode);
    QFETCH(QStringList, texts);
    const RowPlan p = ConversionPlan::planRow(row, target, {false, n("/out")}, {});
    // The row plan comes first because its case decides whether video is copied, and the track
    // plan needs that answer. The commands are then built from both, and reencode has to be the
    // same in the two calls.
    const TrackPlan::Plan tracks =
        TrackPlan::plan(factsOf(streams), target, ConversionPlan::copiesVideo(p.kind), reencode);
    QStringList actual;
    for (const EncoderCommand &c :
         ConversionPlan::commands(p.kind, {}, p.source, p.outputBase, target, tracks, reencode))
        actual << c.text();
    QCOMPARE(actual, texts);
    // In these rows a second command exists only to write the cover out. A row that needs two
    // commands for another reason, such as a playlist to mp3, would not fit this check.
    QCOMPARE(ConversionPlan::coverPath(p.outputBase, tracks).isEmpty(), texts.size() == 1);
}

void TestConversionPlan::rewrite_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    const QString onDomain = QStringLiteral("https://a1.cdn-example.com/x/index.m3u8?sign=1");
    // Only the first label of the host changes, "a1" to "b7". The query goes with it, so "?sign=1"
    // is missing from the result.
    QTest::newRow("label replaced, query cut") << onDomain << "cdn-example.com"
                                               << "b7"
                                               << "https://b7.cdn-example.com/x/index.m3u8";
    // Without a domain the address must come back whole, query included; cutting the query belongs
    // to the rewrite and is not done on its own.
    QTest::newRow("no settings, no rewrite") << onDomain << ""
                                             << "" << onDomain;
    QTest::newRow("other domain") << onDomain << "other.com"
                                  << "b7" << onDomain;
    // The domain is looked for in the host, not in the whole text, or this address on another host
    // would be changed.
    QTest::newRow("domain only in path") << "https://a1.host.net/cdn-example.com/i.m3u8?s=2"
                                         << "cdn-example.com"
                                         << "b7"
                                         << "https://a1.host.net/cdn-example.com/i.m3u8?s=2";
    QTest::newRow("local file passes") << n("/v/a1.cdn-example.com/x.mp4") << "cdn-example.com"
                                       << "b7" << n("/v/a1.cdn-example.com/x.mp4");
}

void TestConversionPlan::rewrite()
{
    QFETCH(QString, row);
    QFETCH(QString, domain);
    QFETCH(QString, label);
    QFETCH(QString, expected);
    const StreamHost host{domain, label};
    QCOMPARE(rewriteStreamHost(row, host), expected);
    const RowPlan p = ConversionPlan::planRow(row, "mp4", {false, n("/out")}, {}, host);
    QCOMPARE(p.source, expected);
    // The rewritten address must also reach the command, as one argument equal to the whole text;
    // a plan that changed only its source would still open the old address.
    QVERIFY(p.commands.first().arguments().contains(expected));
}

void TestConversionPlan::outputNeverOverwritesSource()
{
    QTemporaryDir dir;
    const QString source = n(dir.filePath("a.mp4"));
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder has to exist, since the system may not resolve "sub/.." through a folder that is
    // missing.
    QDir().mkpath(dir.filePath("sub"));

    // The save folder is the source's own folder, reached once plainly and once through "..".
    for (const QString &folder : {n(dir.path()), n(dir.path() + "/sub/..")}) {
        // The planned name would be a.mp4 in the source's own folder, the source itself, so the
        // number 2 is added. Comparing path texts would miss this for "sub/..", which names the
        // same folder in other words.
        ConversionBatchPlan plan(ConversionBatch{{source}, "mp4", {}, {}, {}}, {false, folder, false});
        QCOMPARE(QFileInfo(plan.row(0, {false, folder, false}).outputPath).fileName(),
                 QStringLiteral("a_2.mp4"));
    }
    // The counterpart: a.mov does not meet the source, so the name stays without a number.
    ConversionBatchPlan other(ConversionBatch{{source}, "mov", {}, {}, {}}, {false, n(dir.path()), false});
    QCOMPARE(QFileInfo(other.row(0, {false, n(dir.path()), false}).outputPath).fileName(),
             QStringLiteral("a.mov"));
}

void TestConversionPlan::isStreamAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("address");

    QTest::newRow("http playlist") << "http://h.example/x/index.m3u8" << true;
    QTest::newRow("https, no .m3u8") << "https://h.example/live/play" << true;
    QTest::newRow("other scheme") << "rtmp+tls://h.example/live" << true;
    QTest::newRow("local playlist file") << n("/v/list.m3u8") << false;
    QTest::newRow("local name containing .m3u8") << n("/v/x.m3u8.mp4") << false;
    // The text must begin with the scheme. Here a folder comes first, so "http:" is only a folder
    // name.
    QTest::newRow("folder named like an address") << n("/v/http:/h/a.m3u8") << false;
    QTest::newRow("windows path") << "C:\\v\\index.m3u8" << false;
    // A single letter before the colon is a drive, not a scheme, even with two slashes after it.
    QTest::newRow("drive letter with slashes") << "C://v/index.m3u8" << false;
    QTest::newRow("scheme starting with a digit") << "1http://h/a.m3u8" << false;
    QTest::newRow("empty") << "" << false;
}

void TestConversionPlan::isStreamAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, address);
    QCOMPARE(ConversionPlan::isStreamAddress(text), address);
}

void TestConversionPlan::batchOutputs_data()
{
    QTest::addColumn<QStringList>("files"); // created before planning
    QTest::addColumn<QStringList>("rows");  // relative to the test folder unless an address
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QString>("folder");      // relative to the run folder "run"
    QTest::addColumn<QStringList>("outputs"); // relative to the test folder; "" for none

    // The number fills the folder part of the path only, so each address is different while all
    // share the base name "index" and compete for one output name.
    const QString address = QStringLiteral("http://127.0.0.1:9/p%1/index.m3u8");
    QTest::newRow("same base name from two folders")
        << QStringList{"a/clip.mp4", "b/clip.mp4"} << QStringList{"a/clip.mp4", "b/clip.mp4"} << "mov"
        << false << "../out" << QStringList{"out/clip.mov", "out/clip_2.mov"};
    // Equal rows are two jobs with one output each; the second must not write over the first.
    QTest::newRow("source listed twice")
        << QStringList{"v/a.mp4"} << QStringList{"v/a.mp4", "v/a.mp4"} << "mov" << true << "../out"
        << QStringList{"v/a_new.mov", "v/a_new_2.mov"};
    QTest::newRow("four playlists named index")
        << QStringList{} << QStringList{address.arg(1), address.arg(2), address.arg(3), address.arg(4)}
        << "mp4" << true << "../out"
        << QStringList{"out/index_new.mp4", "out/index_new_2.mp4", "out/index_new_3.mp4",
                       "out/index_new_4.mp4"};
    // The first row would become a.mp4, which is the second row's source, so it moves on to a_2.
    // The second may not write onto itself and finds a_2 taken, which leaves a_3. Sources of later
    // rows must therefore be known before the first name is given.
    QTest::newRow("a.mov and a.mp4 into their own folder")
        << QStringList{"v/a.mov", "v/a.mp4"} << QStringList{"v/a.mov", "v/a.mp4"} << "mp4" << false << "../v"
        << QStringList{"v/a_2.mp4", "v/a_3.mp4"};
    // The name a_new.mp4 is free of "_2" only until the scan adds that file as a source. The first
    // row then gets a_new_2.mp4, and the second builds on its own base name "a_new" to reach
    // a_new_new.mp4.
    QTest::newRow("earlier outputs taken in by a folder scan")
        << QStringList{"v/a.mp4", "v/a_new.mp4"} << QStringList{"v/a.mp4", "v/a_new.mp4"} << "mp4" << true
        << "../out" << QStringList{"v/a_new_2.mp4", "v/a_new_new.mp4"};
    // If this name were taken for an address, the output would not be compared with it as a file,
    // and x.m3u8.mp4 would be written onto itself.
    QTest::newRow("local name containing .m3u8 is protected")
        << QStringList{"v/x.m3u8.mp4"} << QStringList{"v/x.m3u8.mp4"} << "mp4" << false << "../v"
        << QStringList{"v/x.m3u8_2.mp4"};
    QTest::newRow("local playlist file is protected")
        << QStringList{"v/list.m3u8", "v/list.mp4"} << QStringList{"v/list.m3u8", "v/list.mp4"} << "mp4"
        << false << "../v" << QStringList{"v/list_2.mp4", "v/list_3.mp4"};
    // The system would read the row only up to the zero character, as the file v/a.mp4.
    const QString zero(QChar(0));
    QTest::newRow("zero character after a file's name")
        << QStringList{"v/a.mp4"} << QStringList{"v/a.mp4" + zero + "x.mp4"} << "mp4" << true << "../out"
        << QStringList{"v/a.mp4" + zero + "x_new.mp4"};
    QTest::newRow("relative save folder is taken from the run folder")
        << QStringList{"v/a.mp4"} << QStringList{"v/a.mp4"} << "mov" << false << "rel/out"
        << QStringList{"run/rel/out/a.mov"};
    QTest::newRow("relative source is taken from the run folder")
        << QStringList{"run/in/a.mp4"} << QStringList{"in/a.mp4"} << "mov" << false << "../out"
        << QStringList{"out/a.mov"};
    // Blanks alone count as no folder, and the output path stays empty instead of falling back to
    // the run folder.
    QTest::newRow("blank save folder: no output")
        << QStringList{"v/a.mp4"} << QStringList{"v/a.mp4"} << "mov" << false << "  " << QStringList{""};
    // A missing save folder stops only the rows that need it. The address gets no output, while
    // the file after it is still planned beside its source.
    QTest::newRow("address beside its source, blank save folder")
        << QStringList{"v/a.mp4"} << QStringList{address.arg(1), "v/a.mp4"} << "mp4" << true << ""
        << QStringList{"", "v/a_new.mp4"};
}

void TestConversionPlan::batchOutputs()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);
    QFETCH(QString, target);
    QFETCH(bool, beside);
    QFETCH(QString, folder);
    QFETCH(QStringList, outputs);

    QTemporaryDir dir;
    // The temporary folder may be reached through a symbolic link. The canonical path gives all
    // rows and outputs one common beginning, which the cut by length below relies on.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(QDir().mkpath(root + "/run"));
    for (const QString &file : files) {
        QVERIFY(QDir().mkpath(QFileInfo(root + "/" + file).path()));
        QFile f(root + "/" + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList batchRows;
    for (const QString &row : rows) {
        // Rows under "in/" are passed on as they are, so that the plan has to resolve them against
        // its run folder. All others are made absolute here, except addresses, which a path in
        // front would spoil.
        const bool relative = row.startsWith("in/");
        batchRows << (ConversionPlan::isStreamAddress(row) || relative ? row : n(root + "/" + row));
    }
    const ConversionSettings::Values values{beside, folder, false};
    ConversionBatchPlan plan(ConversionBatch{batchRows, target, {}, {}, n(root + "/run")}, values);

    QStringList actual;
    for (int i = 0; i < plan.count(); ++i) {
        const RowPlan p = plan.row(i, values);
        // Cleaning turns "run/../out" into "out" and native separators into "/". Then the root and
        // one separator are cut off, so that the rest can be compared with the short names in the
        // rows.
        actual << (p.outputPath.isEmpty() ? QString() : QDir::cleanPath(p.outputPath).mid(root.size() + 1));
        // Commands name the planned output (the job points them at a temporary name).
        if (!p.outputPath.isEmpty())
            QVERIFY(p.commands.last().arguments().contains(p.outputPath));
    }
    QCOMPARE(actual, outputs);
}

void TestConversionPlan::changedSaveChoiceIsPlannedAgain()
{
    QTemporaryDir dir;
    const QString a = n(dir.filePath("v/a.mp4"));
    QVERIFY(QDir().mkpath(dir.filePath("v")));
    QFile f(a);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString out = n(dir.filePath("out"));
    // Three rows with one source compete for the same name, so the folder's names run a.mov,
    // a_2.mov, a_3.mov. Each row is then asked with the save choice in force at its turn, which
    // may differ from the one given here.
    ConversionBatchPlan plan(ConversionBatch{{a, a, a}, "mov", {}, {}, n(dir.path())}, {false, out, false});

    QCOMPARE(plan.row(0, {false, out, false}).outputPath, n(dir.filePath("out/a.mov")));
    // The user switched to beside the source: planned there, still unique in the batch.
    QCOMPARE(plan.row(1, {true, out, false}).outputPath, n(dir.filePath("v/a_new.mov")));
    // ...and back to the folder, whose first name row 1 already holds.
    QCOMPARE(plan.row(2, {false, out, false}).outputPath, n(dir.filePath("out/a_3.mov")));

    // A save folder emptied during the batch means the one it started with.
    ConversionBatchPlan blank(ConversionBatch{{a}, "mov", {}, {}, n(dir.path())}, {false, out, false});
    QCOMPARE(blank.row(0, {false, QString(), false}).outputPath, n(dir.filePath("out/a.mov")));
}

void TestConversionPlan::saveFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("resolved");
    QTest::addColumn<bool>("needed");

    const QStringList files{n("/v/a.mp4")};
    const QStringList withAddress{n("/v/a.mp4"), "http://h/index.m3u8"};
    QTest::newRow("absolute") << n("/out") << false << files << n("/out") << true;
    // The result is cleaned, so two spellings of one folder end up as the same text.
    QTest::newRow("absolute with ..") << n("/out/x/..") << false << files << n("/out") << true;
    QTest::newRow("relative") << "rel/out" << false << files << n("/run/rel/out") << true;
    // The two answers are independent: the blank text resolves to nothing, yet a folder is needed.
    // Together they mean that the batch cannot place its outputs.
    QTest::newRow("blank") << "   " << false << files << "" << true;
    QTest::newRow("empty beside sources") << "" << true << files << "" << false;
    // One address among the rows is enough to need a folder, even if the files go beside their
    // sources.
    QTest::newRow("empty beside, with an address") << "" << true << withAddress << "" << true;
}

void TestConversionPlan::saveFolder()
{
    QFETCH(QString, text);
    QFETCH(bool, beside);
    QFETCH(QStringList, rows);
    QFETCH(QString, resolved);
    QFETCH(bool, needed);
    QCOMPARE(resolveSaveFolder(text, n("/run")), resolved);
    QCOMPARE(needsSaveFolder(beside, rows), needed);
}

void TestConversionPlan::verdict_data()
{
    QTest::addColumn<QVector<RunResult>>("runs");
    QTest::addColumn<int>("planned");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("status");

    const QString done = EncoderTexts::statusDone();
    const QString failed = QStringLiteral("转换失败");
    const QString noFile = EncoderTexts::statusNoFile();
    const QString ioError = EncoderTexts::statusIoError();
    // The exit code stays 0 and the last status says done, so the crash flag is the only thing
    // that can make this run fail.
    RunResult crashed = run(0);
    crashed.crashed = true;

    QTest::newRow("clean run") << QVector<RunResult>{run(0)} << 1 << true << true << done;
    QTest::newRow("both runs clean") << QVector<RunResult>{run(0), run(0)} << 2 << true << true << done;
    // An exit code of 0 is not enough: without a written output the row fails, and its "done"
    // status is replaced by the general failure text.
    QTest::newRow("no output written") << QVector<RunResult>{run(0)} << 1 << false << false << failed;
    // The encoder can skip a lost segment and still end with 0 and a file. Such an output is
    // incomplete, so it counts as a failure.
    QTest::newRow("lost segment, exit 0")
        << QVector<RunResult>{run(0, done, true)} << 1 << true << false << failed;
    QTest::newRow("source missing") << QVector<RunResult>{run(1, noFile)} << 1 << false << false << noFile;
    // A specific reason from the encoder is kept as the status, here and for a missing file. In
    // the last row the run claims "done" with exit code 1, and there the general text takes its
    // place.
    QTest::newRow("i/o error") << QVector<RunResult>{run(1, ioError)} << 1 << true << false << ioError;
    // The number of runs is checked against the plan: one clean run of two means the row stopped
    // halfway, even though a file was written.
    QTest::newRow("second run never ran") << QVector<RunResult>{run(0)} << 2 << true << false << failed;
    QTest::newRow("second run says no file")
        << QVector<RunResult>{run(0), run(1, noFile)} << 2 << true << false << noFile;
    QTest::newRow("encoder missing") << QVector<RunResult>{run(-1, QString())} << 1 << false << false
                                     << failed;
    QTest::newRow("killed") << QVector<RunResult>{crashed} << 1 << true << false << failed;
    QTest::newRow("nonzero exit with output")
        << QVector<RunResult>{run(1, done)} << 1 << true << false << failed;
}

void TestConversionPlan::verdict()
{
    QFETCH(QVector<RunResult>, runs);
    QFETCH(int, planned);
    QFETCH(bool, written);
    QFETCH(bool, success);
    QFETCH(QString, status);
    const RowVerdict::Verdict v = RowVerdict::judge(runs, planned, written);
    QCOMPARE(v.success, success);
    QCOMPARE(v.status, status);
}

void TestConversionPlan::startButton_data()
{
    using namespace StartButtonRule;
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("rows");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");

    // With no rows a click does nothing, but the button stays enabled; being enabled does not
    // depend on the list.
    QTest::newRow("idle, empty list") << State::Idle << 0 << Action::None << "开始转换" << true;
    QTest::newRow("idle with rows") << State::Idle << 3 << Action::Start << "开始转换" << true;
    QTest::newRow("running") << State::Running << 3 << Action::Stop << "停止转换" << true;
    // While the job is stopping, a second click is blocked twice: the button is disabled, and a
    // click that still arrives has no action.
    QTest::newRow("stopping") << State::Stopping << 3 << Action::None << "正在停止" << false;
}

void TestConversionPlan::startButton()
{
    using namespace StartButtonRule;
    QFETCH(State, state);
    QFETCH(int, rows);
    QFETCH(Action, action);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QCOMPARE(onClick(state, rows), action);
    // The local variable made by QFETCH hides the function of the same name, so the namespace has
    // to be written out.
    QCOMPARE(StartButtonRule::caption(state, ConvertTexts::Captions), caption);
    QCOMPARE(isEnabled(state), enabled);
}

void TestConversionPlan::startButtonWhileTheOtherJobRuns_data()
{
    using namespace StartButtonRule;
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("otherRunning");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("enabled");

    // An idle job is held back while the other one runs: no start and a disabled button, unlike
    // the empty list above, where the button stays enabled.
    QTest::newRow("idle, other job running") << State::Idle << true << Action::None << false;
    QTest::newRow("idle, other job over") << State::Idle << false << Action::Start << true;
    // Cannot happen while each job locks the other out, but a running job can always stop.
    QTest::newRow("running, other job running") << State::Running << true << Action::Stop << true;
    QTest::newRow("stopping, other job running") << State::Stopping << true << Action::None << false;
}

void TestConversionPlan::startButtonWhileTheOtherJobRuns()
{
    using namespace StartButtonRule;
    QFETCH(State, state);
    QFETCH(bool, otherRunning);
    QFETCH(Action, action);
    QFETCH(bool, enabled);
    // The row count is fixed at 3, so that an answer of no action comes from the other job or from
    // stopping, never from an empty list.
    QCOMPARE(onClick(state, 3, otherRunning), action);
    QCOMPARE(isEnabled(state, otherRunning), enabled);
}

QTEST_GUILESS_MAIN(TestConversionPlan)
#include "tst_conversion_plan.moc"
