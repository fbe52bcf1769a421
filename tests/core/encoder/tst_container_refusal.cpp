/*
 * Checks how a finished console text is judged, without running an encoder: refusal_data() pairs
 * each text with two expected answers, and refusal() puts the text to ContainerRefusal::refused()
 * and ContainerRefusal::refusedCodec(). The two are separate questions, since a text can be a
 * refusal without naming a codec. In the table a named codec comes only together with a refusal.
 */
#include "core/encoder/ContainerRefusal.h"

#include <QTest>

// Console texts as FFmpeg prints them when a copy fails (or does not), each line ending in
// "\r\n" as the runner stores it. Every refusal of the container before the first packet counts,
// whatever its wording: the re-encoding that follows makes everything it copied anew.
class TestContainerRefusal : public QObject
{
    Q_OBJECT

private slots:
    void refusal_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("codec"); // the refusal names the codec

        // By itself this text is a refusal that names no codec, as a later row shows, so wherever
        // it is appended the codec answer has to come from the line before it.
        const QString header = QStringLiteral("Could not write header for output file #0 (incorrect codec "
                                              "parameters ?): Invalid argument\r\n");
        QTest::newRow("flv1 into mp4")
            << "[mp4 @ 0x55] Could not find tag for codec flv1 in stream #0, codec not currently supported "
               "in container\r\n" +
                   header
            << true << true;
        QTest::newRow("wmv2 into mov")
            << "[mov @ 0x55] Could not find tag for codec wmv2 in stream #0, codec not currently supported "
               "in container\r\n" +
                   header
            << true << true;
        QTest::newRow("mpeg4 into flv") << "[flv @ 0x55] Codec mpeg4 is not supported in the official FLV\r\n"
                                           "[flv @ 0x55] use vstrict=-1 / -strict -1 to use it anyway.\r\n" +
                                               header
                                        << true << true;
        // The header line ends in "Function not implemented" here, where the shared text has
        // "Invalid argument": the reason after the colon differs between refusals.
        QTest::newRow("wmv2 into flv") << "[flv @ 0x55] Video codec wmv2 not compatible with flv\r\n"
                                          "Could not write header for output file #0 (incorrect codec "
                                          "parameters ?): Function not implemented\r\n"
                                       << true << true;
        QTest::newRow("vp8 into mov")
            << "[mov @ 0x55] VP8 muxing is currently not supported.\r\n" + header << true << true;
        QTest::newRow("vp9 into mov") << "[mov @ 0x55] vp9 only supported in MP4.\r\n" + header +
                                             "Error initializing output stream 0:0 -- \r\n"
                                      << true << true;
        // A 1023-byte read can end inside a line; the runner then adds "\r\n" there.
        QTest::newRow("marker cut by a chunk boundary")
            << "[mp4 @ 0x55] Could not find tag for codec flv1 in stream #0, codec not curr\r\nently "
               "supported in container\r\n"
            << true << true;

        // Audio counts like video: the codec answer does not depend on the kind of stream.
        QTest::newRow("audio refused by flv")
            << "[flv @ 0x55] Audio codec opus not compatible with flv\r\n" + header << true << true;
        QTest::newRow("a header failure that names no codec") << header << true << false;
        // The failed set-up is enough by itself, with no header line in the text.
        QTest::newRow("an output stream not set up")
            << "Error initializing output stream 0:1 -- Error while opening encoder\r\n"
            << true << false;
        // Here the input is what fails: a run can end in an error and still be no refusal.
        QTest::newRow("not a video") << "/tmp/x/notes.mp4: Invalid data found when processing input\r\n"
                                     << false << false;
        QTest::newRow("missing file") << "/tmp/x/a.mp4: No such file or directory\r\n" << false << false;
        // Said of a filter alone, without a failed set-up after it.
        QTest::newRow("audio filter refused")
            << "[aac_adtstoasc @ 0x56] Codec 'mp3' (86017) is not supported by the bitstream filter "
               "'aac_adtstoasc'. Supported codecs are: aac (86018)\r\n"
            << false << false;
        QTest::newRow("a good copy")
            << "frame=   10 fps=0.0 q=-1.0 Lsize=  13kB time=00:00:00.92 bitrate= 115.9kbits/s\r\n"
               "video:12kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB\r\n"
            << false << false;
        QTest::newRow("empty") << QString() << false << false;
    }
    // Runs once for each row. QCOMPARE leaves the function on a mismatch, so a wrong first answer
    // hides the second one for that row.
    void refusal()
    {
        QFETCH(QString, output);
        QFETCH(bool, refused);
        QFETCH(bool, codec);
        QCOMPARE(ContainerRefusal::refused(output), refused);
        QCOMPARE(ContainerRefusal::refusedCodec(output), codec);
    }
};

QTEST_GUILESS_MAIN(TestContainerRefusal)
#include "tst_container_refusal.moc"
