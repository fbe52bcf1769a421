/*
 * Checks how installed fonts become the entries of a selection box, which entry gets selected, and
 * how an entry leads back to its font file. Hand-made font lists test the naming and choosing
 * rules, and font files built in memory test the reading of family names, so those tests do not
 * depend on what is installed. The last two tests use the machine's own fonts and need the file
 * that WqyFile names.
 */
#include "core/clip/FontList.h"
#include "core/platform/FontNameTable.h"
#include "core/platform/SystemFonts.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace
{

// The fonts-wqy-microhei package that the set-up installs.
const QString WqyFile = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");

// One record of a name table. The text goes into the file byte for byte, so its encoding must fit
// the platform: UTF-16BE for platform 3, single bytes for the Macintosh name.
struct NameRecord {
    quint16 platform, encoding, language, nameId;
    QByteArray text; // already encoded
};

QByteArray be16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}
QByteArray utf16be(const QString &s)
{
    QByteArray b;
    for (QChar c : s)
        b += be16(c.unicode());
    return b;
}

// A font file holding nothing but a table directory and a name table.
QByteArray fontWithNames(const QList<NameRecord> &records, bool collection = false)
{
    // Offsets in the table directory count from the start of the file. A collection puts 16 bytes
    // before the font (tag, version, font count, one offset), so the font's own offsets move by
    // 16.
    const quint32 start = collection ? 16 : 0;
    QByteArray strings;
    // The third number is where the strings begin, counted from the start of the name table: 6
    // header bytes and 12 for each record, so 30 with two records.
    QByteArray name = be16(0) + be16(quint16(records.size())) + be16(quint16(6 + 12 * records.size()));
    for (const NameRecord &r : records) {
        // A string's offset is the length of the strings gathered so far, so it has to be written
        // before the text is appended: after SimHei, 12 bytes, the next record gets offset 12.
        name += be16(r.platform) + be16(r.encoding) + be16(r.language) + be16(r.nameId) +
                be16(quint16(r.text.size())) + be16(quint16(strings.size()));
        strings += r.text;
    }
    name += strings;
    // 12 header bytes and two directory entries of 16 put the name table at 44, or at 60 in a
    // collection.
    const quint32 nameAt = start + 12 + 16 * 2;
    QByteArray font = be32(0x00010000) + be16(2) + be16(0) + be16(0) + be16(0);
    // An entry ahead of the name table makes the reader search the directory by tag; simply taking
    // the first entry would fail.
    font += be32(0x68656164) + be32(0) + be32(0) + be32(0); // 'head', empty
    font += be32(0x6E616D65) + be32(0) + be32(nameAt) + be32(quint32(name.size()));
    font += name;
    if (collection)
        return QByteArray("ttcf") + be32(0x00010000) + be32(1) + be32(start) + font;
    return font;
}

} // namespace

class TestFontList : public QObject
{
    Q_OBJECT

private slots:
    void entries()
    {
        // The font without a family name gets no entry, and the file part loses just its last
        // suffix: Noto.Sans.Bold.otf gives Noto.Sans.Bold.
        const QList<Platform::FontFile> fonts{{"黑体", "/fonts/simhei.ttf"},
                                              {"", "/usr/share/fonts/broken.ttf"},
                                              {"Noto Sans", "/usr/share/fonts/a.b/Noto.Sans.Bold.otf"},
                                              {"NoExt", "/fonts/plain"}};
        QCOMPARE(FontList::entries(fonts),
                 QStringList({"黑体(simhei)", "Noto Sans(Noto.Sans.Bold)", "NoExt(plain)"}));
        QCOMPARE(FontList::fileOf(fonts, "Noto Sans(Noto.Sans.Bold)"),
                 QStringLiteral("/usr/share/fonts/a.b/Noto.Sans.Bold.otf"));
        QCOMPARE(FontList::fileOf(fonts, "(broken)"), QString());
        QCOMPARE(FontList::fileOf(fonts, "黑体"), QString());
    }

    void pick_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<int>("picked");
        // Two entries begin with 黑体; the first of them wins, so the prefix row expects 1 and not
        // 2.
        const QStringList list{"Arial(arial)", "黑体(simhei)", "黑体 Bold(simheib)"};
        QTest::newRow("prefix") << list << "黑体"
                                << "" << 1;
        QTest::newRow("whole entry") << list << "黑体 Bold(simheib)"
                                     << "" << 2;
        QTest::newRow("case ignored") << list << "ARIAL"
                                      << "" << 0;
        QTest::newRow("none matches: the first") << list << "宋体"
                                                 << "" << 0;
        QTest::newRow("empty wanted: the first") << list << ""
                                                 << "" << 0;
        QTest::newRow("empty list") << QStringList{} << "黑体"
                                    << "" << -1;
        const QStringList chinese{"Z003(Z003-MediumItalic)", "DejaVu Sans(DejaVuSans)",
                                  "WenQuanYi Micro Hei(wqy-microhei)"};
        QTest::newRow("not installed: the stand-in") << chinese << "黑体"
                                                     << "WenQuanYi Micro Hei(wqy-microhei)" << 2;
        QTest::newRow("installed: the stand-in is not needed") << chinese << "dejavu"
                                                               << "WenQuanYi Micro Hei(wqy-microhei)" << 1;
        QTest::newRow("stand-in not listed: the first") << chinese << "黑体"
                                                        << "Noto(noto)" << 0;
        QTest::newRow("stand-in only a prefix: the first") << chinese << "黑体"
                                                           << "WenQuanYi" << 0;
    }
    void pick()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, wanted);
        QFETCH(QString, standIn);
        QFETCH(int, picked);
        QCOMPARE(FontList::pick(entries, wanted, standIn), picked);
    }

    void boxStandsInTheChineseFont()
    {
        // The unnamed font shifts the numbering: the Chinese font is at 2 in this list but at 1
        // among the box's entries, and selected counts entries.
        const QList<Platform::FontFile> fonts{{"Z003", "/f/Z003-MediumItalic.t1"},
                                              {"", "/f/unnamed.ttf"},
                                              {"WenQuanYi Micro Hei", "/f/wqy-microhei.ttc"}};
        QCOMPARE(FontList::entryOfFile(fonts, "/f/wqy-microhei.ttc"),
                 QStringLiteral("WenQuanYi Micro Hei(wqy-microhei)"));
        QCOMPARE(FontList::entryOfFile(fonts, "/f/unnamed.ttf"), QString());
        QCOMPARE(FontList::entryOfFile(fonts, ""), QString());

        FontList::Box box = FontList::box(fonts, "黑体", "/f/wqy-microhei.ttc");
        QCOMPARE(box.entries, QStringList({"Z003(Z003-MediumItalic)", "WenQuanYi Micro Hei(wqy-microhei)"}));
        QCOMPARE(box.selected, 1);
        QCOMPARE(FontList::box(fonts, "z003", "/f/wqy-microhei.ttc").selected, 0);
        // No font covers Chinese: as before, the first.
        QCOMPARE(FontList::box(fonts, "黑体", "").selected, 0);
        QCOMPARE(FontList::box({}, "黑体", "/f/wqy-microhei.ttc").selected, -1);
    }

    void nameTable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("family");
        // Platform 3 marks Windows names and 1 Macintosh names; name id 1 is the family and 2 the
        // style. The languages are US English, Simplified Chinese and Japanese.
        const NameRecord english{3, 1, 0x0409, 1, utf16be("SimHei")};
        const NameRecord chinese{3, 1, 0x0804, 1, utf16be("黑体")};
        const NameRecord style{3, 1, 0x0804, 2, utf16be("常规")};
        const NameRecord mac{1, 0, 0, 1, QByteArray("MacName")};
        const NameRecord other{3, 1, 0x0411, 1, utf16be("Japanese")};
        // The wanted name stands last, behind an English family name and a style in the preferred
        // language, so neither the order nor the language alone can decide.
        QTest::newRow("preferred language") << fontWithNames({english, style, chinese}) << "黑体";
        QTest::newRow("English next") << fontWithNames({other, english, mac}) << "SimHei";
        QTest::newRow("any Windows name") << fontWithNames({mac, other}) << "Japanese";
        QTest::newRow("Macintosh name last") << fontWithNames({mac, style}) << "MacName";
        QTest::newRow("collection: first font") << fontWithNames({chinese}, true) << "黑体";
        QTest::newRow("no family") << fontWithNames({style}) << "";
        QTest::newRow("not a font") << QByteArray("GIF89a not a font at all") << "";
        QTest::newRow("empty file") << QByteArray() << "";
        QByteArray cut = fontWithNames({english});
        // SimHei takes 12 bytes at the very end of the file. With 4 cut off, the record still
        // promises 12, and the reader must give no name instead of SimH.
        cut.chop(4);
        QTest::newRow("string beyond the end") << cut << "";
        QTest::newRow("truncated directory") << fontWithNames({english}).left(20) << "";
    }
    void nameTable()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, family);
        QCOMPARE(FontNameTable::familyName(file), family);
    }

    // The fonts of this machine as fontconfig lists them: the font the set-up installs is there,
    // named like fontconfig names it, and the name table reader agrees with its localised names.
    void systemFontsOfThisMachine()
    {
        const QList<Platform::FontFile> fonts = Platform::systemFonts();
        QVERIFY(!fonts.isEmpty());
        QSet<QString> paths;
        for (const Platform::FontFile &font : fonts) {
            QVERIFY2(QFileInfo(font.path).isFile(), qPrintable(font.path));
            QVERIFY2(!paths.contains(font.path), qPrintable(font.path));
            paths.insert(font.path);
        }
        QVERIFY2(paths.contains(WqyFile), "fonts-wqy-microhei is part of the set-up");
        const QStringList entries = FontList::entries(fonts);
        QVERIFY(entries.contains(QStringLiteral("WenQuanYi Micro Hei(wqy-microhei)")));
        QCOMPARE(FontList::fileOf(fonts, QStringLiteral("WenQuanYi Micro Hei(wqy-microhei)")), WqyFile);

        QFile file(WqyFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(FontNameTable::familyName(bytes, 0x0804), QStringLiteral("文泉驿微米黑"));
        QCOMPARE(FontNameTable::familyName(bytes, 0x0409), QStringLiteral("WenQuanYi Micro Hei"));
    }

    // Which installed font draws Chinese, and which characters a font cannot draw, as fontconfig
    // tells them; a font file outside the system's folders is read from the file itself.
    void coverageOfThisMachinesFonts()
    {
        const QList<Platform::FontFile> fonts = Platform::systemFonts();
        const QString chinese = Platform::chineseFontFile();
        // An empty or unlisted path has no entry, so this also fails when no Chinese font was
        // found.
        QVERIFY2(!FontList::entryOfFile(fonts, chinese).isEmpty(), qPrintable(chinese));
        QCOMPARE(Platform::charactersMissing(chinese, QStringLiteral("100% 中文字幕")), QString());
        QCOMPARE(Platform::charactersMissing(WqyFile, QStringLiteral("滚动\t字幕 ABC")), QString());

        QString latin; // a font of the system without Chinese characters
        for (const Platform::FontFile &font : fonts) {
            // A file that cannot be read reports nothing missing either, so the result is compared
            // with exactly this character. Without a break, the last such font is kept.
            if (Platform::charactersMissing(font.path, QStringLiteral("中")) == QStringLiteral("中"))
                latin = font.path;
        }
        QVERIFY2(!latin.isEmpty(), "no font without Chinese characters installed");
        // Each missing character once, in the text's order; blanks and what the font has pass.
        QCOMPARE(Platform::charactersMissing(latin, QStringLiteral("100% 中文\u3000文中 a")),
                 QStringLiteral("中文"));

        QTemporaryDir dir;
        // Quote, blank, colon and backslash in the name check that the path reaches the font
        // reader unchanged.
        const QString copy = dir.filePath(QStringLiteral("it's 1:2\\font.ttc"));
        QVERIFY(QFile::copy(latin, copy));
        QCOMPARE(Platform::charactersMissing(copy, QStringLiteral("a中b")), QStringLiteral("中"));
        // QFile::copy does not replace a file, hence the removal. The path stays the same while
        // the font changes, so an answer remembered by path would fail the next check.
        QVERIFY(QFile::remove(copy) && QFile::copy(WqyFile, copy));
        QCOMPARE(Platform::charactersMissing(copy, QStringLiteral("a中b")), QString());
        // What cannot be read cannot be judged here; the encoder's run will tell.
        QCOMPARE(Platform::charactersMissing(dir.filePath("none.ttf"), QStringLiteral("中")), QString());
        QFile bad(dir.filePath("bad.ttf"));
        QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("not a font") > 0);
        bad.close();
        QCOMPARE(Platform::charactersMissing(dir.filePath("bad.ttf"), QStringLiteral("中")), QString());
    }
};

// A core application is enough, so the tests run without a display. The moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFontList)
#include "tst_font_list.moc"
