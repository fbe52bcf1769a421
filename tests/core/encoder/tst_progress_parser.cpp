#include "core/encoder/ProgressParser.h"

#include <QtTest>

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
    void duration_data();
    void duration();
    void inputLoss();
};

void ProgressParserTest::normalize_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray("a\r\nb");
    QTest::newRow("blank + carriage return") << QByteArray("x \ry") << QByteArray("x y");
    // The line feed is widened first, so a blank before it swallows the new carriage return.
    QTest::newRow("blank before line feed") << QByteArray("a \nb") << QByteArray("a \nb");
    QTest::newRow("stats line") << QByteArray("time=1 \rtime=2 \r") << QByteArray("time=1 time=2 ");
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
    QTest::newRow("done beats missing") << "No such file or directory global headers:0kB" << done;
    QTest::newRow("io beats missing") << "No such file or directory\r\nInput/output error" << io;
    QTest::newRow("io") << "a.m3u8: Input/output error" << io;
    QTest::newRow("missing") << "x.mp4: No such file or directory" << missing;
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
    QTest::newRow("seconds complete at the end") << "time=00:00:04"
                                                 << "00:00:04";
    QTest::newRow("blanks skipped") << "time=  01:00:01.50 x"
                                    << "01:00:01";
    QTest::newRow("one hour digit") << "time=0:00:01.00"
                                    << "0:00:01";
    QTest::newRow("not available") << "time=N/A bitrate=N/A"
                                   << "prev";
    QTest::newRow("hundred hours and more") << "size=1kB time=123:45:07.00 bitrate"
                                            << "123:45:07";
    QTest::newRow("unset timestamp") << "time=-577014:32:22.77 bitrate"
                                     << "prev";
}

void ProgressParserTest::position()
{
    QFETCH(QString, chunk);
    QFETCH(QString, expected);
    QCOMPARE(ProgressParser::positionIn(chunk, QStringLiteral("prev")), expected);
}

void ProgressParserTest::seconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("full") << "01:02:03" << qint64(3723);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("short reads last two as seconds") << "00:01" << qint64(61);
    QTest::newRow("non-numeric") << "N/A bitr" << qint64(0);
    QTest::newRow("probe of unknown duration") << "N/A, start: 0" << qint64(0);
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

void ProgressParserTest::duration_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("expected");
    QTest::newRow("report")
        << "Input #0, mov\r\n  Duration: 00:03:07.52, start: 0.000000, bitrate: 90 kb/s\r\n"
        << "00:03:07";
    // Live playlists: no length, whatever the start time says.
    QTest::newRow("not available") << "  Duration: N/A, start: 0.000000, bitrate: N/A"
                                   << "";
    QTest::newRow("not available, late start") << "  Duration: N/A, start: 1.433000, bitrate: N/A"
                                               << "";
    QTest::newRow("not available, negative start") << "  Duration: N/A, start: -1.400000, bitrate: N/A"
                                                   << "";
    QTest::newRow("hundred hours") << "  Duration: 100:00:00.00, start: 0.000000"
                                   << "100:00:00";
    QTest::newRow("no hours") << "  Duration: :00:01.00, start"
                              << "";
    QTest::newRow("value split by a read") << "Duration: 00:0\r\n3:07.52, start"
                                           << "00:03:07";
    QTest::newRow("marker split by a read") << "Dura\r\ntion: 00:00:03.02, start"
                                            << "00:00:03";
    QTest::newRow("no marker") << "/x/bin/ffmpeg 不存在"
                               << "";
    QTest::newRow("no dot") << "Duration: 00:00:03"
                            << "";
}

void ProgressParserTest::duration()
{
    QFETCH(QString, output);
    QFETCH(QString, expected);
    QCOMPARE(ProgressParser::durationFrom(output), expected);
}

void ProgressParserTest::inputLoss()
{
    QVERIFY(ProgressParser::reportsInputLoss("[hls @ 0x55] Failed to open segment 3 of playlist 0"));
    QVERIFY(!ProgressParser::reportsInputLoss("[hls @ 0x55] Opening 'seg3.ts' for reading"));
}

QTEST_GUILESS_MAIN(ProgressParserTest)
#include "tst_progress_parser.moc"
