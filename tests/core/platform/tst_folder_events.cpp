/*
 * Drives FolderEvents through one sequence on a real folder: a file is written and closed, another
 * is moved in, the first is removed, and at last the folder itself goes. The steps build on each
 * other, because the spies keep every report from the start. Reports arrive through the event
 * loop, so each check waits up to five seconds for the change it needs.
 */
#include "core/platform/FolderEvents.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// The file system's reports of one folder, on a real folder: what a writer, a move, a removal and
// a new subfolder each give.
class TestFolderEvents : public QObject
{
    Q_OBJECT

private:
    using Change = FolderEvents::Change;

    // The changes reported of `name` until `last` is among them.
    static QList<Change> changesOf(QSignalSpy &spy, const QString &path, Change last)
    {
        QList<Change> changes;
        const auto collect = [&] {
            // qWaitFor calls this again and again, and each pass reads the whole spy anew; without
            // clearing, earlier reports would be counted twice.
            changes.clear();
            for (const QList<QVariant> &report : std::as_const(spy)) {
                if (report.at(0).toString() == path)
                    changes << report.at(1).value<Change>();
            }
            return changes.contains(last);
        };
        (void)QTest::qWaitFor(collect, 5000);
        // Returned after a timeout too, so that the caller's comparison shows what did arrive.
        return changes;
    }

private slots:
    void aFolderReportsItsFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FolderEvents events;
        if (!events.addFolder(dir.path()))
            QSKIP("this system does not report the changes of this folder");
        QVERIFY(events.addFolder(dir.path() + '/')); // the same folder
        QCOMPARE(events.folderCount(), 1);
        QSignalSpy files(&events, &FolderEvents::fileChanged);
        QSignalSpy folders(&events, &FolderEvents::folderAppeared);

        const QString written = dir.filePath("written.mp4");
        QFile out(written);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Without the flush the bytes could stay in QFile's buffer, and no write would be reported
        // before the close.
        QVERIFY(out.write("some bytes") > 0 && out.flush());
        QList<Change> changes = changesOf(files, written, Change::Writing);
        QVERIFY(!changes.contains(Change::Closed)); // still open
        out.close();
        changes = changesOf(files, written, Change::Closed);
        // The full history of the file, as the spy still holds the reports from before the close.
        QCOMPARE(changes, (QList<Change>{Change::Touched, Change::Writing, Change::Closed}));

        // Written in a subfolder that is not watched, so the rename is the only thing reported of
        // moved.mp4.
        QVERIFY(TestSupport::writeFile(dir.filePath("elsewhere/moved.mp4"), "whole"));
        QVERIFY(std::rename(QFile::encodeName(dir.filePath("elsewhere/moved.mp4")),
                            QFile::encodeName(dir.filePath("moved.mp4"))) == 0);
        QCOMPARE(changesOf(files, dir.filePath("moved.mp4"), Change::MovedIn), QList<Change>{Change::MovedIn});
        QVERIFY(QFile::remove(written));
        // Only the last change is fixed here, since the earlier ones of this file come before it
        // in the list.
        QVERIFY(changesOf(files, written, Change::Gone).endsWith(Change::Gone));
        // A folder made inside is told, not watched: its caller adds it.
        QVERIFY(QTest::qWaitFor([&] { return !folders.isEmpty(); }, 5000));
        QCOMPARE(folders.first().at(0).toString(), dir.filePath("elsewhere"));
        QCOMPARE(events.folderCount(), 1);

        QSignalSpy gone(&events, &FolderEvents::folderGone);
        QVERIFY(QDir(dir.path()).removeRecursively());
        // The subfolder, then the folder itself.
        QVERIFY(QTest::qWaitFor([&] { return gone.size() == 2; }, 5000));
        QCOMPARE(gone.at(0).at(0).toString(), dir.filePath("elsewhere"));
        QCOMPARE(gone.at(1).at(0).toString(), dir.path());
        // A watched folder that is removed drops out of the count without a call to remove it.
        QCOMPARE(events.folderCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFolderEvents)
#include "tst_folder_events.moc"
