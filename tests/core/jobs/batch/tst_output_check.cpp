/*
 * Feeds OutputCheck hand-built reports of an encoder run and hand-built facts of a probed file,
 * and compares the findings it returns. Small builders make a sound report, which a test row then
 * spoils in one respect, so the expected reason can come from that change alone. A report may also
 * be too bare to judge; that is signalled through a separate flag while the finding itself stays
 * ok. The last test runs the real FFmpeg to reach that state and lets OutputCheck::check settle it
 * from the written file.
 */
#include "TestSupport.h"

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/RunningChildren.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/OutputCheck.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

ConsoleStream stream(const QString &kind, bool attachedPic = false)
{
    ConsoleStream s;
    s.kind = kind;
    s.attachedPic = attachedPic;
    return s;
}

// A report that tells everything: a picture and a sound of `seconds`, closed in order.
RunReport told(double seconds)
{
    // Rows start from this report and change one field. Without sizes.found the judgement would
    // come out as cannot tell, whatever else the row changes.
    RunReport report;
    report.outputStreams = {stream("video"), stream("audio")};
    report.sizes.found = true;
    report.lastSeconds = seconds;
    return report;
}

// The output's streams written compactly: "video video@90 audio cover attachment subtitle".
RunReport reportOf(const QString &streams)
{
    // Starting from told(2.0) keeps the length right for judgeTracks, which expects 2.0 seconds,
    // so only the streams can cause a finding.
    RunReport report = told(2.0);
    report.outputStreams.clear();
    for (const QString &written : streams.split(' ', Qt::SkipEmptyParts)) {
        const QString kind = written.section('@', 0, 0);
        // A cover is a video stream with the attached picture flag, while "attachment" stays a
        // kind of its own.
        ConsoleStream s = stream(kind == "cover" ? "video" : kind, kind == "cover");
        s.rotation = written.section('@', 1).toDouble();
        report.outputStreams.append(s);
    }
    return report;
}

// Turns a report into what a probe of the same file would tell, so both judge overloads see the
// same streams. Chapters come in separately, as the report has none to copy.
MediaFacts factsOf(const RunReport &report, int chapters)
{
    MediaFacts facts;
    facts.seconds = report.lastSeconds;
    for (const ConsoleStream &s : report.outputStreams) {
        facts.streams.append({s.kind, "x", s.attachedPic, -1, s.rotation});
        facts.hasAudio = facts.hasAudio || s.kind == "audio";
        // Only the first video stream that is no cover sets the rotation; a file with nothing but
        // a cover keeps hasVideo false.
        if (s.kind == "video" && !s.attachedPic && !facts.hasVideo) {
            facts.hasVideo = true;
            facts.rotation = s.rotation;
        }
    }
    facts.chapters = chapters;
    return facts;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these types. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(RunReport)
Q_DECLARE_METATYPE(OutputCheck::Expected::Tracks)

// The checks of a written output, on reports and probes alone, and with the real FFmpeg where the
// report cannot tell.
class TestOutputCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row.
    void judgeReport_data();
    void judgeReport();
    void judgeProbe();
    void judgeTracks_data();
    void judgeTracks();
    void probedWhereTheReportCannotTell_data();
    void probedWhereTheReportCannotTell();
};

void TestOutputCheck::judgeReport_data()
{
    // The values of a row must follow the order and types of these columns.
    QTest::addColumn<RunReport>("report");
    QTest::addColumn<double>("expected"); // seconds; -1: no length
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("privateData");
    QTest::addColumn<bool>("cannotTell");
    QTest::addColumn<QString>("reason"); // what the reason starts with

    QTest::newRow("as asked") << told(4.0) << 4.0 << true << false << false << "";
    // Short by 0.95 s, which is far more than 2 % of 4 s, so a whole second is allowed on short
    // outputs.
    QTest::newRow("one second short is within") << told(3.05) << 4.0 << true << false << false << "";
    // Short by 1.9 s, more than a second but under the 2 s that 2 % of 100 allows; the 97.5 row
    // below is short by 2.5 s and fails.
    QTest::newRow("2 % of a long one is within") << told(98.1) << 100.0 << true << false << false << "";
    QTest::newRow("truncated") << told(1.0) << 4.0 << false << false << false
                               << JobTexts::ReasonLength.arg("1.0", "4.0");
    QTest::newRow("beyond 2 % of a long one")
        << told(97.5) << 100.0 << false << false << false << JobTexts::ReasonLength.arg("97.5", "100.0");
    QTest::newRow("far too long") << told(7.5) << 4.0 << false << false << false
                                  << JobTexts::ReasonLength.arg("7.5", "4.0");
    QTest::newRow("no length known: a live playlist") << told(1.0) << -1.0 << true << false << false << "";

    RunReport failedWrite = told(4.0);
    failedWrite.writeFailures = {"Error closing file \u2026: No space left on device"};
    QTest::newRow("failed write") << failedWrite << 4.0 << false << false << false
                                  << JobTexts::ReasonWriteFailed.arg(failedWrite.writeFailures.first());
    RunReport privateData = told(4.0);
    privateData.privateData = {"Stream 0, codec wmv2, is muxed as a private data stream"};
    QTest::newRow("picture as private data")
        << privateData << 4.0 << false << true << false
        << JobTexts::ReasonPrivateData.arg(privateData.privateData.first());
    // No length is asked in this row, so the reason must come from emptyOutput and not from the
    // zero length.
    RunReport empty = told(0);
    empty.emptyOutput = true;
    QTest::newRow("nothing encoded") << empty << -1.0 << false << false << false << JobTexts::ReasonEmpty;

    RunReport cover = told(4.0);
    cover.outputStreams = {stream("video", true), stream("audio")};
    QTest::newRow("a cover is no picture")
        << cover << 4.0 << false << false << false << JobTexts::ReasonNoVideo;
    RunReport silent = told(4.0);
    silent.outputStreams = {stream("video")};
    QTest::newRow("sound lost") << silent << 4.0 << false << false << false << JobTexts::ReasonNoAudio;

    // ok stays true here although nothing is proven: a caller has to read the flag beside it
    // before trusting ok.
    RunReport unclosed = told(4.0);
    unclosed.sizes.found = false;
    QTest::newRow("no size line: probe") << unclosed << 4.0 << true << false << true << "";
    RunReport quiet;
    QTest::newRow("nothing told: probe") << quiet << -1.0 << true << false << true << "";
    // A missing position matters only when a length is asked, so the same report gives cannot tell
    // for 4.0 and a plain ok for -1.
    RunReport noPosition = told(-1);
    QTest::newRow("no position, length asked: probe") << noPosition << 4.0 << true << false << true << "";
    QTest::newRow("no position, no length asked") << noPosition << -1.0 << true << false << false << "";
}

void TestOutputCheck::judgeReport()
{
    QFETCH(RunReport, report);
    QFETCH(double, expected);
    QFETCH(bool, ok);
    QFETCH(bool, privateData);
    QFETCH(bool, cannotTell);
    QFETCH(QString, reason);

    bool notTold = false;
    const OutputCheck::Finding found = OutputCheck::judge(report, {true, true, expected}, &notTold);
    QCOMPARE(found.ok, ok);
    QCOMPARE(found.privateData, privateData);
    QCOMPARE(notTold, cannotTell);
    QCOMPARE(found.reason, reason);
    // The expected flag is derived from the reason: the template's text before its first
    // placeholder must begin it. That text must not be empty, or every reason would match.
    QCOMPARE(found.lengthOff, reason.startsWith(JobTexts::ReasonLength.section('%', 0, 0)));
}

void TestOutputCheck::judgeProbe()
{
    MediaFacts facts;
    // Facts without streams count as unreadable even when nothing is expected.
    QCOMPARE(OutputCheck::judge(facts, {}).reason, JobTexts::ReasonUnreadable);
    facts.streams = {{"audio", "mp3", false}};
    facts.hasAudio = true;
    facts.seconds = 2.0;
    // Half a second short passes here too; against 4.0 below, the same file is two seconds short
    // and fails.
    QVERIFY(OutputCheck::judge(facts, {false, true, 2.5}).ok);
    QCOMPARE(OutputCheck::judge(facts, {true, true, 2.0}).reason, JobTexts::ReasonNoVideo);
    QCOMPARE(OutputCheck::judge(facts, {false, true, 4.0}).reason, JobTexts::ReasonLength.arg("2.0", "4.0"));

    // Past the clock of its container, a short file wrapped; a right one did not.
    OutputCheck::Expected hundredHours{false, true, 360000};
    hundredHours.clockSeconds = OutputCheck::TsClockSeconds;
    // The expected 100 hours exceed the clock, so the 2-second file gets the wrapped reason
    // instead of the plain length one, with lengthOff still set.
    const OutputCheck::Finding wrapped = OutputCheck::judge(facts, hundredHours);
    QCOMPARE(wrapped.reason, JobTexts::ReasonClockWrapped.arg("2.0", "360000.0", "26.5"));
    QVERIFY(wrapped.lengthOff);
    // Expecting more than the clock holds is no failure in itself: half a second over is within
    // the allowance.
    facts.seconds = 360000.5;
    QVERIFY(OutputCheck::judge(facts, hundredHours).ok);
}

// The tracks a conversion planned, judged alike on its report and on a probe of the file; the
// chapters on a probe alone.
void TestOutputCheck::judgeTracks_data()
{
    using Tracks = OutputCheck::Expected::Tracks;
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("chapters");
    QTest::addColumn<Tracks>("planned");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("probedReason");

    // One picture, two sounds, a subtitle and a cover make five tracks; the last number is the
    // chapters, which are not counted among them.
    const Tracks every{1, 2, 1, 1, 2};
    QTest::newRow("every track") << "video audio audio subtitle cover" << 2 << every << 0.0 << ""
                                 << "";
    QTest::newRow("more than planned") << "video audio audio audio subtitle cover" << 2 << every << 0.0 << ""
                                       << "";
    QTest::newRow("a sound track short")
        << "video audio subtitle cover" << 2 << every << 0.0 << JobTexts::ReasonTracks.arg(4).arg(5)
        << JobTexts::ReasonTracks.arg(4).arg(5);
    // Matroska keeps a cover as an attached file.
    QTest::newRow("a cover as an attached file")
        << "video audio audio subtitle attachment" << 2 << every << 0.0 << ""
        << "";
    // The report cannot show chapters, so its reason stays empty and only the probe notices the
    // loss.
    QTest::newRow("chapters lost") << "video audio audio subtitle cover" << 0 << every << 0.0 << ""
                                   << JobTexts::ReasonNoChapters;
    QTest::newRow("turned as planned") << "video@90 audio" << 0 << Tracks{1, 1} << 90.0 << ""
                                       << "";
    // -270 and 90 differ by a full turn of 360 degrees, so they compare as equal.
    QTest::newRow("turned the other way round, the same")
        << "video@-270 audio" << 0 << Tracks{1, 1} << 90.0 << ""
        << "";
    QTest::newRow("turn lost") << "video audio" << 0 << Tracks{1, 1} << 90.0 << JobTexts::ReasonRotation
                               << JobTexts::ReasonRotation;
    QTest::newRow("nothing counted when nothing planned") << "video" << 0 << Tracks{} << 0.0 << ""
                                                          << "";
}

void TestOutputCheck::judgeTracks()
{
    using Tracks = OutputCheck::Expected::Tracks;
    QFETCH(QString, written);
    QFETCH(int, chapters);
    QFETCH(Tracks, planned);
    QFETCH(double, rotation);
    QFETCH(QString, reason);
    QFETCH(QString, probedReason);
    // Picture and sound are demanded only where planned, and rotation is checked only with a
    // planned picture, so the row with empty Tracks asks for nothing but the length.
    OutputCheck::Expected expected{planned.video > 0, planned.audio > 0, 2.0};
    expected.tracks = planned;
    expected.checksRotation = planned.video > 0;
    expected.rotation = rotation;
    const RunReport report = reportOf(written);
    QCOMPARE(OutputCheck::judge(report, expected).reason, reason);
    QCOMPARE(OutputCheck::judge(factsOf(report, chapters), expected).reason, probedReason);
}

// Global options that quiet the encoder leave the report without its output section: the written
// file is probed instead, and judged the same way.
void TestOutputCheck::probedWhereTheReportCannotTell_data()
{
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ok");
    QTest::newRow("as long as asked") << 2.0 << true;
    // The source lasts 2 s, so asking for 6 leaves it 4 s short while the run itself still
    // succeeds.
    QTest::newRow("shorter than asked") << 6.0 << false;
}

void TestOutputCheck::probedWhereTheReportCannotTell()
{
    QFETCH(double, expected);
    QFETCH(bool, ok);
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    QTemporaryDir dir;
    const QString output = dir.filePath("out.mkv");
    const QStringList quiet{"-loglevel", "error"};
    EncoderCommand command;
    command.addAll(quiet).addAll({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-f", "lavfi",
                                  "-i", "sine=duration=2", "-y"});
    command.add(output);
    RunningChildren children;
    const EncoderRunner runner(TestSupport::realFfmpeg(), &children, EncoderRunner::DefaultIdleLimitMs,
                               TestSupport::realFfprobe());
    const RunResult run = runner.run(command);
    QVERIFY(run.ok());

    // Proves first that the report alone is not enough; otherwise check could reach its finding
    // without probing and the test would show nothing.
    bool cannotTell = false;
    OutputCheck::judge(RunReport::read(run.console, command.files()), {true, true, expected}, &cannotTell);
    QVERIFY(cannotTell);
    // The runner was given the ffprobe path above, which this call needs to read the output while
    // the temporary folder still exists.
    const OutputCheck::Finding found =
        OutputCheck::check(run, command, {true, true, expected}, runner, output);
    QCOMPARE(found.ok, ok);
}

QTEST_GUILESS_MAIN(TestOutputCheck)
#include "tst_output_check.moc"
