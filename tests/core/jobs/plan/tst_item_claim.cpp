#include "core/jobs/plan/ItemClaim.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <utime.h>
#include <vector>

// Claims of plan items in a real state folder: one owner per generation however many race for it,
// a live lease kept by the heartbeat, a stale one taken over with the next generation, and an
// owner that comes back after its lease ran out refused; a lost owner of this machine told at once.
static QByteArray TestSupportRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TestItemClaim : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_item = 0;
    int nextItem() { return m_item++; }

private slots:
    void heldUntilReleased()
    {
        const int item = nextItem();
        ItemClaim first(m_dir.path(), item, 60);
        QCOMPARE(first.take(), ItemClaim::Take::Taken);
        QCOMPARE(first.generation(), 1);
        QVERIFY(first.stillOwner());

        ItemClaim second(m_dir.path(), item, 60);
        QCOMPARE(second.take(), ItemClaim::Take::Held);
        QCOMPARE(second.holder().generation, 1);
        QCOMPARE(second.holder().pid, QCoreApplication::applicationPid());
        QCOMPARE(second.holder().host, ItemClaim::hostName());

        // A finished item may be taken again at once (a retry), with the next generation.
        first.release();
        QVERIFY(ItemClaim::latest(m_dir.path(), item).released);
        ItemClaim third(m_dir.path(), item, 60);
        QCOMPARE(third.take(), ItemClaim::Take::Taken);
        QCOMPARE(third.generation(), 2);
        QVERIFY(!first.stillOwner());
    }

    void staleTakenOverAndLateOwnerRefused()
    {
        const int item = nextItem();
        ItemClaim old(m_dir.path(), item, 1);
        QCOMPARE(old.take(), ItemClaim::Take::Taken);
        // No heartbeat: the worker froze.
        QTest::qWait(1300);
        QVERIFY(!old.stillOwner());

        ItemClaim fresh(m_dir.path(), item, 60);
        QCOMPARE(fresh.take(), ItemClaim::Take::Taken);
        QCOMPARE(fresh.generation(), 2);
        // The old owner wakes: it may neither renew nor commit, and its release leaves the new
        // claim alone.
        QVERIFY(!old.renew());
        QVERIFY(!old.stillOwner());
        old.release();
        QVERIFY(fresh.stillOwner());
        QVERIFY(!ItemClaim::latest(m_dir.path(), item).released);
    }

    // A lease that ran out is lost even when nobody has taken the item yet: another worker may be
    // doing so that very moment.
    void expiredLeaseIsNotRenewed()
    {
        ItemClaim claim(m_dir.path(), nextItem(), 1);
        QCOMPARE(claim.take(), ItemClaim::Take::Taken);
        QTest::qWait(1200);
        QVERIFY(!claim.renew());
        QVERIFY(!claim.stillOwner());
    }

    void heartbeatKeepsTheClaim()
    {
        const int item = nextItem();
        ItemClaim owner(m_dir.path(), item, 1);
        QCOMPARE(owner.take(), ItemClaim::Take::Taken);
        owner.startHeartbeat();
        QTest::qWait(2500);
        ItemClaim other(m_dir.path(), item, 1);
        QCOMPARE(other.take(), ItemClaim::Take::Held);
        QVERIFY(owner.stillOwner());
        owner.stopHeartbeat();
        QVERIFY(ItemClaim::latest(m_dir.path(), item).heartbeatMs > other.holder().startedMs);
    }

    // A worker that ended between making its claim folder and writing into it leaves an empty
    // claim: held for a while after it was made, then free.
    void emptyClaimFolder_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("held");
        QTest::newRow("just made") << 0 << true;
        QTest::newRow("long ago") << 600 << false;
    }
    void emptyClaimFolder()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, held);
        const int item = nextItem();
        const QString folder = m_dir.filePath(QStringLiteral("claims/%1/g1").arg(item));
        QVERIFY(QDir().mkpath(folder));
        const time_t then = time(nullptr) - ageSeconds;
        const utimbuf times{then, then};
        QCOMPARE(::utime(QFile::encodeName(folder).constData(), &times), 0);
        ItemClaim claim(m_dir.path(), item, 60);
        QCOMPARE(claim.take(), held ? ItemClaim::Take::Held : ItemClaim::Take::Taken);
        if (!held)
            QCOMPARE(claim.generation(), 2);
    }

    // Whose claim holds without waiting for its lease: one of another machine always does until its
    // lease runs out; one of this machine only while its process lives (the same process, judged by
    // its start, and the same start of the machine).
    void ownerJudged_data()
    {
        QTest::addColumn<QString>("host");  // "here": this machine's name
        QTest::addColumn<QString>("pid");   // "own", "gone"
        QTest::addColumn<QString>("stamp"); // "own", "other"
        QTest::addColumn<QString>("boot");  // "own", "other"
        QTest::addColumn<bool>("held");
        QTest::newRow("this machine, alive") << "here"
                                             << "own"
                                             << "own"
                                             << "own" << true;
        QTest::newRow("this machine, process gone") << "here"
                                                    << "gone"
                                                    << "own"
                                                    << "own" << false;
        QTest::newRow("this machine, id of a later process") << "here"
                                                             << "own"
                                                             << "other"
                                                             << "own" << false;
        QTest::newRow("this machine, restarted since") << "here"
                                                       << "own"
                                                       << "own"
                                                       << "other" << false;
        QTest::newRow("another machine, its process unknown here") << "elsewhere"
                                                                   << "gone"
                                                                   << "other"
                                                                   << "other" << true;
    }
    void ownerJudged()
    {
        QFETCH(QString, host);
        QFETCH(QString, pid);
        QFETCH(QString, stamp);
        QFETCH(QString, boot);
        QFETCH(bool, held);
        QProcess ended;
        ended.start("true", QStringList());
        QVERIFY(ended.waitForStarted());
        const qint64 endedPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        const qint64 own = QCoreApplication::applicationPid();
        const qint64 now = ItemClaim::nowMs();
        const int item = nextItem();
        {
            ItemClaim mine(m_dir.path(), item, 60);
            QCOMPARE(mine.take(), ItemClaim::Take::Taken);
            QVERIFY(mine.noteFile("$MEDIA/out/a.part-Ab12Cd.mkv"));
        }
        const QString owner = m_dir.filePath(QStringLiteral("claims/%1/g1/owner.json").arg(item));
        QJsonObject o = QJsonDocument::fromJson(TestSupportRead(owner)).object();
        o.insert("host", host == "here" ? ItemClaim::hostName() : host);
        o.insert("pid", double(pid == "own" ? own : endedPid));
        if (stamp == "other")
            o.insert("stamp", "1");
        if (boot == "other")
            o.insert("boot", "another-start");
        o.insert("lease_until_ms", double(now + 60000));
        QFile file(owner);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(o).toJson());
        file.close();

        QCOMPARE(ItemClaim::latest(m_dir.path(), item).isLive(now), held);
        ItemClaim next(m_dir.path(), item, 60);
        QCOMPARE(next.take(), held ? ItemClaim::Take::Held : ItemClaim::Take::Taken);
        // Whoever takes it over learns what the lost worker was making.
        if (!held)
            QCOMPARE(next.filesOfLostClaims(), QStringList{"$MEDIA/out/a.part-Ab12Cd.mkv"});
    }

    // Many workers at once on the same items: exactly one owner per item, the others told it is held.
    void racingWorkers()
    {
        const int first = m_item;
        const int items = 40;
        m_item += items;
        std::atomic<int> taken[items];
        for (auto &t : taken)
            t = 0;
        std::atomic<int> failed{0};
        std::vector<std::thread> workers;
        for (int w = 0; w < 6; ++w) {
            workers.emplace_back([&, w] {
                for (int k = 0; k < items; ++k) {
                    const int i = (k + w * 7) % items; // each worker starts elsewhere
                    ItemClaim claim(m_dir.path(), first + i, 60);
                    const ItemClaim::Take result = claim.take();
                    if (result == ItemClaim::Take::Taken)
                        ++taken[i];
                    else if (result == ItemClaim::Take::Failed)
                        ++failed;
                }
            });
        }
        for (std::thread &t : workers)
            t.join();
        QCOMPARE(failed.load(), 0);
        for (int i = 0; i < items; ++i)
            QCOMPARE(taken[i].load(), 1);
    }

    // A state folder where no claim can be made (here a file stands where the claims go; root
    // writes into read-only folders) fails the claim instead of running the item unclaimed.
    void claimCannotBeMade()
    {
        QTemporaryDir dir;
        QVERIFY(QFile(dir.filePath("claims")).open(QIODevice::WriteOnly));
        ItemClaim claim(dir.path(), 0, 60);
        QCOMPARE(claim.take(), ItemClaim::Take::Failed);
        QVERIFY(!claim.stillOwner());
    }
};

QTEST_GUILESS_MAIN(TestItemClaim)
#include "tst_item_claim.moc"
