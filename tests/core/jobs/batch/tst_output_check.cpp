/*
 * Checks how a finished encode is accepted or refused. The table builds a RunReport by hand, often
 * a complete one with a single thing changed, and hands it to the report form of
 * OutputCheck::judge; a second test does the same with MediaFacts. The last test encodes a short
 * clip with the real FFmpeg, shows that its quiet report settles nothing, and then lets
 * OutputCheck::check reach a verdict on the same run. The wanted output is given as picture, sound
 * and length in seconds.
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
    RunReport report;
    report.outputStreams = {stream("video"), stream("audio")};
    // Marks the size line as seen. Without it judge answers that it cannot tell, as the unclosed
    // row shows.
    report.sizes.found = true;
    report.lastSeconds = seconds;
    return report;
}

} // namespace

// Lets a RunReport travel inside a QVariant, which is how the table hands its report column to
// QFETCH.
Q_DECLARE_METATYPE(RunReport)

// The checks of a written output, on reports and probes alone, and with the real FFmpeg where the
// report cannot tell.
class TestOutputCheck : public QObject
{
    Q_OBJECT

private slots:
    void judgeReport_data();
    void judgeReport();
    void judgeProbe();
    void probedWhereTheReportCannotTell_data();
    void probedWhereTheReportCannotTell();
};

void TestOutputCheck::judgeReport_data()
{
    QTest::addColumn<RunReport>("report");
    QTest::addColumn<double>("expected"); // seconds; -1: no length
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("privateData");
    QTest::addColumn<bool>("cannotTell");
    QTest::addColumn<QString>("reason"); // what the reason starts with

    QTest::newRow("as asked") << told(4.0) << 4.0 << true << false << false << "";
    // 0.95 s are missing here, far more than 2 % of 4 s, so a short output gets a fixed slack
    // instead of a share.
    QTest::newRow("one second short is within") << told(3.05) << 4.0 << true << false << false << "";
    // 1.9 s are missing, which one second of slack would refuse; 2 % of 100 s allows 2 s.
    QTest::newRow("2 % of a long one is within") << told(98.1) << 100.0 << true << false << false << "";
    QTest::newRow("truncated") << told(1.0) << 4.0 << false << false << false
                               << JobTexts::ReasonLength.arg("1.0", "4.0");
    QTest::newRow("beyond 2 % of a long one")
        << told(97.5) << 100.0 << false << false << false << JobTexts::ReasonLength.arg("97.5", "100.0");
    // Length is judged in both directions: 3.5 s too much fails just as 3 s too little does above.
    QTest::newRow("far too long") << told(7.5) << 4.0 << false << false << false
                                  << JobTexts::ReasonLength.arg("7.5", "4.0");
    // With -1 no length is compared, so a 1 s output passes and the verdict still counts as told.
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
    // No length is asked (-1), so the refusal comes from the empty output and not from a position
    // of 0.
    RunReport empty = told(0);
    empty.emptyOutput = true;
    QTest::newRow("nothing encoded") << empty << -1.0 << false << false << false << JobTexts::ReasonEmpty;

    // The stream's kind is still video; only the attached picture mark keeps it from counting as
    // the picture that was asked for.
    RunReport cover = told(4.0);
    cover.outputStreams = {stream("video", true), stream("audio")};
    QTest::newRow("a cover is no picture")
        << cover << 4.0 << false << false << false << JobTexts::ReasonNoVideo;
    RunReport silent = told(4.0);
    silent.outputStreams = {stream("video")};
    QTest::newRow("sound lost") << silent << 4.0 << false << false << false << JobTexts::ReasonNoAudio;

    // Here ok stays true while cannotTell turns true: nothing wrong was found, but the caller must
    // not take that as proof.
    RunReport unclosed = told(4.0);
    unclosed.sizes.found = false;
    QTest::newRow("no size line: probe") << unclosed << 4.0 << true << false << true << "";
    RunReport quiet;
    QTest::newRow("nothing told: probe") << quiet << -1.0 << true << false << true << "";
    // The position -1 stands for none told. The same report serves both rows below: it leaves the
    // verdict open when 4 s are asked and is enough when no length is asked.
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
}

void TestOutputCheck::judgeProbe()
{
    MediaFacts facts;
    // Facts with nothing filled in are taken for an unreadable file.
    QCOMPARE(OutputCheck::judge(facts, {}).reason, JobTexts::ReasonUnreadable);
    facts.streams = {{"audio", "mp3", false}};
    facts.hasAudio = true;
    facts.seconds = 2.0;
    // No picture is wanted, and 2.0 s against 2.5 s is only 0.5 s off. The next two checks change
    // the demand: a wanted picture is missing, then 4.0 s is 2 s off.
    QVERIFY(OutputCheck::judge(facts, {false, true, 2.5}).ok);
    QCOMPARE(OutputCheck::judge(facts, {true, true, 2.0}).reason, JobTexts::ReasonNoVideo);
    QCOMPARE(OutputCheck::judge(facts, {false, true, 4.0}).reason, JobTexts::ReasonLength.arg("2.0", "4.0"));
}

// Global options that quiet the encoder leave the report without its output section: the written
// file is probed instead, and judged the same way.
void TestOutputCheck::probedWhereTheReportCannotTell_data()
{
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ok");
    QTest::newRow("as long as asked") << 2.0 << true;
    QTest::newRow("shorter than asked") << 6.0 << false;
}

void TestOutputCheck::probedWhereTheReportCannotTell()
{
    QFETCH(double, expected);
    QFETCH(bool, ok);
    // The run needs ffmpeg and the probe needs ffprobe, so one without the other is not enough.
    if (TestSupport::realFfmpeg().isEmpty() || TestSupport::realFfprobe().isEmpty())
        QSKIP("FFmpeg is not installed");
    QTemporaryDir dir;
    const QString output = dir.filePath("out.mkv");
    const QStringList quiet{"-loglevel", "error"};
    EncoderCommand command;
    // Both generated sources last 2 s, which is what the table's lengths are measured against: 2.0
    // fits, 6.0 is 4 s off.
    command.addAll(quiet).addAll({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-f", "lavfi",
                                  "-i", "sine=duration=2", "-y"});
    command.add(output);
    RunningChildren children;
    const EncoderRunner runner(TestSupport::realFfmpeg(), &children, EncoderRunner::DefaultIdleLimitMs,
                               TestSupport::realFfprobe());
    const RunResult run = runner.run(command);
    QVERIFY(run.ok());

    bool cannotTell = false;
    // The finding is dropped and only the flag matters. If the report could tell after all, the
    // check below might pass without the probe being put to the test.
    OutputCheck::judge(RunReport::read(run.console, command.files()), {true, true, expected}, &cannotTell);
    QVERIFY(cannotTell);
    const OutputCheck::Finding found =
        OutputCheck::check(run, command, {true, true, expected}, runner, output);
    QCOMPARE(found.ok, ok);
}

QTEST_GUILESS_MAIN(TestOutputCheck)
#include "tst_output_check.moc"
