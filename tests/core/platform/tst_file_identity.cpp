/*
 * Compares files by what they are on disk, not by path or content, and checks the replacing move.
 * initTestCase() builds one tree that all tests share: a file, a copy with equal bytes, and
 * symbolic and hard links to the first. Later tests add files to the same folder, so "missing.mp4"
 * and "gone.mp4" must never be created there.
 */
#include "core/platform/FileIdentity.h"
#include "core/platform/Platform.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using TestSupport::readFile;
using TestSupport::writeFile;

// File identity on real files: what counts as "the same file", and the one-step replace.
class TestFileIdentity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeFile(m_dir.filePath("a.mp4"), "source"));
        QVERIFY(writeFile(m_dir.filePath("b.mp4"), "source"));
        // Must exist before the links below are placed in it.
        QVERIFY(QDir().mkpath(m_dir.filePath("sub")));
        QVERIFY(QFile::link(m_dir.filePath("a.mp4"), m_dir.filePath("sub/symlink.mp4")));
        QVERIFY(QFile::link(m_dir.filePath("sub"), m_dir.filePath("linked-folder")));
        // QFile::link makes only symbolic links here, so the hard link needs the POSIX call and a
        // name in the file system's encoding.
        QCOMPARE(::link(QFile::encodeName(m_dir.filePath("a.mp4")).constData(),
                        QFile::encodeName(m_dir.filePath("sub/hardlink.mp4")).constData()),
                 0);
    }

    void sameFile_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");

        QTest::newRow("itself") << "a.mp4" << true;
        QTest::newRow("through ..") << "sub/../a.mp4" << true;
        QTest::newRow("hard link") << "sub/hardlink.mp4" << true;
        QTest::newRow("symbolic link") << "sub/symlink.mp4" << true;
        QTest::newRow("through a linked folder") << "linked-folder/hardlink.mp4" << true;
        QTest::newRow("same bytes, other file") << "b.mp4" << false;
        QTest::newRow("missing file") << "missing.mp4" << false;
        QTest::newRow("its folder") << "." << false;
        // A C string ends at the zero character, so a system call would see plain "a.mp4" and
        // report the same file. The zero is added as a QChar because a literal would be cut off
        // there as well.
        QTest::newRow("its name, a zero character, more")
            << QString("a.mp4" + QString(QChar(0)) + "x") << false;
    }

    void sameFile()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        const QString a = m_dir.filePath("a.mp4");
        const QString b = m_dir.path() + "/" + other;
        QCOMPARE(isSameFile(a, b), same);
        QCOMPARE(FileIdentity::of(a) == FileIdentity::of(b), same);
        // Equal identities must hash alike or a QHash lookup would miss them. Different files may
        // share a hash, so the other rows check nothing.
        if (same)
            QCOMPARE(qHash(FileIdentity::of(a)), qHash(FileIdentity::of(b)));
    }

    void missingFilesAreNeverTheSame()
    {
        QVERIFY(!FileIdentity::of(m_dir.filePath("gone.mp4")).valid);
        // Even one path compared with itself is not the same file when nothing is there, so two
        // invalid identities never match.
        QVERIFY(!isSameFile(m_dir.filePath("gone.mp4"), m_dir.filePath("gone.mp4")));
        QVERIFY(!FileIdentity::of(QString()).valid);
    }

    void replaceFileReplacesInOneStep()
    {
        const QString from = m_dir.filePath("new.part");
        const QString to = m_dir.filePath("old.mov");
        QVERIFY(writeFile(from, "new"));
        QVERIFY(writeFile(to, "old"));
        QVERIFY(Platform::replaceFile(from, to));
        QCOMPARE(readFile(to), QByteArray("new"));
        // The source must be gone, which tells a move from a copy.
        QVERIFY(!QFile::exists(from));

        // Nothing to move: the file at the destination stays as it was.
        QVERIFY(!Platform::replaceFile(from, to));
        QCOMPARE(readFile(to), QByteArray("new"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestFileIdentity)
#include "tst_file_identity.moc"
