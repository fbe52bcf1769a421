#include "core/lists/KeptLists.h"
#include "core/lists/ListKeeper.h"
#include "core/lists/MediaListModel.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ReadOnlyFolder.h"
#include "TestSupport.h"

// The lists kept across an abnormal end: what is kept of each row, the file, and the keeper that
// writes it.
class TestKeptLists : public QObject
{
    Q_OBJECT

private slots:
    void rowsComeBackAsARestartShouldSeeThem();
    void fileOfTheEarlierLayoutReads();
    void unreadableFileIsNoState_data();
    void unreadableFileIsNoState();
    void keeperWritesOnceAfterABusySpell();
    void failedWriteKeepsTheLastState();
    void oneKeeperPerFolderAndOrderlyExit();
};

namespace
{

const QString Done = QStringLiteral("任务完成");
const QString Failed = QStringLiteral("转换失败");

QStringList awkwardNames()
{
    return {QStringLiteral("/v/a:b.mp4"),     QStringLiteral("/v/back\\slash.mp4"),
            QStringLiteral("/v/quote\".mp4"), QStringLiteral("/v/new\nline.mp4"),
            QStringLiteral("/v/中文 😀.mp4"),  QStringLiteral("http://h/x.m3u8?a=1,b=2")};
}

KeptLists keep(const QList<std::pair<MediaListModel *, int>> &models, const QString &box)
{
    KeptLists kept;
    kept.addressBox = box;
    for (const auto &[model, statusColumn] : models)
        kept.lists.append(KeptList::fromSnapshot(model->kind(), model->snapshot(), statusColumn));
    return kept;
}

QByteArray goodFile(const QString &path)
{
    MediaListModel model(MediaListKind::Convert);
    model.appendRows(awkwardNames());
    keep({{&model, 2}}, QStringLiteral("http://h/1.m3u8")).write(path);
    return TestSupport::readFile(path);
}

} // namespace

// A done row keeps its status, a failed row its status and mark; the running row and a row not yet
// run come back empty. Other cells (the clip list's durations) are kept as they were; marks follow
// moved rows; names keep every character.
void TestKeptLists::rowsComeBackAsARestartShouldSeeThem()
{
    QTemporaryDir dir;
    MediaListModel convert(MediaListKind::Convert);
    convert.appendRows(awkwardNames());
    convert.setText(0, 2, Done);
    FileStamp stamp;
    stamp.identity = {7, 42, true};
    stamp.size = 1234;
    stamp.modifiedNs = 1700000000123456789;
    const FinishedRow finished{QStringLiteral("/out/a:b.mkv"), awkwardNames().first(), stamp};
    convert.setDone(0, true, finished);
    convert.setText(1, 2, Failed);
    convert.setWarning(1, 2, true);
    convert.setText(2, 2, QStringLiteral("正在转换 45 %"));
    convert.setText(3, 2, Done); // written, but the row has not ended yet
    convert.moveRow(0, -1);      // the done row is now the last
    MediaListModel clip(MediaListKind::Clip);
    clip.appendRows({QStringLiteral("/v/c.mp4")});
    clip.setText(0, 2, QStringLiteral("00:00:05"));
    clip.setText(0, 3, QStringLiteral("正在剪辑"));
    MediaListModel merge(MediaListKind::Merge1);
    merge.appendRows({QStringLiteral("/v/m.mp4")});
    merge.setText(0, 2, QStringLiteral("00:01:00"));

    const QString box = QStringLiteral("http://h/1.m3u8\nhttp://h/2.m3u8\n");
    const QString path = dir.filePath("lists.dat");
    KeptLists kept = keep({{&convert, 2}, {&clip, 3}, {&merge, -1}}, box);
    const KeptList::Choices choices{{"format", "mkv"}, {"save", "b"}, {"folder", "/out"}};
    kept.lists[0].choices = choices;
    QVERIFY(kept.write(path));
    const std::optional<KeptLists> read = KeptLists::read(path);
    QVERIFY(read);
    QCOMPARE(read->addressBox, box);

    MediaListModel back(MediaListKind::Convert);
    const KeptList *rows = read->list(MediaListKind::Convert);
    QVERIFY(rows);
    QCOMPARE(rows->choices, choices);
    back.restore(rows->rows, rows->done, rows->warned, 2, rows->finished);
    const QStringList names = awkwardNames();
    const QStringList sources = {names[1], names[2], names[3], names[4], names[5], names[0]};
    const QStringList statuses = {Failed, "", "", "", "", Done};
    const QStringList numbers = {"2", "3", "4", "5", "6", "1"};
    QCOMPARE(back.count(), 6);
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(back.text(row, 0), numbers[row]);
        QCOMPARE(back.text(row, 1), sources[row]);
        QCOMPARE(back.text(row, 2), statuses[row]);
        QCOMPARE(back.isDone(row), row == 5);
        // What the done row left comes back with it, to the last nanosecond of its source's time.
        QCOMPARE(back.finishedRow(row), row == 5 ? finished : FinishedRow());
        QCOMPARE(back.isWarning(row, 2), row == 0);
    }
    QCOMPARE(read->list(MediaListKind::Clip)->rows, (QList<QStringList>{{"1", "/v/c.mp4", "00:00:05", ""}}));
    QCOMPARE(read->list(MediaListKind::Merge1)->rows, (QList<QStringList>{{"1", "/v/m.mp4", "00:01:00"}}));
    QVERIFY(!read->list(MediaListKind::Merge2));
}

// A file kept by the version before rows kept what they left: its rows come back, done ones
// without it (so a resumed batch runs them again).
void TestKeptLists::fileOfTheEarlierLayoutReads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lists.dat");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x4B524C53) << quint32(1) << qint32(1) << qint32(MediaListKind::Convert)
        << QList<QStringList>{{"1", "/v/a.mp4", Done}} << QList<bool>{true} << QList<bool>{false}
        << QStringLiteral("http://h/1.m3u8") << quint32(0x4B524C53);
    file.close();
    const std::optional<KeptLists> read = KeptLists::read(path);
    QVERIFY(read && read->list(MediaListKind::Convert));
    QCOMPARE(read->list(MediaListKind::Convert)->rows.first().value(1), QStringLiteral("/v/a.mp4"));
    QCOMPARE(read->list(MediaListKind::Convert)->done, QList<bool>{true});
    QVERIFY(read->list(MediaListKind::Convert)->finished.first().isEmpty());
    QCOMPARE(read->addressBox, QStringLiteral("http://h/1.m3u8"));
}

void TestKeptLists::unreadableFileIsNoState_data()
{
    QTest::addColumn<int>("cut"); // bytes of a good file kept; -1 for foreign bytes
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("empty") << 0 << QByteArray();
    QTest::newRow("cut in the middle") << -2 << QByteArray();
    QTest::newRow("last byte missing") << -3 << QByteArray();
    QTest::newRow("something after the end") << -4 << QByteArray("x");
    QTest::newRow("foreign file") << -1 << QByteArray("[程序]\nkey=value\n");
}

// A cut or damaged file brings nothing back, and the keeper removes it rather than ask about it.
void TestKeptLists::unreadableFileIsNoState()
{
    QFETCH(int, cut);
    QFETCH(QByteArray, tail);
    QTemporaryDir dir;
    const QString path = dir.filePath("lists.dat");
    const QByteArray good = goodFile(path);
    QVERIFY(KeptLists::read(path));
    QByteArray bytes;
    if (cut == -2)
        bytes = good.left(good.size() / 2);
    else if (cut == -3)
        bytes = good.chopped(1);
    else if (cut == -4)
        bytes = good;
    else if (cut >= 0)
        bytes = good.left(cut);
    QVERIFY(TestSupport::writeFile(path, bytes + tail));
    QVERIFY(!KeptLists::read(path));

    ListKeeper keeper(dir.path());
    QVERIFY(keeper.claim());
    QVERIFY(!keeper.leftBehind());
    QVERIFY(!QFile::exists(path));
}

// A scan adds rows slice by slice: nothing is written while it runs and the whole list once after.
// A batch row's end is written without waiting for the delay.
void TestKeptLists::keeperWritesOnceAfterABusySpell()
{
    QTemporaryDir dir;
    MediaListModel model(MediaListKind::Convert);
    ListKeeper keeper(dir.path());
    QVERIFY(keeper.claim());
    keeper.watch(&model, 2);
    keeper.setDelay(20);
    bool busy = true;
    keeper.setBusyTest([&] { return busy; });
    QSignalSpy written(&keeper, &ListKeeper::written);
    for (int slice = 0; slice < 50; ++slice) {
        QStringList rows;
        for (int i = 0; i < 100; ++i)
            rows << QStringLiteral("/v/%1-%2.mp4").arg(slice).arg(i);
        model.appendRows(rows);
        QTest::qWait(5);
    }
    QTest::qWait(100);
    QCOMPARE(written.count(), 0);
    QVERIFY(!QFile::exists(keeper.filePath()));
    busy = false;
    QVERIFY(written.wait(10000));
    QTest::qWait(100);
    QCOMPARE(written.count(), 1);
    QCOMPARE(written.first().first().toBool(), true);
    QCOMPARE(KeptLists::read(keeper.filePath())->list(MediaListKind::Convert)->rows.size(), 5000);

    keeper.setDelay(60000);
    model.setText(0, 2, Done);
    model.setDone(0, true);
    keeper.writeSoon();
    QVERIFY(written.wait(10000));
    QCOMPARE(KeptLists::read(keeper.filePath())->list(MediaListKind::Convert)->done.first(), true);
}

// A write that cannot be made (here a read-only folder; a full disk fails the same way) says so
// and leaves the last good state in place.
void TestKeptLists::failedWriteKeepsTheLastState()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("data");
    MediaListModel model(MediaListKind::Convert);
    model.appendRows({QStringLiteral("/v/first.mp4")});
    ListKeeper keeper(folder);
    QVERIFY(keeper.claim());
    keeper.watch(&model, 2);
    QSignalSpy written(&keeper, &ListKeeper::written);
    keeper.flush();
    QCOMPARE(written.takeFirst().first().toBool(), true);
    const QByteArray before = TestSupport::readFile(keeper.filePath());
    QVERIFY(!before.isEmpty());

    ReadOnlyFolder readOnly(folder);
    if (!readOnly.isReadOnly())
        QSKIP("cannot make a folder read-only here");
    model.appendRows({QStringLiteral("/v/second.mp4")});
    keeper.flush();
    QCOMPARE(written.takeFirst().first().toBool(), false);
    QCOMPARE(TestSupport::readFile(keeper.filePath()), before);
}

// Two copies on one data folder: the second keeps nothing and finds nothing. An orderly exit removes
// the file and frees the folder; a keeper that went away without one (a crash) leaves its file for
// the next start.
void TestKeptLists::oneKeeperPerFolderAndOrderlyExit()
{
    QTemporaryDir dir;
    MediaListModel model(MediaListKind::Convert);
    model.appendRows({QStringLiteral("/v/a.mp4")});
    {
        ListKeeper first(dir.path());
        QVERIFY(first.claim());
        first.watch(&model, 2);
        first.flush();
        ListKeeper second(dir.path());
        QVERIFY(!second.claim());
        QVERIFY(!second.isActive());
        QVERIFY(!second.leftBehind());
        first.discard();
        QVERIFY(!QFile::exists(first.filePath()));
        QVERIFY(second.claim());
        QVERIFY(!second.leftBehind());
        second.watch(&model, 2);
        second.flush();
    } // gone without an orderly exit
    ListKeeper next(dir.path());
    QVERIFY(next.claim());
    const std::optional<KeptLists> found = next.leftBehind();
    QVERIFY(found);
    QCOMPARE(found->list(MediaListKind::Convert)->rows.first().value(1), QStringLiteral("/v/a.mp4"));
}

QTEST_GUILESS_MAIN(TestKeptLists)
#include "tst_kept_lists.moc"
