/*
 * Drives the list model through its public calls and checks cells, ids, warning marks and the
 * signals it sends. The common thread is identity: the number cell, the id and the mark belong to
 * a row and go with it when rows are moved or removed, while the index changes. Signal counts
 * matter as much as contents, because views and counters follow the model through them. The tests
 * build their own models, so their order is free.
 */
#include "core/lists/MediaListModel.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

// Reads one column from top to bottom, so that a single comparison covers the texts, their order
// and the row count.
QStringList column(const MediaListModel &model, int c)
{
    QStringList cells;
    for (int row = 0; row < model.count(); ++row)
        cells << model.text(row, c);
    return cells;
}

} // namespace

class TestMediaListModel : public QObject
{
    Q_OBJECT
private slots:
    void layoutPerList_data();
    void layoutPerList();
    void numberCellsAreWrittenOnce();
    void removeRowSetWorksInBlocksFromTheEnd_data();
    void removeRowSetWorksInBlocksFromTheEnd();
    void scatteredRemovalKeepsTheOtherRows();
    void moveKeepsCellsAndId();
    void warningMarksFollowTheirRowUntilRewritten();
};

void TestMediaListModel::layoutPerList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("header2");
    QTest::addColumn<int>("columns");
    // The kind travels as an int and is cast back in the test, which spares the enum a meta type
    // of its own.
    QTest::newRow("conversion") << int(MediaListKind::Convert) << "状态" << 3;
    QTest::newRow("first merge") << int(MediaListKind::Merge1) << "视频时长" << 3;
    QTest::newRow("clip") << int(MediaListKind::Clip) << "时长" << 4;
}

void TestMediaListModel::layoutPerList()
{
    QFETCH(int, kind);
    QFETCH(QString, header2);
    QFETCH(int, columns);
    MediaListModel model(static_cast<MediaListKind>(kind));
    QCOMPARE(model.columnCount(), columns);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), header2);
    model.appendRow("/v/a.mp4");
    QCOMPARE(model.rowTexts(0).size(), columns);
    // A new row is filled with empty cells up to the full width; the last column is index 2 for
    // three columns and 3 for the clip list.
    QCOMPARE(model.text(0, columns - 1), QString());
    QCOMPARE(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
}

void TestMediaListModel::numberCellsAreWrittenOnce()
{
    MediaListModel model(MediaListKind::Convert);
    QSignalSpy counts(&model, &MediaListModel::countChanged);
    model.appendRows({"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
    model.removeRow(0);
    model.appendRow("/v/d.mp4");
    // A number is the row count at the time of appending plus one, and is not rewritten later.
    // Removing the first of three rows leaves 2 and 3, and the next row gets 2 + 1 = 3 again.
    // Numbers can therefore repeat; use idOf to tell rows apart.
    QCOMPARE(column(model, 0), (QStringList{"2", "3", "3"}));
    QCOMPARE(column(model, 1), (QStringList{"/v/b.mp4", "/v/c.mp4", "/v/d.mp4"}));
    model.setText(2, 2, "正在转换");
    QCOMPARE(model.text(2, 2), QStringLiteral("正在转换"));
    model.setText(7, 2, "x"); // no such row: ignored
    model.clear();
    QCOMPARE(model.count(), 0);
    // Four signals: appendRows sends one for its three rows, then removeRow, appendRow and clear
    // send one each. Setting a text sends none.
    QCOMPARE(counts.size(), 4);
    QCOMPARE(counts.last().at(0).toInt(), 0);
}

void TestMediaListModel::removeRowSetWorksInBlocksFromTheEnd_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("numbersLeft");
    QTest::addColumn<QStringList>("blocks"); // "first-last" of each removal, in order
    // The selection holds indexes from 0 in no particular order, the number cells start at 1.
    // Sorted it is 1, 3, 4, which makes the blocks 3-4 and 1-1. Removing the later block first
    // keeps the indexes of the earlier one valid.
    QTest::newRow("rows 1, 3 and 4 of six")
        << QList<int>{3, 1, 4} << QStringList{"1", "3", "6"} << QStringList{"3-4", "1-1"};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5} << QStringList{} << QStringList{"0-5"};
    QTest::newRow("none") << QList<int>{} << QStringList{"1", "2", "3", "4", "5", "6"} << QStringList{};
    // Index 5 is removed once although it is listed twice, and 9 is skipped because it lies past
    // the end.
    QTest::newRow("duplicates and out of range")
        << QList<int>{5, 5, 9} << QStringList{"1", "2", "3", "4", "5"} << QStringList{"5-5"};
}

void TestMediaListModel::removeRowSetWorksInBlocksFromTheEnd()
{
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, numbersLeft);
    QFETCH(QStringList, blocks);
    MediaListModel model(MediaListKind::Merge1);
    for (int i = 0; i < 6; ++i)
        model.appendRow(QStringLiteral("/v/%1.mp4").arg(i));
    QStringList seen;
    // This signal comes before the rows go, so first and last are indexes in the list as it stands
    // at that moment.
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex &, int first, int last) {
                seen << QStringLiteral("%1-%2").arg(first).arg(last);
            });
    model.removeRowSet(selected);
    QCOMPARE(column(model, 0), numbersLeft);
    QCOMPARE(seen, blocks);
}

void TestMediaListModel::scatteredRemovalKeepsTheOtherRows()
{
    MediaListModel model(MediaListKind::Convert);
    QStringList sources;
    for (int i = 0; i < 1000; ++i)
        sources << QStringLiteral("/v/%1.mp4").arg(i);
    model.appendRows(sources);
    model.setText(999, 2, "ok");
    const quint64 lastId = model.idOf(999);
    QList<int> every;
    QStringList left;
    for (int i = 0; i < 1000; ++i) {
        // Even indexes go, which makes 500 separate blocks, the worst case for removal in blocks.
        // The odd index i stays and keeps its number i + 1.
        if (i % 2 == 0)
            every << i;
        else
            left << QString::number(i + 1);
    }
    // The spy starts after the rows were appended, so it sees the removal alone: one signal for
    // all 500 blocks.
    QSignalSpy counts(&model, &MediaListModel::countChanged);
    model.removeRowSet(every);
    QCOMPARE(column(model, 0), left);
    QCOMPARE(model.text(499, 1), QStringLiteral("/v/999.mp4"));
    QCOMPARE(model.text(499, 2), QStringLiteral("ok"));
    // 500 of the 999 rows in front of the last one are gone, so its index falls from 999 to 499
    // while its id stays the same.
    QCOMPARE(model.rowOfId(lastId), 499);
    QCOMPARE(counts.size(), 1);
}

void TestMediaListModel::moveKeepsCellsAndId()
{
    MediaListModel model(MediaListKind::Merge1);
    model.appendRows({"r0", "r1", "r2", "r3", "r4"});
    model.setText(1, 2, "00:00:02");
    const quint64 id = model.idOf(1);
    // moveRow returns the new index, or -1 when nothing moved, as in the last check. The number
    // cell "2" goes along, so column 0 is out of order afterwards.
    QCOMPARE(model.moveRow(1, 3), 3);
    QCOMPARE(column(model, 1), (QStringList{"r0", "r2", "r3", "r1", "r4"}));
    QCOMPARE(model.rowTexts(3), (QStringList{"2", "r1", "00:00:02"}));
    QCOMPARE(model.rowOfId(id), 3);
    QCOMPARE(model.moveRow(2, 2), -1);
}

void TestMediaListModel::warningMarksFollowTheirRowUntilRewritten()
{
    MediaListModel model(MediaListKind::Convert);
    model.appendRows({"a", "b", "c", "d"});
    QSignalSpy changed(&model, &MediaListModel::dataChanged);
    model.setText(1, 2, "转换失败");
    model.setWarning(1, 2, true);
    // The text and the mark send one dataChanged each. The text has to be set first, because
    // setText clears the mark.
    QCOMPARE(changed.size(), 2);
    QVERIFY(model.data(model.index(1, 2), MediaListModel::WarningRole).toBool());
    QVERIFY(!model.data(model.index(1, 1), MediaListModel::WarningRole).toBool());
    QVERIFY(!model.isWarning(0, 2));

    // The mark travels with its row through a move and a removal in front of it.
    model.moveRow(1, 3);
    QVERIFY(model.isWarning(3, 2));
    model.removeRow(0);
    QVERIFY(model.isWarning(2, 2));
    QCOMPARE(model.text(2, 2), QStringLiteral("转换失败"));
    QVERIFY(!model.isWarning(0, 2) && !model.isWarning(1, 2));

    // A new text clears the mark, even the same text, and says so.
    changed.clear();
    // The text stays equal but the mark goes, so the cell looks different and the view must be
    // told. The second call below changes nothing and stays silent.
    model.setText(2, 2, "转换失败");
    QVERIFY(!model.isWarning(2, 2));
    QCOMPARE(changed.size(), 1);
    model.setText(2, 2, "转换失败");
    QCOMPARE(changed.size(), 1);

    // Marks must go with clear; one left behind for index 0 would show on the next row appended.
    model.setWarning(0, 2, true);
    model.clear();
    model.appendRow("e");
    QVERIFY(!model.isWarning(0, 2));
}

QTEST_GUILESS_MAIN(TestMediaListModel)
#include "tst_media_list_model.moc"
