/*
 * Checks how StreamAddresses picks playlist addresses out of clipboard text and moves them from a
 * text box into a list of rows. Qt Test calls each slot ending in _data first, then runs the slot
 * of the same name once for each row, whose values QFETCH reads by column name. The expected texts
 * fix where an address is cut, which repeats go and in what order the rest stay. The last test
 * builds its own large input and counts the calls to the stop callback.
 */
#include "core/streams/StreamAddresses.h"

#include <QtTest>

class TstStreamAddresses : public QObject
{
    Q_OBJECT

private slots:
    void pickUpBatch_data();
    void pickUpBatch();
    void canTransfer_data();
    void canTransfer();
    void transferRows_data();
    void transferRows();
    void transferStopsWhenAsked_data();
    void transferStopsWhenAsked();
};

void TstStreamAddresses::pickUpBatch_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("batch");

    const QString a = QStringLiteral("http://h.cn/a.m3u8");
    const QString b = QStringLiteral("https://h.cn/b.m3u8");

    QTest::newRow("nothing on the clipboard") << QString() << QString() << QString();
    QTest::newRow("one address in prose") << "see " + a + " now" << QString() << a + "\n";
    QTest::newRow("several on lines") << a + "\r\n" + b + "\n" << QString() << a + "\n" + b + "\n";
    QTest::newRow("commas give one line each") << a + "," + b + ",," << QString() << a + "\n" + b + "\n";
    // The scheme at the start serves the whole run up to the next blank, so the piece after the
    // comma is taken without a :// of its own. Standing alone it would be passed over, as the row
    // without a scheme shows.
    QTest::newRow("piece after a comma needs no scheme")
        << a + ",h.cn/c.m3u8" << QString() << a + "\nh.cn/c.m3u8\n";
    QTest::newRow("cut at a double quote") << "src=\"" + a + "\">" << QString() << a + "\n";
    QTest::newRow("cut at a semicolon") << a + ";x=1" << QString() << a + "\n";
    QTest::newRow("quote wins over an earlier semicolon") << a + ";x=\"1" << QString() << a + ";x=\n";
    // The tab is removed rather than treated as a blank, so ab joins the letters of http and
    // becomes part of the scheme.
    QTest::newRow("tab before an address is deleted") << "ab\t" + a << QString() << "ab" + a + "\n";
    // Six punctuation characters lie between Z and a in ASCII; all of them count as scheme
    // characters here, along with the letters.
    QTest::newRow("scheme takes the characters between Z and a")
        << "x_^`[]\\://h/a.m3u8" << QString() << "x_^`[]\\://h/a.m3u8\n";
    QTest::newRow("digits and Chinese end the scheme")
        << QString::fromUtf8("地址9http://h/a.m3u8") << QString() << "http://h/a.m3u8\n";
    QTest::newRow("no scheme is never picked up") << "h.cn/a.m3u8 //h.cn/b.m3u8" << QString() << QString();
    QTest::newRow("text glued after an address stays")
        << QString::fromUtf8("http://h/a.m3u8视频 x") << QString()
        << QString::fromUtf8("http://h/a.m3u8视频\n");
    QTest::newRow("only playlists are taken") << "http://h/a.mp4 " + a << QString() << a + "\n";
    QTest::newRow("capital extension is taken") << "HTTP://H/A.M3U8" << QString() << "HTTP://H/A.M3U8\n";
    QTest::newRow("repeat in one tick ignores case") << a + " " + a.toUpper() << QString() << a + "\n";
    QTest::newRow("prefix of an earlier piece is dropped") << a + "?s=1 " + a << QString() << a + "?s=1\n";
    // Order decides: a piece goes when an earlier one contains it, so the short form stays here
    // because the longer one follows it.
    QTest::newRow("longer piece after its prefix is kept")
        << a + " " + a + "?s=1" << QString() << a + "\n" + a + "?s=1\n";
    // The box is searched as text, so an address goes even when the box holds it only as the start
    // of a longer one.
    QTest::newRow("already in the box") << a << "x\n" + a + "?s=1\n" << QString();
    // Unlike the repeat test within one batch, the box test tells an address from its upper-case
    // form, so this piece counts as new.
    QTest::newRow("box test heeds case") << a.toUpper() << a + "\n" << a.toUpper() + "\n";
    QTest::newRow("only the new one of two") << a + " " + b << a << b + "\n";
    QTest::newRow("ideographic and no-break blanks end an address")
        << QString::fromUtf8("http://h/a.m3u8\u3000下一个 https://h/b.m3u8\u00A0x") << QString()
        << "http://h/a.m3u8\nhttps://h/b.m3u8\n";
    QTest::newRow("line and paragraph separators end an address")
        << QString::fromUtf8("http://h/a.m3u8\u2028https://h/b.m3u8\u2029") << QString()
        << "http://h/a.m3u8\nhttps://h/b.m3u8\n";
    QTest::newRow("stray surrogate elsewhere does not hide the rest")
        << QString(QChar(0xDC00)) + " " + a + " " + QString(QChar(0xD800)) << QString() << a + "\n";
    // The lone half becomes U+FFFD, so the batch that comes back is valid UTF-16.
    QTest::newRow("stray surrogate inside an address is replaced")
        << "http://h/" + QString(QChar(0xD800)) + "a.m3u8" << QString()
        << QString::fromUtf8("http://h/\uFFFDa.m3u8\n");
    QTest::newRow("pair of surrogates kept")
        << QString::fromUtf8("http://h/😀.m3u8") << QString() << QString::fromUtf8("http://h/😀.m3u8\n");
    QTest::newRow("scheme only after the previous address")
        << "http://h/a.m3u8" + QString("x://h/b.m3u8") << QString() << "http://h/a.m3u8x://h/b.m3u8\n";
    QTest::newRow("colon ends the scheme run") << "a:b://h/a.m3u8" << QString() << "b://h/a.m3u8\n";
    // The first piece goes because the box holds it. It must then not count as an earlier piece,
    // or the second, equal but for case, would be lost too.
    QTest::newRow("box repeat in other case does not hide a batch repeat")
        << "http://h/A.m3u8 http://h/a.m3u8"
        << "http://h/A.m3u8\n"
        << "http://h/a.m3u8\n";

    // Enough pieces for the indexed duplicate tests: a repeat in other case and a prefix of an
    // earlier piece go, a piece already in the box goes (and, being out of the batch, hides
    // nothing there), the rest stay in order.
    QString clipboard;
    QString box;
    QString batch;
    // For i = 1 the signed address stays and its bare form goes as a prefix; for i = 3 the
    // upper-case form goes as well. For i = 5 the box holds the signed form, which contains the
    // bare one, so nothing is left. For i = 15 the upper-case form survives, as the box test heeds
    // case. That makes 48 signed and 4 upper-case lines.
    for (int i = 0; i < 60; ++i) {
        const QString address = QStringLiteral("https://cdn.example.com/v/%1/index.m3u8").arg(i);
        const QString signedAddress = address + "?sign=" + QString::number(i);
        const QString upper = signedAddress.toUpper();
        clipboard += signedAddress + " ";
        if (i % 3 == 0)
            clipboard += upper + ",";
        clipboard += address + "\r\n";
        if (i % 5 == 0) {
            box += signedAddress + "\n";
            if (i % 3 == 0)
                batch += upper + "\n";
        } else {
            batch += signedAddress + "\n";
        }
    }
    QTest::newRow("many pieces") << clipboard << box << batch;
}

void TstStreamAddresses::pickUpBatch()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, box);
    QFETCH(QString, batch);
    QCOMPARE(StreamAddresses::pickUpBatch(clipboard, box), batch);
}

void TstStreamAddresses::canTransfer_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("playlist") << "http://h/a.m3u8" << true;
    // pickUpBatch takes a capital extension, but this check heeds case, so a box filled with such
    // addresses alone is refused.
    QTest::newRow("capital extension only") << "http://h/a.M3U8\nhttp://h/b.M3U8" << false;
    QTest::newRow("no scheme is fine") << "h/a.m3u8" << true;
}

void TstStreamAddresses::canTransfer()
{
    QFETCH(QString, box);
    QFETCH(bool, allowed);
    QCOMPARE(StreamAddresses::canTransfer(box), allowed);
}

void TstStreamAddresses::transferRows_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QStringList>("rows");

    const QString a1 = QStringLiteral("http://h/1.m3u8");
    const QString a2 = QStringLiteral("http://h/2.m3u8");
    const QString a3 = QStringLiteral("http://h/3.m3u8");
    const QString a4 = QStringLiteral("http://h/4.m3u8");

    QTest::newRow("filter: old rows first, each entry once")
        << QStringList{a1, a2} << a2 + "\n" + a3 + "\n" + a3 << true << QStringList{a1, a2, a3};
    QTest::newRow("filter: prefix of an earlier address dropped")
        << QStringList{a1 + "?s=1"} << a1 + "\n" + a2 << true << QStringList{a1 + "?s=1", a2};
    QTest::newRow("filter: empty lines and rows dropped") << QStringList{QString(), a1} << "\n" + a2 + "\n\n"
                                                          << true << QStringList{a1, a2};
    QTest::newRow("filter: duplicates among old rows dropped")
        << QStringList{a1, a1} << a2 << true << QStringList{a1, a2};
    QTest::newRow("filter: lines without a playlist are taken")
        << QStringList() << "h/a.m3u8\nnotes" << true << QStringList{"h/a.m3u8", "notes"};
    QTest::newRow("filter: box lines in CRLF form") << QStringList() << a1 + "\r\n" + a2 + "\r\n"
                                                    << true << QStringList{a1, a2};
    // Without the filter the old list has no part in the result, and every line of the box becomes
    // a row, here three.
    QTest::newRow("no filter: old rows replaced, empty line kept")
        << QStringList{a1, a2} << a3 + "\n\n" + a4 << false << QStringList{a3, QString(), a4};
    QTest::newRow("no filter: repeats kept")
        << QStringList() << a1 + "\n" + a1 << false << QStringList{a1, a1};
    QTest::newRow("no filter: final break gives one empty row") << QStringList() << a1 + "\n"
                                                                << false << QStringList{a1, QString()};
    // Unlike in pickUpBatch, the lone surrogate comes back unchanged, as a row of its own.
    QTest::newRow("filter: stray surrogate does not join lines")
        << QStringList() << QString(QChar(0xD800)) + "\n" + a1 << true
        << QStringList{QString(QChar(0xD800)), a1};

    // Enough entries for the indexed test: old rows first, a repeat or a prefix of anything
    // before it goes, in the list as in the box; the test heeds case.
    QStringList list;
    QString box;
    QStringList rows;
    QStringList newRows;
    // For i = 0 the bare address goes as a prefix, in the list and again in the box, and only the
    // upper-case line is new. For i = 1 both box lines are new. Old and new rows are collected
    // apart because all list rows come first: 13 old, then 87 new.
    for (int i = 0; i < 50; ++i) {
        const QString address = QStringLiteral("https://cdn.example.com/v/%1/index.m3u8").arg(i);
        if (i % 4 == 0) {
            list += address + "?sign=1";
            list += address;
            rows += address + "?sign=1";
        } else {
            newRows += address;
        }
        box += address + "\r\n" + address.toUpper() + "\n\n";
        newRows += address.toUpper();
    }
    QTest::newRow("filter: many entries") << list << box << true << rows + newRows;
}

void TstStreamAddresses::transferRows()
{
    QFETCH(QStringList, list);
    QFETCH(QString, box);
    QFETCH(bool, filter);
    QFETCH(QStringList, rows);
    QCOMPARE(StreamAddresses::transferRows(list, box, filter), rows);
}

void TstStreamAddresses::transferStopsWhenAsked_data()
{
    QTest::addColumn<int>("stopAtAsk");
    QTest::newRow("first ask") << 1;
    QTest::newRow("third ask") << 3;
}

// Closing the address window asks a running transfer to stop: the transfer gives up with no rows
// at the first yes and asks no more.
void TstStreamAddresses::transferStopsWhenAsked()
{
    QFETCH(int, stopAtAsk);
    // The box must be large enough for the transfer to ask three times; with fewer asks the final
    // count would fall short of stopAtAsk.
    QString box;
    for (int i = 0; i < 40000; ++i)
        box += QStringLiteral("https://cdn.example.com/v/%1/index.m3u8?sign=%2\n").arg(i).arg(i * 31);
    int asks = 0;
    // The callback goes on saying yes once stopAtAsk is reached, so a transfer that asked again
    // would push the count past it and fail the last check.
    const QStringList rows = StreamAddresses::transferRows({QStringLiteral("http://h/1.m3u8")}, box, true,
                                                           [&] { return ++asks >= stopAtAsk; });
    // Even the old row is absent: a stopped transfer returns nothing rather than part of the
    // result.
    QVERIFY(rows.isEmpty());
    QCOMPARE(asks, stopAtAsk);
}

QTEST_GUILESS_MAIN(TstStreamAddresses)
#include "tst_streamaddresses.moc"
