/*
 * Checks the planning of a merge as text and numbers, without starting an encoder. Console text is
 * read into stream descriptions, frame sizes and durations, and these feed the scaling and
 * transition commands, whose argument text is compared in full. Batch order, output names, concat
 * lists and the choice of transition are tested apart from them. The list file and the work folder
 * are tried on the real disk, inside temporary folders, because what counts there is the bytes
 * written and which files are left.
 */
#include "core/encoder/MediaFacts.h"
#include "core/encoder/RunReport.h"
#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/merge/FrameSize.h"
#include "core/jobs/merge/MergePlan.h"
#include "core/jobs/merge/Transitions.h"
#include "core/jobs/merge/WorkFolder.h"
#include "core/lists/ListRules.h"
#include "core/platform/Platform.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace MergePlan;

namespace
{

// Writes the items as "i_j" joined by commas, so {1, 1}, {1, 2} becomes "1_1,1_2". A wrong order
// then shows in the failure message at a glance.
QString itemsText(const QVector<Item> &items)
{
    QStringList out;
    for (const Item &item : items)
        out << QStringLiteral("%1_%2").arg(item.i).arg(item.j);
    return out.join(QLatin1Char(','));
}

// Stands for the optional arguments put at the front of a command; the tables pass an empty list
// where they are to be missing.
const QStringList Threads{"-threads", "2"};

} // namespace

// Planning of the merge: order and names, concat lists, the console readings, the transition
// table and every command as the argument text it is written as.
class TestMergePlan : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void outputName_data();
    void outputName();
    void listTexts();
    void listFileIsWrittenAsUtf8WithoutMark();
    void frameSize_data();
    void frameSize();
    void frameSizeAtEveryReadBoundary();
    void leadingNumber_data();
    void leadingNumber();
    void transitionTable();
    void transitionChoice_data();
    void transitionChoice();
    void offsetAndFit_data();
    void offsetAndFit();
    void commands_data();
    void commands();
    void workFolderRefuses_data();
    void workFolderRefuses();
    void workFolderEmptiesAndRemoves();
};

void TestMergePlan::order_data()
{
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("r2");
    QTest::addColumn<bool>("joinFirst");
    QTest::addColumn<bool>("joinSecond");
    QTest::addColumn<QString>("expected");

    // The first list is the outer loop: i stays at 1 while j runs through the second list, then i
    // moves on.
    QTest::newRow("3 x 2") << 3 << 2 << false << false << "1_1,1_2,2_1,2_2,3_1,3_2";
    // A joined list counts as one item with index 1, so three first videos and two second ones
    // give two outputs.
    QTest::newRow("first joined") << 3 << 2 << true << false << "1_1,1_2";
    QTest::newRow("second joined") << 3 << 2 << false << true << "1_1,2_1,3_1";
    QTest::newRow("both joined") << 3 << 2 << true << true << "1_1";
    QTest::newRow("one by one") << 1 << 1 << false << false << "1_1";
    QTest::newRow("first list empty") << 0 << 2 << false << false << "";
    // Joining an empty list yields no item at all, rather than one without a source.
    QTest::newRow("second list empty, joined") << 3 << 0 << false << true << "";
}

void TestMergePlan::order()
{
    QFETCH(int, r1);
    QFETCH(int, r2);
    QFETCH(bool, joinFirst);
    QFETCH(bool, joinSecond);
    QFETCH(QString, expected);

    const QVector<Item> items = MergePlan::order(r1, r2, joinFirst, joinSecond);
    QCOMPARE(itemsText(items), expected);
    // The batch counter runs to the merge total the tab shows.
    QCOMPARE(int(items.size()), ListRules::mergeCounters(r1, r2, joinFirst, joinSecond).total);
}

void TestMergePlan::outputName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    const QString sep = QDir::separator();
    QTest::newRow("title from a path")
        << "/save" << QDir::toNativeSeparators("/a/trip.mp4") << 1 << 1 << "mp4"
        << "/save" + sep + "1_1_trip.mp4";
    // Windows ends a folder at "\\" and the drive colon, this system at "/" alone.
    const bool windowsNames = Platform::pathSeparators().contains(QLatin1Char('\\'));
    QTest::newRow("title from a Windows path")
        << "/save"
        << "D:\\a\\trip.mp4" << 1 << 1 << "mp4"
        << "/save" + sep + (windowsNames ? "1_1_trip.mp4" : "1_1_D:\\a\\trip.mp4");
    // Where the colon ends a folder, the title starts behind "1:" and is just "2", which gives
    // "1_2_2.mp4". Elsewhere the whole name is kept, with its quote, comma and colon.
    QTest::newRow("colon and quote kept in the title")
        << "/save" << QDir::toNativeSeparators("/v/o'clip, 1:2.mp4") << 1 << 2 << "mp4"
        << "/save" + sep + (windowsNames ? "1_2_2.mp4" : "1_2_o'clip, 1:2.mp4");
    // A folder that already ends in a separator gets no second one. The extension comes from the
    // argument and replaces that of the source.
    QTest::newRow("folder with separator") << "/save" + sep << "/v/b.mkv" << 3 << 12 << "flv"
                                           << "/save" + sep + "3_12_b.flv";
    // Only the last extension is cut off: "a b.c.mov" leaves the title "a b.c".
    QTest::newRow("blanks and dots kept") << "/s"
                                          << "/v/a b.c.mov" << 2 << 1 << "wmv"
                                          << "/s" + sep + "2_1_a b.c.wmv";
}

void TestMergePlan::outputName()
{
    QFETCH(QString, folder);
    QFETCH(QString, source);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QCOMPARE(MergePlan::outputName(folder, {i, j}, ConversionPlan::baseName(source), extension), expected);
}

void TestMergePlan::listTexts()
{
    const QString w = QStringLiteral("/run/v_temp1/");
    // The flag of pieceName adds an "a" to the number, the form the scaled pieces have in the
    // commands table. This list ends its last line with CR LF, while the pair list below has none
    // after the second entry.
    QCOMPARE(fileListText({w + pieceName(1, false), w + pieceName(2, false), w + pieceName(3, true)}),
             QStringLiteral(
                 "file '/run/v_temp1/1.ts'\r\nfile '/run/v_temp1/2.ts'\r\nfile '/run/v_temp1/3a.ts'\r\n"));
    QCOMPARE(pairListText(w + "output.ts", "/run/v_temp1/2/1.ts"),
             QStringLiteral("file '/run/v_temp1/output.ts'\r\nfile '/run/v_temp1/2/1.ts'"));
    // A quote in a folder name cannot end the path early.
    QCOMPARE(listLine("/home/o'neil/v_temp1/1.ts"), QStringLiteral("file '/home/o'\\''neil/v_temp1/1.ts'"));
}

void TestMergePlan::listFileIsWrittenAsUtf8WithoutMark()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    const QString text = pairListText(QStringLiteral("/视频/1.ts"), QStringLiteral("/视频/2.ts"));
    QVERIFY(WorkFolder::writeList(path, text));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read as raw bytes, so a byte order mark in front of the first "file" would show,
    // and so would a line end that text mode had turned from \r\n into \r\r\n.
    QCOMPARE(file.readAll(), text.toUtf8());
}

void TestMergePlan::frameSize_data()
{
    QTest::addColumn<QString>("console");
    // Tells whether applyPixelFormatRule goes over the text before it is read. A size of 0x0 in
    // the next columns means that none was found.
    QTest::addColumn<bool>("pixelRule");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("plain wording") << "Video: h264 (High), yuv420p, 1280x720, 25 fps" << false << 1280 << 720;
    QTest::newRow("plain wording with aspect note")
        << "Video: h264, yuv420p, 1280x720 [SAR 1:1 DAR 16:9], 25 fps" << false << 1280 << 720;
    QTest::newRow("5.1 progressive")
        << "Video: h264 (Main), yuv420p(progressive), 320x240 [SAR 1:1 DAR 4:3], 29 kb/s" << false << 320
        << 240;
    // The note in parentheses has commas of its own, so the size is not simply what follows the
    // next comma after the pixel format.
    QTest::newRow("5.1 colour description")
        << "Video: h264, yuv420p(tv, bt709, progressive), 1920x1080 [SAR 1:1 DAR 16:9], 25 fps" << false
        << 1920 << 1080;
    // The same line is used twice: "yuvj420p" is not read as it stands, and gives 640x360 once the
    // rule has been applied.
    QTest::newRow("full range without the rule")
        << "Video: mjpeg, yuvj420p(pc, progressive), 640x360 [SAR 1:1 DAR 16:9], 25 fps" << false << 0 << 0;
    QTest::newRow("full range with the rule")
        << "Video: mjpeg, yuvj420p(pc, progressive), 640x360 [SAR 1:1 DAR 16:9], 25 fps" << true << 640
        << 360;
    QTest::newRow("bare 420p with the rule")
        << "Video: rawvideo, 420p, 640x480, 25 fps" << true << 640 << 480;
    QTest::newRow("4:4:4 is not read")
        << "Video: h264, yuv444p(progressive), 640x360 [SAR 1:1 DAR 16:9]" << false << 0 << 0;
    QTest::newRow("nothing") << "" << false << 0 << 0;
    // What the job reads: the description of a normalised piece, never the source's line.
    QTest::newRow("normalised output of a 4:4:4 source")
        << RunReport::read(TestSupport::mergePieceConsole(), {"/v/a.mp4", "/w/1.ts"})
               .outputStreams.first()
               .description
        << false << 1280 << 720;
}

void TestMergePlan::frameSize()
{
    QFETCH(QString, console);
    QFETCH(bool, pixelRule);
    QFETCH(int, width);
    QFETCH(int, height);
    const FrameSize size = FrameSize::read(pixelRule ? FrameSize::applyPixelFormatRule(console) : console);
    QCOMPARE(size.width, width);
    QCOMPARE(size.height, height);
}

// The size of a normalised piece, read from its run's console however the runner's reads cut it
// (a cut inside "yuv420p" or inside the digits once gave 0x0, 6x0, 64x4 …).
void TestMergePlan::frameSizeAtEveryReadBoundary()
{
    const QByteArray console = TestSupport::mergePieceConsole().toUtf8();
    // The cut runs from 1 to size - 1, so that there is at least one byte on both sides of it.
    for (int cut = 1; cut < console.size(); ++cut) {
        QByteArray reads = console;
        // The byte 0x01 marks the border between two reads. It goes into a fresh copy, so one run
        // has exactly one cut.
        reads.insert(cut, '\x01');
        const RunReport report = RunReport::read(TestSupport::consoleOf(reads), {"/v/a.mp4", "/w/1.ts"});
        // Must come before first(), which may not be called on an empty list. The message names
        // the cut, since a loop gives no row name to go by.
        QVERIFY2(!report.outputStreams.isEmpty(), qPrintable(QString::number(cut)));
        const FrameSize size = FrameSize::read(report.outputStreams.first().description);
        QVERIFY2(size == (FrameSize{1280, 720}),
                 qPrintable(QStringLiteral("cut at %1: %2x%3").arg(cut).arg(size.width).arg(size.height)));
    }
}

void TestMergePlan::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("size then note") << "720 [SAR 1:1" << 720;
    // Leading blanks are skipped, a sign is accepted and reading stops at the first character that
    // is no digit, so "  -12.7x" gives -12 with the fraction dropped, not rounded.
    QTest::newRow("blanks, sign, fraction") << "  -12.7x" << -12;
    QTest::newRow("fraction only") << ".9" << 0;
    QTest::newRow("word") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    // A number too large for int gives 0, neither the limit nor a wrapped value. The caller cannot
    // tell this from a real 0 or from text without a number.
    QTest::newRow("out of range") << "99999999999" << 0;
}

void TestMergePlan::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(FrameSize::leadingNumber(text), value);
}

void TestMergePlan::transitionTable()
{
    // Filters and labels are two lists joined by position. Equal sizes and fixed first and last
    // pairs catch an entry that was added to one list alone or put at an end of it.
    QCOMPARE(Transitions::filterNames().size(), Transitions::Count);
    QCOMPARE(Transitions::labels().size(), Transitions::Count);
    QCOMPARE(Transitions::filterNames().first(), QStringLiteral("fade"));
    QCOMPARE(Transitions::labels().first(), QStringLiteral("渐变渐入"));
    QCOMPARE(Transitions::filterNames().last(), QStringLiteral("radial"));
    QCOMPARE(Transitions::labels().last(), QStringLiteral("指针效果"));
    // A set drops duplicates, so an equal size proves that no filter is listed twice. The range is
    // built from two calls, which is valid because both refer to the same list; filterNames must
    // not return a fresh copy.
    QCOMPARE(QSet<QString>(Transitions::filterNames().begin(), Transitions::filterNames().end()).size(),
             Transitions::Count);

    // "随机特效" draws from the whole table, and not always the same entry.
    QSet<int> drawn;
    for (int k = 0; k < 400; ++k) {
        // Entries count from 1, as the box does, because 0 asks for a random one.
        const int entry = Transitions::entryFor(0, Transitions::randomEntry);
        QVERIFY(entry >= 1 && entry <= Transitions::Count);
        drawn.insert(entry);
    }
    // With 31 entries, 400 even draws that all give the same one are practically impossible, so
    // this does not fail by chance.
    QVERIFY(drawn.size() > 1);
}

void TestMergePlan::transitionChoice_data()
{
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("label");

    QTest::newRow("first entry") << 1 << "fade"
                                 << "渐变渐入";
    QTest::newRow("index 9") << 9 << "slideleft"
                             << "向左滑动";
    QTest::newRow("last entry") << 31 << "radial"
                                << "指针效果";
    // The draw stands in for the random choice: it returns entry 20.
    QTest::newRow("random") << 0 << "circleopen"
                            << "圆形渐出";
    // An index past the table, and -1, which a combo box reports without a selection, are treated
    // like the random choice rather than used to index the lists.
    QTest::newRow("index beyond the table") << 32 << "circleopen"
                                            << "圆形渐出";
    QTest::newRow("no selection") << -1 << "circleopen"
                                  << "圆形渐出";
}

void TestMergePlan::transitionChoice()
{
    QFETCH(int, boxIndex);
    QFETCH(QString, filter);
    QFETCH(QString, label);
    // The draw is passed in as a function, so the result can be foretold. Entry 20 is read at list
    // index 19 below.
    const int entry = Transitions::entryFor(boxIndex, [] { return 20; });
    QCOMPARE(Transitions::filterNames().at(entry - 1), filter);
    QCOMPARE(Transitions::labels().at(entry - 1), label);
}

void TestMergePlan::offsetAndFit_data()
{
    QTest::addColumn<QString>("firstDuration");
    QTest::addColumn<double>("secondSeconds");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<bool>("fits");

    // The transition lasts one second and starts one second before the first video ends: 12.64 - 1
    // = 11.64, written with two decimals.
    QTest::newRow("12.64 s") << "  Duration: 00:00:12.64, start: 1.4" << 5.0 << "11.64" << true;
    QTest::newRow("an hour") << "  Duration: 01:00:00.00," << 5.0 << "3599.00" << true;
    // 1.5 seconds on both sides is still accepted; 1.40 for the first video in the next row is
    // not, although its offset of 0.40 can be worked out.
    QTest::newRow("both at the limit") << "  Duration: 00:00:01.50," << 1.5 << "0.50" << true;
    QTest::newRow("first too short") << "  Duration: 00:00:01.40," << 5.0 << "0.40" << false;
    QTest::newRow("second under a second") << "  Duration: 00:00:05.00," << 0.8 << "4.00" << false;
    // Without a known duration the offset is held at 0.00 instead of going negative, and the fit
    // is refused, so ask transitionFits before using the offset.
    QTest::newRow("first unknown") << "  Duration: N/A," << 5.0 << "0.00" << false;
}

void TestMergePlan::offsetAndFit()
{
    QFETCH(QString, firstDuration);
    QFETCH(double, secondSeconds);
    QFETCH(QString, offset);
    QFETCH(bool, fits);
    // The seconds come from the console line through MediaFacts, so the row covers the way from
    // the printed duration to the text of the offset.
    const double first = MediaFacts::read(firstDuration).seconds;
    QCOMPARE(offsetText(first), offset);
    QCOMPARE(transitionFits(first, secondSeconds), fits);
}

void TestMergePlan::commands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const FrameSize hd{1280, 720};
    // Pieces are encoded as new videos are, so that the joins copy them.
    const QString joinPicture = " -c:v libx264 -crf 23 -profile:v high -level 5 -pix_fmt yuv420p";
    // The bitstream filter puts the H.264 data into the Annex B form that MPEG-TS carries. It
    // belongs to the normalising step; the scaling and transition commands do without it.
    const QString piecePicture = joinPicture + " -bsf:v h264_mp4toannexb";
    const QString pieceSound = " -c:a mp2 -b:a 384k -ar 44100 -ac 2";
    // This source of silence has no end of its own, so a command using it needs -t or -shortest to
    // finish.
    const QString silence = " -f lavfi -i anullsrc=channel_layout=stereo:sample_rate=44100";
    const QString finalSound = " -c:a aac -b:a 240k";

    // Picture and sound are made equally long: tpad repeats the last frame, apad adds silence, and
    // -t 5.00 cuts both at the same point. The scale rounds down to even sides, 853 to 852 for
    // example, because yuv420p needs them. The capital V in the map leaves out cover pictures.
    QTest::newRow("N1 with sound")
        << normalise(Threads, "/v/a b.mp4", {true, 5.0}, "/w/1.ts").text()
        << " -threads 2 -i \"/v/a b.mp4\" -map 0:V:0 -map 0:a:0"
           " -vf scale=trunc(iw/2)*2:trunc(ih/2)*2,tpad=stop_mode=clone:stop_duration=5.00" +
               piecePicture + " -af apad" + pieceSound + " -t 5.00 -f mpegts -y \"/w/1.ts\"";
    // Silence becomes the second input and is mapped as 1:a:0. It needs no apad since it does not
    // end by itself, and -t 4.50 stops it.
    QTest::newRow("N1 without sound")
        << normalise({}, "/v/b.mp4", {false, 4.5}, "/w/2/1.ts").text()
        << " -i \"/v/b.mp4\"" + silence +
               " -map 0:V:0 -map 1:a:0 -vf "
               "scale=trunc(iw/2)*2:trunc(ih/2)*2,tpad=stop_mode=clone:stop_duration=4.50" +
               piecePicture + pieceSound + " -t 4.50 -f mpegts -y \"/w/2/1.ts\"";
    // A length of -1 means unknown: padding and -t are left out, and -shortest ends the piece with
    // the picture, without which the silence would run on.
    QTest::newRow("N1 without sound, length unknown")
        << normalise({}, "/v/b.mp4", {false, -1}, "/w/1.ts").text()
        << " -i \"/v/b.mp4\"" + silence + " -map 0:V:0 -map 1:a:0 -vf scale=trunc(iw/2)*2:trunc(ih/2)*2" +
               piecePicture + pieceSound + " -shortest -f mpegts -y \"/w/1.ts\"";
    // The picture is shrunk or enlarged to fit inside the frame and then centred on it. A 960x720
    // picture keeps its size and gets (1280 - 960) / 2 = 160 pixels on either side. The sound is
    // copied, as the piece already has the common format.
    QTest::newRow("N2 to 1280x720")
        << scaleToReference(Threads, "/w/2/3.ts", hd, "/w/2/1280x720/3a.ts").text()
        << " -threads 2 -i \"/w/2/3.ts\" -vf "
           "scale=1280:720:force_original_aspect_ratio=decrease:force_divisible_by=2,"
           "pad=1280:720:(ow-iw)/2:(oh-ih)/2,setsar=1" +
               joinPicture + " -c:a copy -y \"/w/2/1280x720/3a.ts\"";
    // The list holds absolute paths, which the concat reader accepts only with -safe 0. This
    // command has no -y, unlike the others here, so its target must not exist when it runs.
    QTest::newRow("C1 straight to TS") << joinList(Threads, "/w/filelist.txt", "/w/output.ts").text()
                                       << " -threads 2 -f concat -safe 0 -i \"/w/filelist.txt\""
                                          " -c copy \"/w/output.ts\"";
    // "-vcodec copy" covers the picture alone; the sound is encoded anew with the default codec of
    // the target format.
    QTest::newRow("J straight to the target")
        << joinToTarget({}, "/w2/list.txt", "/s/1_1_a.part-x.mp4").text()
        << " -f concat -safe 0 -i \"/w2/list.txt\" -vcodec copy -y \"/s/1_1_a.part-x.mp4\"";
    QTest::newRow("F") << finish(Threads, "/w2/b.mkv", "/s/1_1_a.part-x.flv").text()
                       << " -threads 2 -i \"/w2/b.mkv\" -vcodec copy -y \"/s/1_1_a.part-x.flv\"";
    // xfade wants both pictures at one size and frame rate, so both get the same fps and the
    // second is scaled; the first is taken to have the reference size already. The offset 11.64
    // suits a first video of 12.64 seconds. acrossfade lasts the same second as xfade, which keeps
    // sound and picture together.
    QTest::newRow("transition")
        << transition(Threads, "/w/1.ts", "/w/2/1.ts", {"slideleft", "29.97", hd, "11.64"}, "/w2/qzrt.mkv")
               .text()
        << " -threads 2 -i \"/w/1.ts\" -i \"/w/2/1.ts\" -filter_complex "
           "[0:v]fps=29.97[a];[1:v]fps=29.97,scale=1280:720[b];"
           "[a][b]xfade=transition=slideleft:duration=1:offset=11.64,format=yuv420p[v];"
           "[0:a][1:a]acrossfade=d=1[au] -map [v] -map [au]" +
               joinPicture + finalSound + " -y \"/w2/qzrt.mkv\"";
    QTest::newRow("copy to MP4") << copyToMp4(Threads, "/w2/qzrt.mkv", "/w2/b.mp4").text()
                                 << " -threads 2 -i \"/w2/qzrt.mkv\" -c copy -y \"/w2/b.mp4\"";
    // With -ss in front of the input FFmpeg seeks to second 1 before it decodes, and a single
    // frame is written.
    QTest::newRow("cover picture") << coverPicture("/w2/b.mp4", "/w2/b.jpg").text()
                                   << " -ss 1 -i \"/w2/b.mp4\" -frames:v 1 -f image2 -y \"/w2/b.jpg\"";
    // The order of the maps matters: the picture comes first and so becomes output stream 0, the
    // one that -disposition:0 marks as the cover. The other way round the mark would go to a
    // stream of the video.
    QTest::newRow("attach the cover") << attachCover("/w2/b.mp4", "/w2/b.jpg", "/w2/b1.mp4").text()
                                      << " -i \"/w2/b.mp4\" -i \"/w2/b.jpg\" -map 1 -map 0 -c copy "
                                         "-disposition:0 attached_pic -y \"/w2/b1.mp4\"";
}

void TestMergePlan::commands()
{
    // The command was built while the table was filled. Comparing the whole text also fixes the
    // order of the arguments, on which FFmpeg depends, and the quotes that keep a path such as
    // "/v/a b.mp4" together.
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestMergePlan::workFolderRefuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    // A relative path depends on the current directory, so deleting by it could hit a folder of
    // the same name elsewhere.
    QTest::newRow("relative") << "v_temp1";
    QTest::newRow("root") << QDir::rootPath();
    QTest::newRow("missing") << QDir::tempPath() + "/korimbo-no-such-folder-8/";
}

void TestMergePlan::workFolderRefuses()
{
    QFETCH(QString, path);
    // All three must refuse: empty and remove have to check the path themselves and may not rely
    // on the caller having asked isSafe.
    QVERIFY(!WorkFolder::isSafe(path));
    QVERIFY(!WorkFolder::empty(path));
    QVERIFY(!WorkFolder::remove(path));
}

void TestMergePlan::workFolderEmptiesAndRemoves()
{
    QTemporaryDir run;
    const QString folder = run.path() + "/v_temp1/";
    QVERIFY(WorkFolder::ensure(folder));
    // mkpath also makes the folder "2" in between, which the files below need, as opening a file
    // does not create its folder.
    QVERIFY(QDir().mkpath(folder + "2/640x360"));
    for (const QString &name : {"1.ts", ".hidden", "2/1.ts", "2/640x360/1a.ts"}) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // A link to a folder of the user is never followed.
    QTemporaryDir user;
    QFile kept(user.filePath("keep.mp4"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    QVERIFY(QFile::link(user.path(), run.filePath("v_temp2")));
    // The path ends in a slash, at which POSIX systems go through the link to its target, so the
    // refusal has to recognise the link itself.
    QVERIFY(!WorkFolder::empty(run.path() + "/v_temp2/"));
    QVERIFY(!WorkFolder::remove(run.path() + "/v_temp2/"));
    QVERIFY(QFile::exists(user.filePath("keep.mp4")));

    // empty takes the files at the top level, hidden ones included, and leaves subfolders with
    // their contents; remove then takes the whole tree.
    QVERIFY(WorkFolder::empty(folder));
    // The Hidden flag is needed here: without it a ".hidden" left behind would not be listed and
    // the check would pass.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(QFile::exists(folder + "2/1.ts"));
    QVERIFY(WorkFolder::remove(folder));
    QVERIFY(!QFileInfo::exists(folder));
}

QTEST_GUILESS_MAIN(TestMergePlan)
#include "tst_merge_plan.moc"
