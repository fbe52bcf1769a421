// The journal of temporary files and work folders: what a killed process left is removed at the
// next start, what a running process writes is not, and nothing the journal does not name is
// ever touched.
#include "core/jobs/batch/LeftoverJournal.h"
#include "core/jobs/batch/PrivateFolder.h"
#include "core/jobs/batch/TempOutput.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

using TestSupport::writeFile;

namespace
{

const char *ChildFolder = "KORIMBO_JOURNAL_CHILD";

// The process the tests kill: it writes a temporary output and a work folder down in a journal
// of `folder`/data, makes them, renames one output as a finished row would, says so and waits.
int childMain()
{
    const QString folder = qEnvironmentVariable(ChildFolder);
    LeftoverJournal journal(folder + "/data");
    TempOutput unfinished(folder + "/out/clip.mp4", &journal);
    TempOutput finished(folder + "/out/done.mp4", &journal);
    PrivateFolder work(folder + "/work", "merge", &journal);
    if (!unfinished.create() || !finished.create() || !work.isValid())
        return 1;
    writeFile(unfinished.path());
    writeFile(finished.path());
    writeFile(work.filePath("v_temp1/1.ts"));
    if (!finished.commit())
        return 1;
    std::printf("%s\n%s\n", qPrintable(unfinished.path()), qPrintable(work.path()));
    std::fflush(stdout);
    QThread::sleep(600);
    return 0;
}

} // namespace

class TestLeftoverJournal : public QObject
{
    Q_OBJECT

private slots:
    void leftoversOfAKilledProcessGo();
    void damagedJournalRemovesOnlyOurNames();
    void tempOutputWritesItselfDown();
    void workAreaHoldsEverySpelling_data();
    void workAreaHoldsEverySpelling();
};

void TestLeftoverJournal::leftoversOfAKilledProcessGo()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("out")));
    // The user's own files, one named like a temporary output.
    QVERIFY(writeFile(dir.filePath("out/x.part-123456.mp4")));
    QVERIFY(writeFile(dir.filePath("work/korimbo-merge-mine/keep.ts")));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildFolder, dir.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QString unfinished, work;
    QVERIFY(QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            return child.canReadLine() || child.state() == QProcess::NotRunning;
        },
        30000));
    unfinished = QString::fromLocal8Bit(child.readLine()).trimmed();
    QVERIFY(child.waitForReadyRead(5000) || child.canReadLine());
    work = QString::fromLocal8Bit(child.readLine()).trimmed();
    QVERIFY(QFileInfo::exists(unfinished));
    QVERIFY(QFileInfo::exists(work + "/v_temp1/1.ts"));

    // While it lives, its journal is its own.
    LeftoverJournal::Cleaned cleaned = LeftoverJournal::cleanLeftovers(dir.filePath("data"));
    QCOMPARE(cleaned.removed, QStringList());
    QVERIFY(QFileInfo::exists(unfinished));

    child.kill();
    QVERIFY(child.waitForFinished());
    cleaned = LeftoverJournal::cleanLeftovers(dir.filePath("data"));
    cleaned.removed.sort();
    QStringList expected{unfinished, work};
    expected.sort();
    QCOMPARE(cleaned.removed, expected);
    QCOMPARE(cleaned.failed, QStringList());
    QVERIFY(!QFileInfo::exists(unfinished));
    QVERIFY(!QFileInfo::exists(work));
    // The finished row's output, the user's look-alikes and the folders stay; the journal goes.
    QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files, QDir::Name),
             (QStringList{"done.mp4", "x.part-123456.mp4"}));
    QVERIFY(QFileInfo::exists(dir.filePath("work/korimbo-merge-mine/keep.ts")));
    QCOMPARE(QDir(dir.filePath("data")).entryList(QDir::Files | QDir::Hidden), QStringList());
    // A second start finds nothing more to do.
    QCOMPARE(LeftoverJournal::cleanLeftovers(dir.filePath("data")).removed, QStringList());
}

void TestLeftoverJournal::damagedJournalRemovesOnlyOurNames()
{
    QTemporaryDir dir;
    const QString user = dir.filePath("user.mp4");
    const QString userFolder = dir.filePath("photos");
    const QString ours = dir.filePath("a.part-Ab12Cd.mp4");
    for (const QString &path : {user, userFolder + "/p.jpg", ours})
        QVERIFY(writeFile(path));
    // No lock beside it: its process is gone. A line cut short by the crash ends it.
    QByteArray text;
    for (const QString &path : {user, ours})
        text += "F " + path.toUtf8().toPercentEncoding("/") + '\n';
    text += "D " + userFolder.toUtf8().toPercentEncoding("/") + "\nD /\nF";
    QVERIFY(writeFile(dir.filePath("data/leftovers-old.journal"), text));

    const LeftoverJournal::Cleaned cleaned = LeftoverJournal::cleanLeftovers(dir.filePath("data"));
    QCOMPARE(cleaned.removed, QStringList{ours});
    QVERIFY(QFileInfo::exists(user));
    QVERIFY(QFileInfo::exists(userFolder + "/p.jpg"));
    QVERIFY(!QFileInfo::exists(dir.filePath("data/leftovers-old.journal")));
}

void TestLeftoverJournal::tempOutputWritesItselfDown()
{
    QTemporaryDir dir;
    {
        LeftoverJournal journal(dir.filePath("data"));
        QCOMPARE(journal.fileName(), QString()); // nothing made before the first entry
        TempOutput committed(dir.filePath("a.mp4"), &journal);
        TempOutput discarded(dir.filePath("b.mp4"), &journal);
        QVERIFY(committed.create() && discarded.create());
        QCOMPARE(journal.entries().size(), 2);
        QVERIFY(writeFile(committed.path()));
        QVERIFY(writeFile(discarded.path()));
        QVERIFY(committed.commit());
        discarded.discard();
        QCOMPARE(journal.entries(), QStringList());
        QVERIFY(QFileInfo::exists(journal.fileName()));
    }
    // An orderly end with nothing left leaves no journal and no lock.
    QCOMPARE(QDir(dir.filePath("data")).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.mp4"});
}

void TestLeftoverJournal::workAreaHoldsEverySpelling_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("the area itself") << "work" << true;
    QTest::newRow("with a trailing separator") << "work/" << true;
    QTest::newRow("a folder inside, not made yet") << "work/a/b" << true;
    QTest::newRow("through ..") << "other/../work/x" << true;
    QTest::newRow("through a link") << "link/x" << true;
    QTest::newRow("letter case") << "WORK/x" << true;
    QTest::newRow("a name that only begins the same") << "work2" << false;
    QTest::newRow("beside") << "other" << false;
    QTest::newRow("the folder holding it") << "." << false;
}

void TestLeftoverJournal::workAreaHoldsEverySpelling()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("work")) && QDir().mkpath(dir.filePath("other")));
    QVERIFY(QFile::link(dir.filePath("work"), dir.filePath("link")));
    QCOMPARE(PrivateFolder::insideWorkArea(dir.filePath("work"), dir.filePath(path)), inside);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(ChildFolder))
        return childMain();
    TestLeftoverJournal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_leftover_journal.moc"
