/*
 * Pins down how FFmpeg console text is cleaned up and turned into a status word, a position and a
 * number of seconds. Four of the checks are tables: a data slot fills the rows and the slot with
 * the same base name passes them to one ProgressParser function. The boundary test goes through
 * ConsoleCapture and RunReport instead, so the position shown while reading and the one reported
 * afterwards are checked against the same console text.
 */
#include "core/encoder/ConsoleCapture.h"
#include "core/encoder/ProgressParser.h"
#include "core/encoder/RunReport.h"

#include <QtTest>

// Qt Test pairs slots by name: normalize_data() fills the table, then normalize() runs once per
// row. Renaming only one of a pair breaks the link. The last two slots have no table and run once.
class ProgressParserTest : public QObject
{
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
    void status_data();
    void status();
    void position_data();
    void position();
    void seconds_data();
    void seconds();
    void positionAtEveryReadBoundary();
    void inputLoss();
};

void ProgressParserTest::normalize_data()
{
    // The rows wrap their literals in QByteArray because a bare literal would be stored as a
    // QString and not match the column type.
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray("a\r\nb");
    QTest::newRow("blank + carriage return") << QByteArray("x \ry") << QByteArray("x y");
    // The line feed is widened first, so a blank before it swallows the new carriage return.
    QTest::newRow("blank before line feed") << QByteArray("a \nb") << QByteArray("a \nb");
    QTest::newRow("stats line") << QByteArray("time=1 \rtime=2 \r") << QByteArray("time=1 time=2 ");
    // The explicit length of 5 keeps the zero byte and "cd" in the input; without it the
    // constructor would stop at the zero byte itself.
    QTest::newRow("ends at zero byte") << QByteArray("ab\0cd", 5) << QByteArray("ab");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void ProgressParserTest::normalize()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, expected);
    QCOMPARE(ProgressParser::normalizeChunk(raw), expected);
}

void ProgressParserTest::status_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<QString>("expected");
    const QString done = QStringLiteral("任务完成");
    const QString io = QStringLiteral("输入输出错误");
    const QString missing = QStringLiteral("文件不存在");
    const QString running = QStringLiteral("正常运行");
    QTest::newRow("summary kB") << "subtitle:0kB other streams:0kB global headers:0kB muxing overhead"
                                << done;
    QTest::newRow("summary KiB") << "other streams:0KiB global headers:0KiB muxing overhead: 1%" << done;
    // Precedence runs from finished to input/output error to missing file, with running as the
    // fallback. Here two texts match and finished wins.
    QTest::newRow("done beats missing") << "No such file or directory global headers:0kB" << done;
    QTest::newRow("io beats missing") << "No such file or directory\r\nInput/output error" << io;
    QTest::newRow("io") << "a.m3u8: Input/output error" << io;
    QTest::newRow("missing") << "x.mp4: No such file or directory" << missing;
    // The header count must be zero to mean finished, so 1kB leaves the status at running.
    QTest::newRow("headers not zero") << "global headers:1kB muxing" << running;
    QTest::newRow("progress") << "frame=  10 fps=0.0 time=00:00:01.00" << running;
}

void ProgressParserTest::status()
{
    QFETCH(QString, chunk);
    QFETCH(QString, expected);
    QCOMPARE(ProgressParser::statusOf(chunk), expected);
}

void ProgressParserTest::position_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fraction cut") << "frame=1 time=00:01:05.32 bitrate=1"
                                  << "00:01:05";
    QTest::newRow("first marker wins") << "time=00:00:01.00 time=00:00:02.00"
                                       << "00:00:01";
    QTest::newRow("negative keeps previous") << "time=-00:00:00.04 bitrate"
                                             << "prev";
    QTest::newRow("no marker keeps previous") << "frame=1 fps=0"
                                              << "prev";
    // A read boundary inside the value must not make the position jump back.
    QTest::newRow("cut by the read") << "frame=9 time=00:4"
                                     << "prev";
    QTest::newRow("cut before the seconds") << "time=00:00:0"
                                            << "prev";
    QTest::newRow("cut in the hours") << "time=12"
                                      << "prev";
    // Both digits of the seconds are there, so the value counts although nothing follows it;
    // "time=00:00:0" above is one digit short.
    QTest::newRow("seconds complete at the end") << "time=00:00:04"
                                                 << "00:00:04";
    QTest::newRow("blanks skipped") << "time=  01:00:01.50 x"
                                    << "01:00:01";
    QTest::newRow("one hour digit") << "time=0:00:01.00"
                                    << "0:00:01";
    QTest::newRow("not available") << "time=N/A bitrate=N/A"
                                   << "prev";
    // Hours may have more than two digits; taking a fixed eight characters would give 123:45:0.
    QTest::newRow("hundred hours and more") << "size=1kB time=123:45:07.00 bitrate"
                                            << "123:45:07";
    QTest::newRow("unset timestamp") << "time=-577014:32:22.77 bitrate"
                                     << "prev";
    // Only a status line gives a position: not a name in an input's header, nor an error.
    QTest::newRow("name in a header") << "Input #0, mov,mp4, from '/v/time=99:00:00.00.mp4':"
                                      << "prev";
    QTest::newRow("name in an error") << "/v/time=99:00:00.00.mp4: No such file or directory"
                                      << "prev";
    // The 99-hour value comes first in the chunk, yet the frame= line supplies the result: "first
    // marker wins" applies only within status lines.
    QTest::newRow("a header, then a status line")
        << "Output #0, mp4, to '/v/time=99:00:00.00.mp4':\nframe=    5 fps=0.0 q=28.0 size=       0kB "
           "time=00:00:00.20 bitrate=   1.9kbits/s speed=0.4x    \r"
        << "00:00:00";
    QTest::newRow("a word before the fields") << "speed frame=1 time=00:00:05.00"
                                              << "prev";
    // With audio alone there is no frame= field, so a line that starts with size= has to count as
    // well.
    QTest::newRow("audio only, newer wording") << "size=      32KiB time=00:00:02.00 bitrate= 131.3kbits/s"
                                               << "00:00:02";
}

// A run's console cut into two reads at every place: each read shows the first position of a
// status line that lies in it whole (a name never gives one), and the report of the whole run,
// which knows nothing of reads, has the last.
void ProgressParserTest::positionAtEveryReadBoundary()
{
    // Both file names hold a time= value, the first one after a blank. A read that starts exactly
    // at that marker must still be recognised as the rest of a header line.
    const QByteArray console =
        "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/v/x time=99:00:00.00.mp4':\n"
        "  Duration: 00:00:03.00, start: 0.000000, bitrate: 40 kb/s\n"
        "Output #0, matroska, to '/v/time=88:00:00.00.mkv':\n"
        "frame=   20 fps=0.0 q=28.0 size=       1kB time=00:00:00.80 bitrate=  10.2kbits/s "
        "speed=1.6x    \r"
        "[matroska @ 0x5599] Starting new cluster due to timestamp\n"
        "frame=   75 fps= 70 q=-1.0 Lsize=      12kB time=00:00:02.96 bitrate=  33.2kbits/s "
        "speed=2.8x    \n"
        "video:10kB audio:1kB subtitle:0kB other streams:0kB global headers:0kB muxing "
        "overhead: 4.9%\n";
    const QVector<QPair<int, QString>> times{{int(console.indexOf("time=00:00:00")), "00:00:00"},
                                             {int(console.indexOf("time=00:00:02")), "00:00:02"}};
    // 13 characters: the marker and hh:mm:ss. The fraction is left out because a position is whole
    // once both seconds digits have arrived.
    const int timeLength = int(qstrlen("time=00:00:00"));
    // Stays between 1 and size - 1 so that both reads hold at least one byte.
    for (int cut = 1; cut < console.size(); ++cut) {
        ConsoleCapture capture;
        QStringList shown;
        QStringList expected;
        for (const auto &[from, to] : {std::pair{0, cut}, std::pair{cut, int(console.size())}}) {
            capture.add(console.mid(from, to - from));
            shown << capture.position();
            for (const auto &[at, time] : times) {
                if (at >= from && at + timeLength <= to) {
                    expected << time;
                    // Only the first whole position in a read counts: with a cut ahead of both
                    // markers, the second read shows 00:00:00, not 00:00:02.
                    break;
                }
            }
            // A read without a whole position repeats the previous one, or gives an empty string
            // if there was none. A cut inside the first value therefore expects an empty string,
            // then 00:00:02.
            if (expected.size() < shown.size())
                expected << (expected.isEmpty() ? QString() : expected.last());
        }
        QVERIFY2(shown == expected,
                 qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(shown.join(','))));
        // With a cut after the second value the capture still shows 00:00:00, while the report
        // must reach 00:00:02 from the joined text.
        const RunReport report = RunReport::read(capture.console());
        QCOMPARE(report.lastPosition, QStringLiteral("00:00:02"));
        QCOMPARE(report.lastSeconds, 2.96);
    }
}

void ProgressParserTest::position()
{
    QFETCH(QString, chunk);
    QFETCH(QString, expected);
    // "prev" plays the position already on display; getting it back means the chunk offered no
    // usable one.
    QCOMPARE(ProgressParser::positionIn(chunk, QStringLiteral("prev")), expected);
}

void ProgressParserTest::seconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("full") << "01:02:03" << qint64(3723);
    QTest::newRow("empty") << "" << qint64(0);
    // Minutes come from the second field and seconds from the last two characters, so "01" is used
    // twice: 60 + 1 = 61.
    QTest::newRow("short reads last two as seconds") << "00:01" << qint64(61);
    QTest::newRow("non-numeric") << "N/A bitr" << qint64(0);
    QTest::newRow("probe of unknown duration") << "N/A, start: 0" << qint64(0);
    // 1 * 3600 + 2 * 60 + 0 = 3720; "z3" does not start with a digit and counts as 0.
    QTest::newRow("leading digits only") << "1x:2y:z3" << qint64(3720);
    QTest::newRow("hours read whole") << "100:00:00" << qint64(360000);
    QTest::newRow("long position") << "123:45:07" << qint64(445507);
}

void ProgressParserTest::seconds()
{
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(ProgressParser::secondsOf(text), expected);
}

void ProgressParserTest::inputLoss()
{
    QVERIFY(ProgressParser::reportsInputLoss("[hls @ 0x55] Failed to open segment 3 of playlist 0"));
    QVERIFY(!ProgressParser::reportsInputLoss("[hls @ 0x55] Opening 'seg3.ts' for reading"));
}

QTEST_GUILESS_MAIN(ProgressParserTest)
#include "tst_progress_parser.moc"
