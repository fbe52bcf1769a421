/*
 * Checks how command-line inputs turn into an ordered list of file paths and addresses, and the
 * ordering function on its own. A small tree of empty files is made once in a temporary folder
 * before the tests run, and the tests share it. Expected names are written relative to that folder
 * and expanded before they are compared. The folder is also handed over as the base for relative
 * inputs in nearly every call, so the results do not hang on the directory the tests are started
 * from.
 */
#include "cli/CliInputs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// INPUT arguments become rows as the lists would take them: folders through the lists' folder
// walk and extension test, named files and addresses as they are, "-" from standard input.
class TestCliInputs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Results are compared as strings, so the expected paths need the platform's separators.
    QString path(const QString &relative) const { return QDir::toNativeSeparators(m_dir.filePath(relative)); }
    // Makes the parent folders first, since opening a file for writing does not create them. The
    // file stays empty: the tests need only names. A failed check here ends this helper alone; the
    // calling test is marked failed but runs on.
    void touch(const QString &relative)
    {
        QDir().mkpath(QFileInfo(m_dir.filePath(relative)).path());
        QFile f(m_dir.filePath(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A folder holding clip.MP4, x.Ts, a.mp4.bak, notes.txt and movie; a subfolder with a video,
        // a hidden one that is never searched.
        for (const char *name : {"lib/clip.MP4", "lib/x.Ts", "lib/a.mp4.bak", "lib/notes.txt", "lib/movie",
                                 "lib/sub/deep.mkv", "lib/.cache/hidden.mp4", "top.mov", "notes.txt",
                                 "sound/song.MP3", "sound/a.m4a", "sound/b.flac", "sound/c.wav",
                                 "sound/d.aac", "sound/e.ogg", "sound/clip.mp4", "sound/sub/f.mp3"})
            touch(QString::fromUtf8(name));
    }

    void rows_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("stdinText");
        QTest::addColumn<QStringList>("expected"); // paths relative to the temporary folder
        QTest::addColumn<bool>("nul");             // -0: standard input NUL-separated

        const QString address = QStringLiteral("https://cdn.example/live/index.m3u8?sign=1");
        // "missing.mp4" is never created and "notes.txt" is no video, yet both get a row: a named
        // input is tested neither for existence nor for its extension.
        QTest::newRow("named files are taken whatever they are")
            << QStringList{"top.mov", "notes.txt", "missing.mp4"} << QString()
            << QStringList{"top.mov", "notes.txt", "missing.mp4"} << false;
        QTest::newRow("an address stays as it is")
            << QStringList{address} << QString() << QStringList{address} << false;
        // The "./" is cleaned away, so both inputs give the same path, and duplicates are not
        // merged.
        QTest::newRow("the same file twice gives two rows")
            << QStringList{"top.mov", "./top.mov"} << QString() << QStringList{"top.mov", "top.mov"} << false;
        // The rows from standard input land where "-" stood, between the two named files. The
        // carriage return is dropped from "lib/sub", which is then walked as a folder; the empty
        // line and the one of two blanks give nothing.
        QTest::newRow("standard input, one INPUT a line, in place of -")
            << QStringList{"top.mov", "-", "notes.txt"}
            << QStringLiteral("lib/sub\r\n\n  \n") + address + "\n"
            << QStringList{"top.mov", "lib/sub/deep.mkv", address, "notes.txt"} << false;
        // The reader would return the same text again if asked, so a second "-" that read it would
        // show as a second "top.mov".
        QTest::newRow("standard input is read once")
            << QStringList{"-", "-"} << QStringLiteral("top.mov") << QStringList{"top.mov"} << false;
        // Joined to the base folder, an empty name would mean that folder itself, and its videos
        // would be added.
        QTest::newRow("blank arguments are not the working folder")
            << QStringList{"", " "} << QString() << QStringList{} << false;
        // As "find -print0" writes them: every name exactly, a line break, a carriage return and
        // blanks included; empty entries dropped, a last one without its NUL kept.
        const QChar nul(0);
        // The two NULs in a row make the empty entry. "lib/sub", the last entry, has no NUL after
        // it and is still walked as a folder.
        QTest::newRow("NUL-separated names, taken exactly")
            << QStringList{"-", "top.mov"}
            << QStringLiteral("two\nlines.mp4") + nul + " lead.mp4" + nul + nul + "cr\r" + nul + "lib/sub"
            << QStringList{"two\nlines.mp4", " lead.mp4", "cr\r", "lib/sub/deep.mkv", "top.mov"} << true;
        QTest::newRow("NUL-separated input without a NUL: one name, line breaks and all")
            << QStringList{"-"} << QStringLiteral("a.mp4\nb.mp4\n") << QStringList{"a.mp4\nb.mp4\n"} << true;
    }

    void rows()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, stdinText);
        QFETCH(QStringList, expected);
        QFETCH(bool, nul);

        QStringList wanted;
        // Addresses are expected unchanged; other entries become paths in the temporary folder.
        for (const QString &e : expected)
            wanted << (e.contains(QStringLiteral("://")) ? e : path(e));
        QCOMPARE(CliInputs::rows(
                     inputs, m_dir.path(), [&] { return stdinText; }, CliInputs::FolderFiles::Videos,
                     nul ? CliInputs::Separator::Nul : CliInputs::Separator::Line),
                 wanted);
    }

    // "clip.MP4" and "x.Ts" show that case is ignored in extensions, and "a.mp4.bak" that only the
    // last one counts. No input is "-", so an empty reader is enough.
    void folderWalk()
    {
        // The extension test, hidden folders never searched, subfolders searched; sorted by path
        // whatever order the file system lists them in.
        QCOMPARE(CliInputs::rows({"lib/"}, m_dir.path(), {}),
                 (QStringList{path("lib/clip.MP4"), path("lib/sub/deep.mkv"), path("lib/x.Ts")}));
    }

    void naturalOrder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("numbers as numbers") << "/v/clip 9.mp4"
                                            << "/v/clip 10.mp4";
        QTest::newRow("leading zeros") << "/v/ep 002.mp4"
                                       << "/v/ep 10.mp4";
        QTest::newRow("same number, fewer zeros first") << "/v/ep 01.mp4"
                                                        << "/v/ep 1.mp4";
        // The names hold 20 and 21 digits, both past the largest 64-bit value (about 1.8e19), so
        // the numbers cannot be compared by converting them to integers.
        QTest::newRow("longer number beyond 64 bits") << "/v/99999999999999999999.mp4"
                                                      << "/v/100000000000000000000.mp4";
        // A space sorts below "/", so comparing whole paths by character would put "a b" before
        // "a". Comparing one folder name at a time puts "a" first.
        QTest::newRow("folder by folder") << "/v/a/z.mp4"
                                          << "/v/a b/a.mp4";
        QTest::newRow("folder number") << "/v/day 2/z.mp4"
                                       << "/v/day 12/a.mp4";
        QTest::newRow("a prefix first") << "/v/clip.mp4"
                                        << "/v/clip.mp4.mkv";
        // "Z" has a lower character code than "a"; a locale's order would usually put "apple"
        // first.
        QTest::newRow("by character, not by locale") << "/v/Zoo.mp4"
                                                     << "/v/apple.mp4";
    }

    void naturalOrder()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Sorting needs a strict order: when one path comes before another the reverse must be
        // false, and no path comes before itself.
        QVERIFY(CliInputs::naturalLess(before, after));
        QVERIFY(!CliInputs::naturalLess(after, before));
        QVERIFY(!CliInputs::naturalLess(before, before));
    }

    // The folder "ep 2" takes its place among the files by its number, so its parts come between
    // "ep 1.mp4" and "ep 9.mp4". The files are created out of order, and in a folder of their own
    // that the other tests do not walk.
    void numberedFolderInNumberOrder()
    {
        for (const char *name :
             {"numbered/ep 10.mp4", "numbered/ep 9.mp4", "numbered/ep 100.mp4", "numbered/ep 1.mp4",
              "numbered/ep 2/part 11.mp4", "numbered/ep 2/part 3.mp4"})
            touch(QString::fromUtf8(name));
        QStringList wanted;
        for (const char *name :
             {"ep 1.mp4", "ep 2/part 3.mp4", "ep 2/part 11.mp4", "ep 9.mp4", "ep 10.mp4", "ep 100.mp4"})
            wanted << path(QStringLiteral("numbered/") + QString::fromUtf8(name));
        QCOMPARE(CliInputs::rows({"numbered"}, m_dir.path(), {}), wanted);
    }

    void soundFilesForAnMp3Target_data()
    {
        // The enum travels as an int, a type the test table knows without registration, and is
        // cast back in the test.
        QTest::addColumn<int>("files");
        QTest::addColumn<QStringList>("expected"); // by path
        QTest::newRow("videos") << int(CliInputs::FolderFiles::Videos) << QStringList{"sound/clip.mp4"};
        // "sound/e.ogg" is in the folder but not expected in either row; the test below gets it by
        // naming it.
        QTest::newRow("videos and sound")
            << int(CliInputs::FolderFiles::VideosAndSound)
            << QStringList{"sound/a.m4a", "sound/b.flac",   "sound/c.wav",    "sound/clip.mp4",
                           "sound/d.aac", "sound/song.MP3", "sound/sub/f.mp3"};
    }
    void soundFilesForAnMp3Target()
    {
        QFETCH(int, files);
        QFETCH(QStringList, expected);
        const QStringList got = CliInputs::rows({"sound"}, m_dir.path(), {}, CliInputs::FolderFiles(files));
        QStringList wanted;
        for (const QString &e : expected)
            wanted << path(e);
        QCOMPARE(got, wanted);
        // A named file is taken whatever it is, as before.
        QCOMPARE(CliInputs::rows({"sound/e.ogg"}, m_dir.path(), {}, CliInputs::FolderFiles::Videos),
                 QStringList{path("sound/e.ogg")});
    }

    // The base folder given here differs from the file's own, so joining the two would change the
    // result.
    void absolutePathsAreKept()
    {
        const QString absolute = path("top.mov");
        QCOMPARE(CliInputs::rows({absolute}, QStringLiteral("/elsewhere"), {}), QStringList{absolute});
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestCliInputs)
#include "tst_cli_inputs.moc"
