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

    QString path(const QString &relative) const { return QDir::toNativeSeparators(m_dir.filePath(relative)); }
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

        const QString address = QStringLiteral("https://cdn.example/live/index.m3u8?sign=1");
        QTest::newRow("named files are taken whatever they are")
            << QStringList{"top.mov", "notes.txt", "missing.mp4"} << QString()
            << QStringList{"top.mov", "notes.txt", "missing.mp4"};
        QTest::newRow("an address stays as it is")
            << QStringList{address} << QString() << QStringList{address};
        QTest::newRow("the same file twice gives two rows")
            << QStringList{"top.mov", "./top.mov"} << QString() << QStringList{"top.mov", "top.mov"};
        QTest::newRow("standard input, one INPUT a line, in place of -")
            << QStringList{"top.mov", "-", "notes.txt"}
            << QStringLiteral("lib/sub\r\n\n  \n") + address + "\n"
            << QStringList{"top.mov", "lib/sub/deep.mkv", address, "notes.txt"};
        QTest::newRow("standard input is read once")
            << QStringList{"-", "-"} << QStringLiteral("top.mov") << QStringList{"top.mov"};
        QTest::newRow("blank arguments are not the working folder")
            << QStringList{"", " "} << QString() << QStringList{};
    }

    void rows()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, stdinText);
        QFETCH(QStringList, expected);

        QStringList wanted;
        for (const QString &e : expected)
            wanted << (e.contains(QStringLiteral("://")) ? e : path(e));
        QCOMPARE(CliInputs::rows(inputs, m_dir.path(), [&] { return stdinText; }), wanted);
    }

    void folderWalk()
    {
        // Subfolders first, the extension test, hidden folders never searched; the files of one
        // folder come in the file system's order.
        QStringList got = CliInputs::rows({"lib/"}, m_dir.path(), {});
        QCOMPARE(got.size(), 3);
        QCOMPARE(got.takeFirst(), path("lib/sub/deep.mkv"));
        std::sort(got.begin(), got.end());
        QCOMPARE(got, (QStringList{path("lib/clip.MP4"), path("lib/x.Ts")}));
    }

    void soundFilesForAnMp3Target_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QStringList>("expected"); // the subfolder's, then the folder's own, sorted
        QTest::newRow("videos") << int(CliInputs::FolderFiles::Videos) << QStringList{"sound/clip.mp4"};
        QTest::newRow("videos and sound")
            << int(CliInputs::FolderFiles::VideosAndSound)
            << QStringList{"sound/sub/f.mp3", "sound/a.m4a", "sound/b.flac",  "sound/c.wav",
                           "sound/clip.mp4",  "sound/d.aac", "sound/song.MP3"};
    }
    void soundFilesForAnMp3Target()
    {
        QFETCH(int, files);
        QFETCH(QStringList, expected);
        QStringList got = CliInputs::rows({"sound"}, m_dir.path(), {}, CliInputs::FolderFiles(files));
        // The folder's own files come in the file system's order.
        if (!got.isEmpty())
            std::sort(got.begin() + 1, got.end());
        QStringList wanted;
        for (const QString &e : expected)
            wanted << path(e);
        QCOMPARE(got, wanted);
        // A named file is taken whatever it is, as before.
        QCOMPARE(CliInputs::rows({"sound/e.ogg"}, m_dir.path(), {}, CliInputs::FolderFiles::Videos),
                 QStringList{path("sound/e.ogg")});
    }

    void absolutePathsAreKept()
    {
        const QString absolute = path("top.mov");
        QCOMPARE(CliInputs::rows({absolute}, QStringLiteral("/elsewhere"), {}), QStringList{absolute});
    }
};

QTEST_GUILESS_MAIN(TestCliInputs)
#include "tst_cli_inputs.moc"
