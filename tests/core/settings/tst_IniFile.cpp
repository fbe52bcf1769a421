/*
 * Checks IniFile from two sides: the values it reads back and the bytes it leaves on disk. init
 * clears one shared path before a test or data row; the test then puts raw bytes there with
 * writeBytes or lets IniFile create the file, and looks at the result through IniFile and
 * fileBytes. With WriterVariable set, main runs writerMain instead of the tests, which gives the
 * two-process test real rival writers. Two tests list the shared folder, so a file left beside
 * config.ini would fail them.
 */
#include "core/platform/FileIdentity.h"
#include "core/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// A writer in another process: KORIMBO_INI_WRITER="<file>|<key prefix>" writes that many keys.
const char *WriterVariable = "KORIMBO_INI_WRITER";
// Both sides use this number: a child writes keys 0 to 149 under its prefix and the parent looks
// for the same range, so two writers make 300 keys in one section.
const int KeysPerWriter = 150;

int writerMain()
{
    // The separator must be there for at(1) to exist, and a path with '|' in it would be cut at
    // the wrong place.
    const QStringList what = qEnvironmentVariable(WriterVariable).split(QLatin1Char('|'));
    const IniFile ini(what.at(0));
    for (int i = 0; i < KeysPerWriter; ++i) {
        // One write call per key, not one writeMany: the two processes then have many moments to
        // meet, and a writer that put back a stale copy of the file would lose the other's keys.
        if (!ini.write(QStringLiteral("Shared"), what.at(1) + QString::number(i), QString::number(i)))
            return 1;
    }
    return 0;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    // Gives an empty array for a file that cannot be opened as well as for an empty one. The
    // checks for an absent mark therefore stand next to a check that finds content.
    QByteArray fileBytes() const
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Truncating makes these bytes the whole file, and the QFile closes as it goes out of scope,
    // before an IniFile reads it. A failed QVERIFY leaves only this helper: the test is marked as
    // failed, but its caller runs on.
    void writeBytes(const QByteArray &bytes) const
    {
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    // Qt Test calls this again before each data row, so no row sees the file of the one before.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("config.ini"));
        // readOnlyFileIsNeitherChangedNorFatal leaves the file without write permission, which can
        // stop its removal on some systems. Both results are ignored, as there may be no file at
        // all.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(m_path);
    }

    void roundTripOfChineseNames_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("folder") << "批量转换视频"
                                << "保存位置"
                                << "/home/用户/新媒体";
        QTest::newRow("letter") << "批量转换视频"
                                << "保存方式"
                                << "a";
        QTest::newRow("ascii names") << "Program"
                                     << "product_page"
                                     << "https://x.example/?cate=2";
        // Only the first '=' of the line may part key and value, and the backslash at the end must
        // not be taken as an escape.
        QTest::newRow("blanks and equals inside") << "原视频"
                                                  << "打开位置1"
                                                  << "C:\\a b\\c=d\\";
        QTest::newRow("empty value") << "批量剪辑视频"
                                     << "z1"
                                     << "";
        // The emoji has no code in GBK; GB18030 extends GBK with four-byte codes, one of them for
        // it.
        QTest::newRow("beyond GBK") << "批量剪辑视频"
                                    << "z2"
                                    << "字幕 😀 ㈠";
        // Blanks at the ends of an unquoted value are dropped on reading, as handWrittenLayouts
        // shows, so values like this come back whole only if the write protects the blanks.
        QTest::newRow("trailing blank") << "批量转换视频"
                                        << "保存位置"
                                        << "/home/u/My Videos ";
        QTest::newRow("blanks at both ends") << "批量剪辑视频"
                                             << "x4"
                                             << "  字幕 ";
        QTest::newRow("ideographic blank at the end") << "批量剪辑视频"
                                                      << "x5"
                                                      << "字幕\u3000";
        QTest::newRow("blanks only") << "批量剪辑视频"
                                     << "x6"
                                     << "   ";
        QTest::newRow("quotes around the value") << "批量剪辑视频"
                                                 << "x7"
                                                 << "\"引号\"";
        // The same quote is the first and the last character of the value; it must not pass for a
        // pair and be taken off.
        QTest::newRow("one quote") << "批量剪辑视频"
                                   << "x8"
                                   << "\"";
        QTest::newRow("quote at one end") << "批量剪辑视频"
                                          << "x9"
                                          << "\"a b";
    }
    void roundTripOfChineseNames()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const IniFile ini(m_path);
        QVERIFY(ini.write(section, key, value));
        // A second IniFile on the same path does the reading, so the value has to come from the
        // file and not from anything the first object holds.
        QCOMPARE(IniFile(m_path).read(section, key, QStringLiteral("default")), value);
        QVERIFY(!fileBytes().startsWith("\xEF\xBB\xBF"));
    }

    void gbkFileWrittenElsewhereReadsBack()
    {
        const QString text = QStringLiteral("[批量转换视频]\r\n保存位置=D:\\视频\\新媒体\r\n保存方式=a\r\n"
                                            "[原视频]\r\n打开位置1=E:\\素材\\\r\n");
        QStringEncoder gbk("GBK");
        const QByteArray bytes = gbk.encode(text);
        QVERIFY(!gbk.hasError());
        // The very bytes of "批量" in GBK, so the fixture cannot be UTF-8 by accident.
        QVERIFY(bytes.startsWith("[\xC5\xFA\xC1\xBF"));
        writeBytes(bytes);

        const IniFile ini(m_path);
        QCOMPARE(ini.read(QStringLiteral("批量转换视频"), QStringLiteral("保存位置")),
                 QStringLiteral("D:\\视频\\新媒体"));
        QCOMPARE(ini.read(QStringLiteral("批量转换视频"), QStringLiteral("保存方式")), QStringLiteral("a"));
        QCOMPARE(ini.read(QStringLiteral("原视频"), QStringLiteral("打开位置1")),
                 QStringLiteral("E:\\素材\\"));

        // A write keeps the file in the same encoding.
        QVERIFY(ini.write(QStringLiteral("原视频"), QStringLiteral("打开位置2"), QStringLiteral("F:\\片\\")));
        // The part before the first '\n' is the old section line; finding its bytes at the start
        // shows that the write did not recode it. No GBK character contains the byte of '\n', so
        // the cut falls at a real line end.
        QVERIFY(fileBytes().startsWith(bytes.left(bytes.indexOf('\n'))));
        QVERIFY(fileBytes().contains(QByteArray(gbk.encode(QStringLiteral("打开位置2=F:\\片\\")))));
    }

    void encodingOfAFileSavedElsewhere_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("parallel"); // what [程序] 同时处理 reads as
        QTest::addColumn<QString>("url");      // and [程序] encoder_package_url
        const QString text = QStringLiteral("[程序]\r\nencoder_package_url=https://例子.cn/编码器.tar.xz\r\n"
                                            "同时处理=2\r\n");
        const QString url = QStringLiteral("https://例子.cn/编码器.tar.xz");
        QStringEncoder gbk("GBK");
        QTest::newRow("UTF-8 without a mark") << text.toUtf8() << "2" << url;
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << "2" << url;
        QTest::newRow("GBK") << QByteArray(gbk.encode(text)) << "2" << url;
        // Bytes below 0x80 mean the same in either encoding, so the old text settles nothing here.
        // The row shows which encoding the first Chinese key is then written in.
        QTest::newRow("ASCII alone") << QByteArray("[x]\r\ny=1\r\n") << "unset"
                                     << "unset";
        // One byte that is no UTF-8 makes the whole file the system's code page: its UTF-8
        // section name then names another section.
        QTest::newRow("UTF-8 but for one byte") << text.toUtf8() + QByteArray("; \xFF\r\n") << "unset"
                                                << "unset";
    }

    // A file an editor saved as UTF-8 is read as such; the program's next write puts it back in
    // its own encoding, every key kept.
    void encodingOfAFileSavedElsewhere()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, parallel);
        QFETCH(QString, url);
        writeBytes(bytes);
        const IniFile ini(m_path);
        const QString program = QStringLiteral("程序");
        QCOMPARE(ini.read(program, QStringLiteral("同时处理"), QStringLiteral("unset")), parallel);
        QCOMPARE(ini.read(program, QStringLiteral("encoder_package_url"), QStringLiteral("unset")), url);

        // The write goes to another section, yet it may recode the whole file, so a key read above
        // is read once more to see that it came through.
        QVERIFY(ini.write(QStringLiteral("原视频"), QStringLiteral("打开位置1"), QStringLiteral("/素材/")));
        QCOMPARE(ini.read(program, QStringLiteral("同时处理"), QStringLiteral("unset")), parallel);
        QCOMPARE(ini.read(QStringLiteral("原视频"), QStringLiteral("打开位置1")), QStringLiteral("/素材/"));
        QStringEncoder gb18030("GB18030");
        QVERIFY(fileBytes().contains(QByteArray(gb18030.encode(QStringLiteral("打开位置1=/素材/")))));
        QVERIFY(!fileBytes().startsWith("\xEF\xBB\xBF"));
    }

    // A UTF-8 file with one broken byte is read in the code page; its text in the code page would
    // then pass for UTF-8 and read as other text. The write keeps every key as it was read, and
    // writing the same value again leaves the file as it is.
    void brokenUtf8KeepsWhatWasRead()
    {
        // The lone E8 opens a three-byte UTF-8 character and the file ends there, which breaks it
        // as UTF-8. The six bytes of 批量, E6 89 B9 E9 87 8F, are two characters in UTF-8 but also
        // three valid pairs in GBK, so they can be read both ways.
        writeBytes(QStringLiteral("[x]\r\ny=批量\r\n[批量").toUtf8() + "\xE8");
        const IniFile ini(m_path);
        // Kept as read and not compared with 批量, since the code page turns those bytes into other
        // text. What counts is that the write does not change it.
        const QString y = ini.read(QStringLiteral("x"), QStringLiteral("y"));
        QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(ini.read(QStringLiteral("x"), QStringLiteral("y")), y);
        QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("v"));
        const QByteArray once = fileBytes();
        QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(fileBytes(), once);
    }

    void byteOrderMarkIsSkipped()
    {
        // An editor saved the file as UTF-8 with a mark; the first section must still count.
        writeBytes(
            "\xEF\xBB\xBF[\xE6\x89\xB9\xE9\x87\x8F\xE8\xBD\xAC\xE6\x8D\xA2\xE8\xA7\x86\xE9\xA2\x91]\r\n"
            "\xE4\xBF\x9D\xE5\xAD\x98\xE6\x96\xB9\xE5\xBC\x8F=a\r\n");
        // If the mark stayed on the first line, that line would not begin with '[', and the key
        // below it would belong to no section.
        const IniFile ini(m_path);
        QCOMPARE(ini.read(QStringLiteral("批量转换视频"), QStringLiteral("保存方式")), QStringLiteral("a"));
        QVERIFY(ini.write(QStringLiteral("批量转换视频"), QStringLiteral("保存位置"), QStringLiteral("/v")));
        QCOMPARE(ini.read(QStringLiteral("批量转换视频"), QStringLiteral("保存方式")), QStringLiteral("a"));
        QCOMPARE(ini.read(QStringLiteral("批量转换视频"), QStringLiteral("保存位置")), QStringLiteral("/v"));
        // Still one copy of the section, and the file is back in its own encoding.
        QStringEncoder gb18030("GB18030");
        const QByteArray header = gb18030.encode(QStringLiteral("[批量转换视频]"));
        QCOMPARE(fileBytes().count(header), 1);
        QVERIFY(fileBytes().startsWith(header));
    }

    void handWrittenLayouts_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("value");
        QTest::newRow("blanks around equals") << QByteArray("[A]\r\n  k =  v w  \r\n") << "v w";
        // Order matters: the blanks outside the quotes are dropped first, then the quotes, and
        // what they enclosed is left alone.
        QTest::newRow("quoted keeps its blanks") << QByteArray("[A]\r\nk= \" v \" \r\n") << " v ";
        // Both sections have k: only when a lone CR ends a line is [A] a header of its own, and
        // the answer y instead of x.
        QTest::newRow("bare CR line ends") << QByteArray("[B]\rk=x\r[A]\rk=y\r") << "y";
        QTest::newRow("no final line break") << QByteArray("[A]\nk=z") << "z";
    }
    void handWrittenLayouts()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, value);
        writeBytes(content);
        QCOMPARE(IniFile(m_path).read(QStringLiteral("A"), QStringLiteral("k")), value);
    }

    void namesCompareWithoutCase()
    {
        writeBytes("[Program]\r\nProduct_Page = https://a.example/ \r\n");
        const IniFile ini(m_path);
        QCOMPARE(ini.read(QStringLiteral("PROGRAM"), QStringLiteral("product_page")),
                 QStringLiteral("https://a.example/"));
        // The names differ in case from the file's. The file's own spelling stays, while the
        // blanks around '=' and after the value go.
        QVERIFY(ini.write(QStringLiteral("program"), QStringLiteral("PRODUCT_PAGE"), QStringLiteral("b")));
        QCOMPARE(ini.read(QStringLiteral("Program"), QStringLiteral("Product_Page")), QStringLiteral("b"));
        // Replaced in place, not added as a second key or section.
        QCOMPARE(fileBytes(), QByteArray("[Program]\r\nProduct_Page=b\r\n"));
    }

    void defaultsWhenMissing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("other section") << QByteArray("[B]\r\nk=v\r\n") << true;
        QTest::newRow("other key") << QByteArray("[A]\r\nj=v\r\n") << true;
        // A key above the first header belongs to no section; the [A] further down must not claim
        // it.
        QTest::newRow("key before any section") << QByteArray("k=v\r\n[A]\r\n") << true;
        QTest::newRow("commented out") << QByteArray("[A]\r\n;k=v\r\n") << true;
    }
    void defaultsWhenMissing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fileExists);
        if (fileExists)
            writeBytes(content);
        QCOMPARE(IniFile(m_path).read(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("默认")),
                 QStringLiteral("默认"));
    }

    void otherKeysAreKept()
    {
        const IniFile ini(m_path);
        QVERIFY(ini.write(QStringLiteral("批量转换视频"), QStringLiteral("保存位置"), QStringLiteral("/a")));
        QVERIFY(ini.write(QStringLiteral("批量合并视频"), QStringLiteral("保存位置"), QStringLiteral("/b")));
        // By now 批量合并视频 is the last section. A new key simply added at the end of the file would
        // land there, so it has to be inserted further up.
        QVERIFY(ini.write(QStringLiteral("批量转换视频"), QStringLiteral("保存方式"), QStringLiteral("a")));
        QVERIFY(ini.write(QStringLiteral("批量转换视频"), QStringLiteral("保存位置"), QStringLiteral("/c")));
        QCOMPARE(ini.read(QStringLiteral("批量转换视频"), QStringLiteral("保存位置")), QStringLiteral("/c"));
        QCOMPARE(ini.read(QStringLiteral("批量合并视频"), QStringLiteral("保存位置")), QStringLiteral("/b"));
        QCOMPARE(ini.read(QStringLiteral("批量转换视频"), QStringLiteral("保存方式")), QStringLiteral("a"));
        // The new key joined its own section instead of ending up under the merge section.
        const QString text = QString::fromUtf8(fileBytes()); // ASCII-only lines are enough to check order
        QVERIFY(text.indexOf(QStringLiteral("=a")) < text.indexOf(QStringLiteral("=/b")));
    }

    void readOnlyFileIsNeitherChangedNorFatal()
    {
        writeBytes("[A]\r\nk=old\r\n");
        // On Unix a rename over a read-only file needs only the folder's permission, and m_dir is
        // writable. A write that replaces the file must therefore look at the file's own
        // permission to refuse.
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const IniFile ini(m_path);
        QVERIFY(!ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new")));
        QVERIFY(!ini.write(QStringLiteral("A"), QStringLiteral("other"), QStringLiteral("new")));
        QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("old"));
        QCOMPARE(fileBytes(), QByteArray("[A]\r\nk=old\r\n"));
    }

    void missingFolderWriteFailsQuietly()
    {
        const IniFile ini(m_dir.filePath(QStringLiteral("absent/config.ini")));
        QVERIFY(!ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void writesReplaceTheFileLeavingNoTemporaries()
    {
        const IniFile ini(m_path);
        // i % 3 keeps three keys in rotation: k1 gets 1, 4, 7 and so on up to 19, its last value.
        for (int i = 0; i < 20; ++i)
            QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("k%1").arg(i % 3), QString::number(i)));
        // Hidden files are listed too, since a temporary or lock file may begin with a dot.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("config.ini")});
        QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k1")), QStringLiteral("19"));
    }

    // Many keys at once give the very file that writing them one by one gives, on a file with
    // comments, blank lines, a duplicate section and a key already present; reading them at once
    // gives what reading them one by one gives.
    void manyKeysAtOnceAsOneByOne()
    {
        const QByteArray start = "; note\r\n[A]\r\nk2=old\r\n\r\n[B]\r\nx=1\r\n[a]\r\nk3=dup\r\n";
        // K2 must meet the k2 of the file, and k1 comes twice, so its later value has to win
        // within the single write as it does across the separate ones. k3 stands only in the
        // second section, [a].
        const QList<IniFile::Entry> values{{"k1", "一"}, {"K2", "二"}, {"k3", ""}, {"k1", "again"}};

        writeBytes(start);
        const IniFile ini(m_path);
        for (const IniFile::Entry &entry : values)
            QVERIFY(ini.write(QStringLiteral("A"), entry.first, entry.second));
        const QByteArray oneByOne = fileBytes();

        writeBytes(start);
        QVERIFY(ini.writeMany(QStringLiteral("A"), values));
        QCOMPARE(fileBytes(), oneByOne);

        // In a read the second member of an entry is the fallback. x is in [B] and k9 nowhere, so
        // they give d4 and d9; k3 was set to empty and gives that, not d3.
        const QList<IniFile::Entry> keys{{"k1", "d1"}, {"k2", "d2"}, {"k3", "d3"}, {"x", "d4"}, {"k9", "d9"}};
        QStringList single;
        for (const IniFile::Entry &key : keys)
            single << ini.read(QStringLiteral("a"), key.first, key.second);
        QCOMPARE(ini.readMany(QStringLiteral("a"), keys), single);
        QCOMPARE(single, QStringList({"again", "二", "", "d4", "d9"}));
    }

    // Writing what the file already says leaves the file itself alone (no replacement, no wait
    // for the disk); a changed value replaces it.
    void unchangedValuesDoNotReplaceTheFile()
    {
        const IniFile ini(m_path);
        QVERIFY(ini.writeMany(QStringLiteral("A"), {{"k", "v"}, {"j", "中"}}));
        // Taken once the file exists: the comparisons below ask whether it is still the same file,
        // which equal bytes alone would not tell.
        const FileIdentity first = FileIdentity::of(m_path);
        QVERIFY(first.valid);
        QVERIFY(ini.writeMany(QStringLiteral("a"), {{"K", "v"}, {"j", "中"}}));
        QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(FileIdentity::of(m_path), first);
        QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("w")));
        QVERIFY(FileIdentity::of(m_path) != first);
        QCOMPARE(ini.read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("w"));
    }

    // The window and korimbo-cli (or two of them) writing their own keys at the same time: every
    // key of both stays, and no lock file is left behind.
    void writersInTwoProcessesKeepEachOthersKeys()
    {
        const IniFile ini(m_path);
        QVERIFY(ini.write(QStringLiteral("Before"), QStringLiteral("k"), QStringLiteral("kept")));
        QProcess writers[2];
        const QStringList prefixes{QStringLiteral("window"), QStringLiteral("cli")};
        for (int w = 0; w < 2; ++w) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(WriterVariable, m_path + QLatin1Char('|') + prefixes.at(w));
            writers[w].setProcessEnvironment(environment);
            // Starts this very executable, where main sees the variable and runs writerMain. Both
            // children are started before the first wait, so they can run at the same time.
            writers[w].start(QCoreApplication::applicationFilePath(), {});
        }
        for (QProcess &writer : writers) {
            QVERIFY(writer.waitForFinished(120000));
            QCOMPARE(writer.exitCode(), 0);
        }
        // A lost or wrong value adds 1, so a failure gives the total out of 300 instead of
        // stopping at the first key.
        int missing = 0;
        for (const QString &prefix : prefixes) {
            for (int i = 0; i < KeysPerWriter; ++i)
                missing +=
                    ini.read(QStringLiteral("Shared"), prefix + QString::number(i)) != QString::number(i);
        }
        QCOMPARE(missing, 0);
        QCOMPARE(ini.read(QStringLiteral("Before"), QStringLiteral("k")), QStringLiteral("kept"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("config.ini")});
    }

    void lineBreaksInAValueDoNotAddKeys()
    {
        const IniFile ini(m_path);
        // Written as it stands, this value would become three lines: k=x, a section [B], and j=1
        // in it. Only the absence of that key is checked; what k reads back as is left open.
        QVERIFY(ini.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("x\r\n[B]\nj=1")));
        QCOMPARE(ini.read(QStringLiteral("B"), QStringLiteral("j"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }
};

// Written by hand in place of a Qt Test macro because the process must choose its role first. The
// application object comes before that choice; applicationFilePath needs it when the children are
// started.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(WriterVariable))
        return writerMain();
    TestIniFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_IniFile.moc"
