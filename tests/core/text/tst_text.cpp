/*
 * Checks the suffix array under SubstringIndex, the substring lookup built from a list of texts,
 * and the repair of broken UTF-16 in TextLines. The suffix array is compared with one sorted by
 * brute force, so its rows give only the input; the other two tests list the expected result in
 * each row.
 */
#include "core/text/SubstringIndex.h"
#include "core/text/TextLines.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using Symbols = std::vector<std::int32_t>;
// Test columns keep their values through Qt's meta-type system, so the vector type has to be
// declared to it.
Q_DECLARE_METATYPE(Symbols)

class TstText : public QObject
{
    Q_OBJECT

private slots:
    void suffixArray_data();
    void suffixArray();
    void firstContaining_data();
    void firstContaining();
    void validUtf16_data();
    void validUtf16();
};

namespace
{
// Meant for plain ASCII: where char is signed, a byte above 127 would turn into a negative symbol,
// below the 0 from which the test starts its upper bound.
Symbols symbolsOf(const QByteArray &text)
{
    return Symbols(text.begin(), text.end());
}

Symbols randomSymbols(int size, int alphabet, quint32 seed)
{
    // The fixed seed gives the same symbols on every run, so a failure can be repeated; values run
    // from 0 to alphabet - 1.
    QRandomGenerator random(seed);
    Symbols s(size);
    for (auto &c : s)
        c = std::int32_t(random.bounded(alphabet));
    return s;
}
} // namespace

void TstText::suffixArray_data()
{
    QTest::addColumn<Symbols>("symbols");
    QTest::newRow("empty") << Symbols();
    QTest::newRow("one") << symbolsOf("a");
    QTest::newRow("two falling") << symbolsOf("ba");
    QTest::newRow("one letter repeated") << symbolsOf(QByteArray(300, 'a'));
    QTest::newRow("mississippi") << symbolsOf("mississippi");
    QTest::newRow("period two") << symbolsOf(QByteArray("ab").repeated(200));
    QTest::newRow("nested repeats") << symbolsOf(QByteArray("abaababaabaababaababa").repeated(20));
    QTest::newRow("two letters at random") << randomSymbols(5000, 2, 1);
    QTest::newRow("wide alphabet at random") << randomSymbols(3000, 70000, 2);
}

void TstText::suffixArray()
{
    QFETCH(Symbols, symbols);
    std::int32_t upper = 0;
    for (const auto c : symbols)
        upper = std::max(upper, c);
    Symbols expected(symbols.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = std::int32_t(i);
    // Sorts the start positions by the suffixes they begin, a suffix that is a prefix of another
    // coming first: "ba" gives 1, 0. No two suffixes have the same length, so none are equal and
    // the order is unique.
    std::sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
        return std::lexicographical_compare(symbols.begin() + a, symbols.end(), symbols.begin() + b,
                                            symbols.end());
    });
    QCOMPARE(SubstringIndex::suffixArray(symbols, upper), expected);
}

void TstText::firstContaining_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<qsizetype>("first");

    const QStringList addresses{"http://h/a.m3u8?s=1", "http://h/b.m3u8", "http://h/a.m3u8"};
    QTest::newRow("whole text") << addresses << "http://h/b.m3u8" << qsizetype(1);
    // The third text matches exactly, but the first one contains the piece too, and the lowest
    // index wins.
    QTest::newRow("prefix of an earlier text") << addresses << "http://h/a.m3u8" << qsizetype(0);
    QTest::newRow("inside a text") << addresses << "b.m3u" << qsizetype(1);
    QTest::newRow("nowhere") << addresses << "http://h/c.m3u8" << qsizetype(-1);
    QTest::newRow("never across two texts") << addresses << "s=1http" << qsizetype(-1);
    QTest::newRow("longer than every text") << addresses << "http://h/a.m3u8?s=1&t=2" << qsizetype(-1);
    QTest::newRow("case heeded") << addresses << "HTTP" << qsizetype(-1);
    QTest::newRow("empty piece") << addresses << "" << qsizetype(0);
    QTest::newRow("no texts") << QStringList() << "a" << qsizetype(-1);
    // Empty texts still take up an index, so x is found at 2.
    QTest::newRow("empty texts") << QStringList{"", "", "x"} << "x" << qsizetype(2);
    QTest::newRow("characters beyond the basic plane")
        << QStringList{QString::fromUtf8("视频"), QString::fromUtf8("a😀b")} << QString::fromUtf8("😀")
        << qsizetype(1);
    // A zero is an ordinary character here: two zeros in the first text must not match three,
    // whatever follows that text in the index.
    QTest::newRow("zero characters") << QStringList{QString(2, QChar(0)), QString(3, QChar(0))}
                                     << QString(3, QChar(0)) << qsizetype(1);
}

void TstText::firstContaining()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, piece);
    QFETCH(qsizetype, first);
    QCOMPARE(SubstringIndex(texts).firstContaining(piece), first);
}

void TstText::validUtf16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("valid");
    const QChar high(0xD83D), low(0xDE00), replacement(QChar::ReplacementCharacter);
    QTest::newRow("pair kept") << QString("a") + high + low << QString("a") + high + low;
    QTest::newRow("lone high at the end") << QString("a") + high << QString("a") + replacement;
    QTest::newRow("lone low at the start") << QString(low) + "a" << QString(replacement) + "a";
    QTest::newRow("pair in the wrong order") << QString(low) + high << QString(replacement) + replacement;
    // The first high has no low right after it and is replaced; the second forms a pair with the
    // low and stays.
    QTest::newRow("two highs then a low") << QString(high) + high + low << QString(replacement) + high + low;
}

void TstText::validUtf16()
{
    QFETCH(QString, text);
    QFETCH(QString, valid);
    QCOMPARE(TextLines::withValidUtf16(text), valid);
}

QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
