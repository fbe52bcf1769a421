/*
 * Checks the encoder command that a set of clip options turns into. A data row gives stored
 * key=value pairs; most tests pass them through ClipOptionsRecord and ClipParameters into
 * ClipCommand::build, with invented media facts and resource paths, and then read the command,
 * failure, notes or output length of the returned plan. Two tests go straight to
 * ClipCommand::encoding and ClipGraph::tempoFilters. Nothing here runs the encoder, so a changed
 * filter shows up as a changed string, whether or not an encoder would accept it.
 */
#include "core/jobs/clip/ClipCommand.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/clip/ClipParameters.h"

#include <QTest>

namespace
{

// "key=value" texts of the clip section as a record, the way a load reads them.
ClipOptionsRecord recordOf(const QStringList &pairs)
{
    QList<IniFile::Entry> list;
    for (const QString &pair : pairs) {
        // The first "=" splits the pair, so later ones stay in the value, and "y6=" gives an empty
        // value. Without any "=", left(-1) and mid(0) both return the whole text, which then
        // serves as key and value alike.
        const int eq = pair.indexOf(QLatin1Char('='));
        list.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return ClipOptionsRecord::fromValues(list);
}

// A landscape source of ten seconds with sound, unless a test says otherwise.
MediaFacts facts(int width = 320, int height = 240, double seconds = 10, bool audio = true)
{
    // The expected strings are worked out from these defaults: a tail trim of 2 turns ten seconds
    // into "-t 8", a 90% border turns 320x240 into 288x216, and the rate 25 comes back as "fps=25"
    // after a speed change. Changing a default means recomputing those rows.
    MediaFacts f;
    f.seconds = seconds;
    f.width = width;
    f.height = height;
    f.frameRate = QStringLiteral("25");
    f.hasVideo = true;
    f.hasAudio = audio;
    return f;
}

// All resources are filled in, whichever options a row ticks, so the rows also show that an
// unticked option adds no input: the sharpen command has the video as its single "-i". The
// background has another shape than the default video, 640x360 against 320x240, which makes the
// fitting arithmetic visible.
ClipRowResources resources()
{
    ClipRowResources r;
    r.audio = QStringLiteral("/m/song.mp3");
    r.background = QStringLiteral("/b/bg.png");
    r.backgroundSize = QSize(640, 360);
    r.watermark = QStringLiteral("/w/logo.png");
    r.upperImage = QStringLiteral("/w/up.png");
    r.lowerImage = QStringLiteral("/w/low.png");
    r.fontFile = QStringLiteral("/f/wqy.ttc");
    r.textFile = QStringLiteral("/t/sub.txt");
    r.transition = QStringLiteral("circleopen");
    return r;
}

// The defaults describe the common case, so a row names just what it varies. The custom text comes
// last because few rows use it; it is parsed together with the record, not appended to the
// finished command.
ClipCommand::Plan build(const QStringList &pairs, const MediaFacts &f = facts(),
                        const QString &target = "mp4", const ClipRowResources &r = resources(),
                        const QString &custom = {})
{
    QString problem;
    const ClipParameters p = ClipParameters::from(recordOf(pairs), custom, &problem);
    // A parameter problem is logged and the build goes on. It does not fail the test by itself, so
    // look for this warning when a new row gives an unexpected command.
    if (!problem.isEmpty())
        qWarning() << problem;
    return ClipCommand::build(p, {"-threads", "2"}, target, "/v/a.mp4", f, r, "/o/new.mp4");
}

// The command text begins with a blank and puts quotes around the file paths, so these pieces
// carry their own leading blank and can be joined directly. Trims stand between "-threads 2" and
// "-i", which is why the rows that trim spell this part out instead of using Head.
const QString Head = QStringLiteral(" -threads 2 -i \"/v/a.mp4\"");
// The coding used for mp4 when neither the sound is removed nor compression is ticked. The output
// path closes the command, so anything a row adds has to come before this piece.
const QString Codecs = QStringLiteral(" -c:v libx264 -pix_fmt yuv420p -c:a aac -y \"/o/new.mp4\"");
// For rows that filter the picture alone: the video comes from the graph's output label, the sound
// straight from the source. A row that also filters sound maps [a] instead, and a row without a
// graph maps both source streams.
const QString Maps = QStringLiteral(" -map [v] -map 0:a:0");

} // namespace

// How the ticked clip options become one encoder command, as argument text.
class TestClipCommand : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, calls that first to fill
    // the table, and then runs the test once per row. Renaming one of the two without the other
    // breaks the pair.
    void eachOption_data();
    void eachOption();
    void combinations_data();
    void combinations();
    void rowFailures_data();
    void rowFailures();
    void frameDependentOptions_data();
    void frameDependentOptions();
    void encodingByTarget_data();
    void encodingByTarget();
    void tempoStaysInRange_data();
    void tempoStaysInRange();
    void expectedLength();
};

void TestClipCommand::eachOption_data()
{
    // The values streamed into a row must follow the order and types of these columns, and QFETCH
    // finds them by the column name, so the local variables in eachOption have to be called the
    // same.
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("text");

    const QString plainMaps = QStringLiteral(" -map 0:v:0 -map 0:a:0");
    // Trims are input options, so they stand before the "-i" they limit. A tail trim is expressed
    // as the length to keep: 10 - 2 gives "-t 8", and with both trims 10 - 1.5 - 2.25 gives "-t
    // 6.25". No filter is involved, so the source streams are mapped directly.
    QTest::newRow("trim head") << QStringList{"x4=y", "y4=3"} << QString()
                               << " -threads 2 -ss 3 -i \"/v/a.mp4\"" + plainMaps + Codecs;
    QTest::newRow("trim tail") << QStringList{"x5=y", "y5=2"} << QString()
                               << " -threads 2 -t 8 -i \"/v/a.mp4\"" + plainMaps + Codecs;
    QTest::newRow("trim both, fractions")
        << QStringList{"x4=y", "y4=1.5", "x5=y", "y5=2.25"} << QString()
        << " -threads 2 -ss 1.5 -t 6.25 -i \"/v/a.mp4\"" + plainMaps + Codecs;
    QTest::newRow("frame rate") << QStringList{"x20=y", "y12=30"} << QString()
                                << Head + " -filter_complex [0:v:0]fps=30[v]" + Maps + Codecs;
    QTest::newRow("sharpen") << QStringList{"x14=y"} << QString()
                             << Head + " -filter_complex [0:v:0]unsharp=5:5:1.0[v]" + Maps + Codecs;
    QTest::newRow("decolour") << QStringList{"x15=y"} << QString()
                              << Head + " -filter_complex [0:v:0]hue=s=0[v]" + Maps + Codecs;
    // Removing the sound drops the audio map and the audio codec together and adds "-an", so the
    // tail is written out here instead of taken from Codecs.
    QTest::newRow("remove sound") << QStringList{"x10=y"} << QString()
                                  << Head + " -map 0:v:0 -an -c:v libx264 -pix_fmt yuv420p -y \"/o/new.mp4\"";
    QTest::newRow("flips") << QStringList{"x6=y", "x7=y"} << QString()
                           << Head + " -filter_complex [0:v:0]hflip,vflip[v]" + Maps + Codecs;
    QTest::newRow("clockwise") << QStringList{"x8=y"} << QString()
                               << Head + " -filter_complex [0:v:0]transpose=clock[v]" + Maps + Codecs;
    QTest::newRow("counter-clockwise")
        << QStringList{"x9=y"} << QString()
        << Head + " -filter_complex [0:v:0]transpose=cclock[v]" + Maps + Codecs;
    // The factor stretches time, it is not a playback speed: 0.5 halves the timestamps and so the
    // length. The sound needs the inverse, 1 / 0.5 = 2, to stay in step. The fps filter then
    // restores the source rate of 25, since closer timestamps alone would raise it.
    QTest::newRow("speed 0.5: half the time")
        << QStringList{"x30=y", "z12=0.5"} << QString()
        << Head + " -filter_complex [0:v:0]setpts=0.5*PTS,fps=25[v];[0:a:0]atempo=2[a] -map [v] -map [a]" +
               Codecs;
    // A factor above 1 makes the clip longer, and the tempo 1 / 1.1 is written with six digits as
    // 0.909091.
    QTest::newRow("speed 1.1: slower")
        << QStringList{"x30=y", "z12=1.1"} << QString()
        << Head +
               " -filter_complex [0:v:0]setpts=1.1*PTS,fps=25[v];[0:a:0]atempo=0.909091[a] -map [v] -map "
               "[a]" +
               Codecs;
    QTest::newRow("sample rate") << QStringList{"x34=y", "y35=44.1"} << QString()
                                 << Head + plainMaps + " -ar 44100" + Codecs;
    // With speed 2 the text moves w*2/20 pixels a second, 32 on a frame 320 wide. The modulus w+tw
    // lets it leave the frame completely before it starts again at the right edge. The comma
    // inside mod() is escaped, because a bare comma would end the filter.
    QTest::newRow("subtitle, to the left")
        << QStringList{"x16=y", "y6=100% 中文"} << QString()
        << Head +
               " -filter_complex "
               "[0:v:0]drawtext=fontfile=\\'/f/wqy.ttc\\':textfile=\\'/t/sub.txt\\':expansion=none:"
               "fontsize=35:fontcolor=0xFFFF00:x=w-mod(t*w*2/20\\,w+tw):y=h-th-30[v]" +
               Maps + Codecs;
    // The stored colour keeps red in its lowest byte while the filter wants red first: 255 becomes
    // 0xFF0000, and the default 65535 in the row above becomes 0xFFFF00. One shadow value serves
    // both directions, and subtracting tw starts the text hidden beyond the left edge.
    QTest::newRow("subtitle, to the right, red, shadow, fast")
        << QStringList{"x16=y", "y6=a", "z2=40", "z3=向右", "z4=-2", "z5=8", "ys=255", "y11=12"} << QString()
        << Head +
               " -filter_complex "
               "[0:v:0]drawtext=fontfile=\\'/f/wqy.ttc\\':textfile=\\'/t/sub.txt\\':expansion=none:"
               "fontsize=40:fontcolor=0xFF0000:shadowcolor=black:shadowx=-2:shadowy=-2:"
               "x=mod(t*w*8/20\\,w+tw)-tw:y=h-th-12[v]" +
               Maps + Codecs;
    // The song is looped without end, so something else must stop it: duration=first ends the mix
    // with the original sound. The song is lowered to 0.3, and normalize=0 keeps the mixer from
    // scaling the two inputs itself.
    QTest::newRow("merge audio under the original")
        << QStringList{"x17=y"} << QString()
        << Head +
               " -stream_loop -1 -i \"/m/song.mp3\" -filter_complex [0:a:0]asetpts=PTS-STARTPTS[a1];"
               "[1:a:0]asetpts=PTS-STARTPTS,volume=0.3[a2];[a1][a2]amix=inputs=2:duration=first:normalize=0["
               "a]"
               " -map 0:v:0 -map [a] -shortest" +
               Codecs;
    // With the original sound gone there is no first input to end the mix, so the looped song is
    // cut to the clip's length of 10 seconds. It also keeps its full volume, having nothing to
    // stay under.
    QTest::newRow("merge audio replacing the removed sound")
        << QStringList{"x17=y", "x10=y"} << QString()
        << Head +
               " -stream_loop -1 -i \"/m/song.mp3\" -filter_complex [1:a:0]asetpts=PTS-STARTPTS,atrim=duration=10[a]"
               " -map 0:v:0 -map [a] -shortest" +
               Codecs;
    QTest::newRow("remove watermark")
        << QStringList{"x21=y"} << QString()
        << Head + " -filter_complex [0:v:0]delogo=x=10:y=10:w=100:h=50[v]" + Maps + Codecs;
    QTest::newRow("image watermark")
        << QStringList{"x18=y", "y9=12", "y10=34"} << QString()
        << Head + " -i \"/w/logo.png\" -filter_complex [0:v:0][1:v:0]overlay=12:34[v]" + Maps + Codecs;
    QTest::newRow("upper and lower images") << QStringList{"x24=y"} << QString()
                                            << Head +
                                                   " -i \"/w/up.png\" -i \"/w/low.png\" -filter_complex "
                                                   "[1:v:0]scale=320:-2[v1];[0:v:0][v1]overlay=0:0[v2];"
                                                   "[2:v:0]scale=320:-2[v3];[v2][v3]overlay=0:H-h[v]" +
                                                   Maps + Codecs;
    // The blurred copy fills the frame and the shrunk one is centred on it: 90% of 320x240 is
    // 288x216, and half the remainder gives the offset, (320 - 288) / 2 = 16 and (240 - 216) / 2 =
    // 12.
    QTest::newRow("blur border") << QStringList{"x23=y", "z8=90%"} << QString()
                                 << Head +
                                        " -filter_complex [0:v:0]split[v1][v2];[v1]gblur=sigma=8[v3];"
                                        "[v2]scale=288:216[v4];[v3][v4]overlay=16:12[v]" +
                                        Maps + Codecs;
    QTest::newRow("resize") << QStringList{"x22=y", "y17=1280", "y18=720"} << QString()
                            << Head + " -filter_complex [0:v:0]scale=1280:720[v]" + Maps + Codecs;
    QTest::newRow("crop") << QStringList{"x28=y", "y30=100", "y31=80", "y32=10", "y33=20"} << QString()
                          << Head + " -filter_complex [0:v:0]crop=100:80:10:20[v]" + Maps + Codecs;
    // The video is first fitted into the 640x360 background, which gives 480x360, then shrunk to
    // 95%, 456x342, and centred at (640 - 456) / 2 = 92 and (360 - 342) / 2 = 9. The still image
    // loops endlessly, so shortest=1 is what ends the overlay.
    QTest::newRow("background image, its size, centred")
        << QStringList{"x27=y", "z6=95%"} << QString()
        << Head +
               " -loop 1 -framerate 25 -i \"/b/bg.png\" -filter_complex [1:v:0]scale=640:360[v1];"
               "[0:v:0]scale=456:342[v2];[v1][v2]overlay=92:9:shortest=1[v]" +
               Maps + Codecs;
    // Here the background takes the video's size, so 95% is measured on 320x240 and gives 304x228.
    // The offsets 5 and 6 apply because the position is the custom one; otherwise the video would
    // be centred.
    QTest::newRow("background image, the video's size, placed")
        << QStringList{"x27=y", "z10=原视频", "z6=95%", "z9=自定义", "y28=5", "y29=6"} << QString()
        << Head +
               " -loop 1 -framerate 25 -i \"/b/bg.png\" -filter_complex [1:v:0]scale=320:240[v1];"
               "[0:v:0]scale=304:228[v2];[v1][v2]overlay=5:6:shortest=1[v]" +
               Maps + Codecs;
    // The sides are swapped to 240x320. The blurred copy is enlarged until it covers that frame
    // and cropped to it; the sharp one keeps its shape at 240x180 and sits (320 - 180) / 2 = 70
    // from the top.
    QTest::newRow("landscape to portrait")
        << QStringList{"x26=y"} << QString()
        << Head +
               " -filter_complex [0:v:0]split[v1][v2];[v1]scale=240:320:force_original_aspect_ratio=increase,"
               "crop=240:320,gblur=sigma=8[v3];[v2]scale=240:180[v4];[v3][v4]overlay=0:70[v]" +
               Maps + Codecs;
    QTest::newRow("portrait to landscape leaves a landscape video alone")
        << QStringList{"x25=y"} << QString() << Head + " -map 0:v:0 -map 0:a:0" + Codecs;
    QTest::newRow("fade in") << QStringList{"x12=y"} << QString()
                             << Head + " -filter_complex [0:v:0]fade=t=in:st=0:d=1[v]" + Maps + Codecs;
    // The transition runs from one second of black into the clip. Both inputs get the same rate,
    // pixel format and time base first, because xfade refuses inputs whose frame rates or time
    // bases differ.
    QTest::newRow("random transition")
        << QStringList{"x36=y"} << QString()
        << Head +
               " -filter_complex [0:v:0]fps=25,format=yuv420p,settb=AVTB[v1];"
               "color=c=black:s=320x240:r=25:d=1,format=yuv420p,settb=AVTB[v2];"
               "[v2][v1]xfade=transition=circleopen:duration=1:offset=0[v]" +
               Maps + Codecs;
    QTest::newRow("colour shift") << QStringList{"x13=y"} << QString()
                                  << Head + " -filter_complex [0:v:0]hue=h=40*sin(2*PI*t/6)[v]" + Maps +
                                         Codecs;
    QTest::newRow("glow") << QStringList{"x19=y"} << QString()
                          << Head +
                                 " -filter_complex [0:v:0]split[v1][v2];[v2]gblur=sigma=8[v3];"
                                 "[v1][v3]blend=c0_mode=screen:c0_opacity=0.4[v]" +
                                 Maps + Codecs;
    // Brightness swings between -1 and 0 with a period of 1.5 seconds. At t=0 the blurred copy is
    // black, and screening with black adds nothing; at t=0.75 it is at full strength. eval=frame
    // is needed to compute the expression anew for each frame.
    QTest::newRow("flashing glow")
        << QStringList{"x11=y"} << QString()
        << Head +
               " -filter_complex "
               "[0:v:0]split[v1][v2];[v2]gblur=sigma=8,eq=eval=frame:brightness=sin(PI*t/1.5)^6-1[v3];"
               "[v1][v3]blend=c0_mode=screen:c0_opacity=0.7[v]" +
               Maps + Codecs;
    // Strength 10 gives crf 32, and strength 1 gives 23 in encodingByTarget, so a higher strength
    // means a smaller and coarser result.
    QTest::newRow("compress, mode one by strength")
        << QStringList{"x29=y", "z11=模式一", "h1=10"} << QString()
        << Head + plainMaps + " -c:v libx264 -crf 32 -pix_fmt yuv420p -c:a aac -y \"/o/new.mp4\"";
    QTest::newRow("compress, mode two")
        << QStringList{"x29=y", "z11=模式二"} << QString()
        << Head + plainMaps +
               " -c:v libx264 -preset slow -crf 18 -pix_fmt yuv420p -c:a aac -y \"/o/new.mp4\"";
    QTest::newRow("custom before the options")
        << QStringList{"x33=y", "dd33=a", "x14=y"} << QStringLiteral("-b:a 96k")
        << Head + " -b:a 96k -filter_complex [0:v:0]unsharp=5:5:1.0[v]" + Maps + Codecs;
    // The quotes in the custom text group words and do not reach the argument, so the command
    // shows title=a b. Standing before the coding options, the text comes ahead of what the
    // compression sets.
    QTest::newRow("custom after the options, before the compression")
        << QStringList{"x33=y", "dd33=b", "x29=y", "z11=模式二"} << QStringLiteral("-metadata title=\"a b\"")
        << Head + plainMaps +
               " -metadata title=a b -c:v libx264 -preset slow -crf 18 -pix_fmt yuv420p -c:a aac -y "
               "\"/o/new.mp4\"";
}

void TestClipCommand::eachOption()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, custom);
    QFETCH(QString, text);
    const ClipCommand::Plan plan = build(pairs, facts(), "mp4", resources(), custom);
    // Checked before the text, so a row that was refused reports its reason instead of a long
    // difference against an empty command.
    QVERIFY2(plan.failure.isEmpty(), qPrintable(plan.failure));
    QCOMPARE(plan.command.text(), text);
}

void TestClipCommand::combinations_data()
{
    // These rows are about how steps share one graph: simple filters are chained with commas, and
    // a label appears where a second input or a split needs one. The numbers in the labels run on
    // through picture and sound, as in v5 followed by a6.
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("text");

    // The order of the graph is fixed, whatever order the boxes were ticked in.
    QTest::newRow("crop, flip, resize, speed, rate, watermark, subtitle, fade")
        << QStringList{"x12=y", "x16=y",   "y6=x",   "x18=y",   "x20=y",   "y12=30",
                       "x30=y", "z12=2.0", "x22=y",  "y17=640", "y18=480", "x6=y",
                       "x28=y", "y30=100", "y31=80", "y32=10",  "y33=20"}
        << Head +
               " -i \"/w/logo.png\" -filter_complex "
               "[0:v:0]crop=100:80:10:20,hflip,scale=640:480,setpts=2.0*PTS,fps=30[v1];[v1][1:v:0]overlay=10:"
               "10[v2];"
               "[v2]drawtext=fontfile=\\'/f/wqy.ttc\\':textfile=\\'/t/sub.txt\\':expansion=none:fontsize=35:"
               "fontcolor=0xFFFF00:x=w-mod(t*w*2/"
               "20\\,w+tw):y=h-th-30,fade=t=in:st=0:d=1[v];[0:a:0]atempo=0.5[a]"
               " -map [v] -map [a]" +
               Codecs;
    QTest::newRow("trim, resize, watermark")
        << QStringList{"x4=y", "y4=1", "x5=y", "y5=1", "x22=y", "y17=640", "y18=360", "x18=y"}
        << " -threads 2 -ss 1 -t 8 -i \"/v/a.mp4\" -i \"/w/logo.png\" -filter_complex "
           "[0:v:0]scale=640:360[v1];[v1][1:v:0]overlay=10:10[v]" +
               Maps + Codecs;
    // The clockwise turn makes the frame 240x320 before the border is computed, hence 120x160 at
    // 60,80. The tempo change applies to the original sound alone, before the mix, so the added
    // song keeps its own speed.
    QTest::newRow("delogo, rotate, blur border, decolour, merge audio, speed, rate")
        << QStringList{"x21=y", "x8=y",  "x23=y",   "z8=50%", "x15=y",
                       "x17=y", "x30=y", "z12=0.5", "x34=y",  "y35=48"}
        << Head +
               " -stream_loop -1 -i \"/m/song.mp3\" -filter_complex "
               "[0:v:0]delogo=x=10:y=10:w=100:h=50,transpose=clock,split[v1][v2];[v1]gblur=sigma=8[v3];"
               "[v2]scale=120:160[v4];[v3][v4]overlay=60:80[v5];[v5]setpts=0.5*PTS,fps=25,hue=s=0[v];"
               "[0:a:0]atempo=2,asetpts=PTS-STARTPTS[a6];[1:a:0]asetpts=PTS-STARTPTS,volume=0.3[a7];"
               "[a6][a7]amix=inputs=2:duration=first:normalize=0[a] -map [v] -map [a] -ar 48000 -shortest" +
               Codecs;
    // yuv420p stores colour for blocks of two by two pixels, and libx264 rejects odd sizes with
    // it. The frame is scaled to the size asked for and then loses one column and one row.
    QTest::newRow("an odd size is cut to even")
        << QStringList{"x22=y", "y17=641", "y18=361"}
        << Head + " -filter_complex [0:v:0]scale=641:361,crop=640:360:0:0[v]" + Maps + Codecs;
}

void TestClipCommand::combinations()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, text);
    QCOMPARE(build(pairs).command.text(), text);
}

void TestClipCommand::rowFailures_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("failure");

    // The trims add up to exactly the length, 6 + 4 = 10, so nothing would be left. This is the
    // boundary: zero seconds counts as too short, while the 0.1 seconds left by the trim of 3.9
    // further down are enough.
    QTest::newRow("shorter than both trims")
        << QStringList{"x4=y", "y4=6", "x5=y", "y5=4"} << 10.0 << true << ClipJobTexts::StatusTooShort;
    QTest::newRow("head trim takes it all")
        << QStringList{"x4=y", "y4=10"} << 10.0 << true << ClipJobTexts::StatusTooShort;
    // A negative length means unknown. The tail trim needs the real length to compute what to
    // keep, so the row is refused.
    QTest::newRow("tail trim of an unknown length")
        << QStringList{"x5=y"} << -1.0 << true << ClipJobTexts::StatusNoLength;
    QTest::newRow("just long enough")
        << QStringList{"x4=y", "y4=6", "x5=y", "y5=3.9"} << 10.0 << true << QString();
    QTest::newRow("not a video") << QStringList{"x14=y"} << 10.0 << false << ClipJobTexts::StatusNotVideo;
}

void TestClipCommand::rowFailures()
{
    QFETCH(QStringList, pairs);
    QFETCH(double, seconds);
    QFETCH(bool, video);
    QFETCH(QString, failure);
    MediaFacts f = facts(320, 240, seconds);
    f.hasVideo = video;
    const ClipCommand::Plan plan = build(pairs, f);
    QCOMPARE(plan.failure, failure);
    // A refused row must not carry a command, and an accepted one must have one; this compares
    // both directions at once.
    QCOMPARE(plan.command.isEmpty(), !failure.isEmpty());
}

void TestClipCommand::frameDependentOptions_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QStringList>("notes");

    // The delogo box stays one pixel inside the frame, or is left out when nothing of it is.
    QTest::newRow("delogo over the whole frame")
        << QStringList{"x21=y", "y13=0", "y14=0", "y15=400", "y16=300"} << QSize(320, 240)
        << "[0:v:0]delogo=x=1:y=1:w=318:h=238[v]" << QStringList();
    // The box is cut to the last column and row inside the margin: 319 - 300 = 19 wide and 239 -
    // 200 = 39 high. The position itself stays as entered.
    QTest::newRow("delogo at the right edge")
        << QStringList{"x21=y", "y13=300", "y14=200", "y15=50", "y16=50"} << QSize(320, 240)
        << "[0:v:0]delogo=x=300:y=200:w=19:h=39[v]" << QStringList();
    // An option that cannot apply is dropped with a note and does not fail the row, so the other
    // options of the row can still be carried out.
    QTest::newRow("delogo outside the frame") << QStringList{"x21=y", "y13=330", "y14=10"} << QSize(320, 240)
                                              << QString() << QStringList{ClipJobTexts::NoteDelogoSkipped};
    // No size is given, so the default crop of 640x360 applies, which does not fit into 320x240.
    // The next row sets the limit: a crop of exactly the frame is still done.
    QTest::newRow("crop larger than the frame")
        << QStringList{"x28=y"} << QSize(320, 240) << QString() << QStringList{ClipJobTexts::NoteCropSkipped};
    QTest::newRow("crop exactly the frame") << QStringList{"x28=y", "y30=320", "y31=240"} << QSize(320, 240)
                                            << "[0:v:0]crop=320:240:0:0[v]" << QStringList();
    // The counterpart of the landscape case: 240x320 becomes 320x240, the sharp copy is 240 high
    // and 240 * 240 / 320 = 180 wide, and stands (320 - 180) / 2 = 70 from the left.
    QTest::newRow("portrait to landscape")
        << QStringList{"x25=y"} << QSize(240, 320)
        << "[0:v:0]split[v1][v2];[v1]scale=320:240:force_original_aspect_ratio=increase,crop=320:240,"
           "gblur=sigma=8[v3];[v2]scale=180:240[v4];[v3][v4]overlay=70:0[v]"
        << QStringList();
    // Rotated first, the frame is portrait when the orientation change looks at it.
    QTest::newRow("rotate, then portrait to landscape")
        << QStringList{"x8=y", "x25=y"} << QSize(320, 240)
        << "[0:v:0]transpose=clock,split[v1][v2];[v1]scale=320:240:force_original_aspect_ratio=increase,"
           "crop=320:240,gblur=sigma=8[v3];[v2]scale=180:240[v4];[v3][v4]overlay=70:0[v]"
        << QStringList();
    QTest::newRow("landscape to portrait leaves a portrait video alone")
        << QStringList{"x26=y"} << QSize(240, 320) << QString() << QStringList();
}

void TestClipCommand::frameDependentOptions()
{
    QFETCH(QStringList, pairs);
    QFETCH(QSize, source);
    QFETCH(QString, graph);
    QFETCH(QStringList, notes);
    const ClipCommand::Plan plan = build(pairs, facts(source.width(), source.height()));
    QVERIFY(plan.failure.isEmpty());
    QCOMPARE(plan.notes, notes);
    const QStringList args = plan.command.arguments();
    const int at = int(args.indexOf("-filter_complex"));
    // A command without a graph counts as an empty one, which lets a row state that an option left
    // the picture untouched. The graph is a single argument, the one right after the switch.
    QCOMPARE(at < 0 ? QString() : args.value(at + 1), graph);
}

void TestClipCommand::encodingByTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QStringList>("args");

    QTest::newRow("mkv") << "mkv" << QStringList() << true
                         << QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"};
    // This target uses its own codecs and a quality scale in place of crf, and sets no pixel
    // format.
    QTest::newRow("wmv") << "wmv" << QStringList() << true
                         << QStringList{"-c:v", "wmv2", "-q:v", "3", "-c:a", "wmav2"};
    // Without sound no audio codec is named at all. In mode one the strength drives the quality
    // scale here, 20 giving 24, where a higher number means coarser.
    QTest::newRow("wmv silent, mode one at its strongest")
        << "wmv" << QStringList{"x29=y", "z11=模式一", "h1=20"} << false
        << QStringList{"-c:v", "wmv2", "-q:v", "24"};
    QTest::newRow("ts, mode one at its weakest")
        << "ts" << QStringList{"x29=y", "z11=模式一", "h1=1"} << true
        << QStringList{"-c:v", "libx264", "-crf", "23", "-pix_fmt", "yuv420p", "-c:a", "aac"};
}

void TestClipCommand::encodingByTarget()
{
    QFETCH(QString, target);
    QFETCH(QStringList, pairs);
    QFETCH(bool, sound);
    QFETCH(QStringList, args);
    QCOMPARE(ClipCommand::encoding(target, recordOf(pairs), sound), args);
}

void TestClipCommand::tempoStaysInRange_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QStringList>("filters");

    QTest::newRow("2") << 2.0 << QStringList{"atempo=2"};
    QTest::newRow("0.5") << 0.5 << QStringList{"atempo=0.5"};
    // The stages multiply to the factor while each stays within 0.5 to 2: 2 * 2 * 1.25 = 5, and
    // below 0.5 * 0.5 * 0.8 = 0.2. The limits themselves, 2 and 0.5, need a single stage.
    QTest::newRow("5") << 5.0 << QStringList{"atempo=2", "atempo=2", "atempo=1.25"};
    QTest::newRow("0.2") << 0.2 << QStringList{"atempo=0.5", "atempo=0.5", "atempo=0.8"};
}

void TestClipCommand::tempoStaysInRange()
{
    QFETCH(double, factor);
    QFETCH(QStringList, filters);
    QCOMPARE(ClipGraph::tempoFilters(factor), filters);
}

// The first case gives (10 - 2 - 3) * 0.5 = 2.5. Stretching before trimming would give 0 instead,
// so the order matters.
void TestClipCommand::expectedLength()
{
    // Trimmed first, then stretched by the speed: what the progress of the row is measured by.
    QCOMPARE(build({"x4=y", "y4=2", "x5=y", "y5=3", "x30=y", "z12=0.5"}).outputSeconds, 2.5);
    QCOMPARE(build({"x30=y", "z12=2.0"}).outputSeconds, 20.0);
    // An unknown length stays -1 and is not scaled or replaced by zero, so a caller can tell it
    // from a real length.
    QCOMPARE(build({"x14=y"}, facts(320, 240, -1)).outputSeconds, -1.0);
}

// Provides a main with a core application and no GUI, so the test runs without a display. The moc
// include has to follow, because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestClipCommand)
#include "tst_clip_command.moc"
