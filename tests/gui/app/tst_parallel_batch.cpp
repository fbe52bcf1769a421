/*
 * Tests the box that sets how many rows are converted at once, and a batch run with it at 2. The
 * first test follows the value from the settings into the box and back. The second puts a shell
 * script in the encoder's place, lets the window convert six clips through it, and reads the
 * script's notes to learn how many conversions overlapped. Signals collected during the run show
 * what the user saw meanwhile.
 */
#include "core/jobs/AppContext.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "TestSupport.h"

// "同时处理" in the window: the setting, and a conversion that works on two rows at once.
class TestParallelBatch : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and data row, so an encoder or probe left
    // running fails the row that started it.
    void cleanup() { QVERIFY(TestSupport::childProcesses().isEmpty()); }

    void settingIsRestoredAndStored_data()
    {
        QTest::addColumn<QString>("stored"); // "-": no value stored
        QTest::addColumn<int>("shown");
        const int cores = qMax(1, QThread::idealThreadCount());
        QTest::newRow("first start: one at a time") << "-" << 1;
        // With one core the box can't go above 1, so a stored 2 shows as 1 there.
        QTest::newRow("two") << "2" << qMin(2, cores);
        QTest::newRow("more than the cores") << "64" << cores;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("not a number") << "viele" << 1;
    }

    void settingIsRestoredAndStored()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QTemporaryDir dir;
        AppContext context(dir.path());
        PathUtils::ensureFolder(context.paths.settingsFolder);
        // Written before the window is built, since the box is checked right after construction.
        // For "-" the key stays absent, which is not the same as an empty value.
        if (stored != "-")
            context.settings.write(Settings::Section::Program, Settings::Key::Parallel, stored);
        MainWindow w(context, ShellHooks{});
        QCOMPARE(w.parallelBox()->value(), shown);
        QCOMPARE(w.parallelBox()->minimum(), 1);

        // A spin box signals only a changed value. In the "64" row it already stands at the top,
        // so it goes to 1 first to make the next call a real change.
        w.parallelBox()->setValue(1);
        w.parallelBox()->setValue(w.parallelBox()->maximum());
        QCOMPARE(context.settings.read(Settings::Section::Program, Settings::Key::Parallel),
                 QString::number(w.parallelBox()->maximum()));
    }

    // Six generated clips with "同时处理" at 2. The encoder is a script around the real FFmpeg
    // that notes how many conversions run at once; the first two wait a while for each other,
    // so that two at once show even on a slow machine.
    void conversionRunsTwoRowsAtOnce()
    {
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        if (QThread::idealThreadCount() < 2)
            QSKIP("one core: two rows at once cannot be chosen");
        QTemporaryDir dir;
        AppContext context(dir.path());
        PathUtils::ensureFolder(context.paths.settingsFolder);
        QVERIFY(writeCountingEncoder(context.paths.encoder, dir.filePath("runs")));
        QStringList clips;
        QVERIFY(QDir().mkpath(dir.filePath("clips")));
        for (int i = 1; i <= 6; ++i) {
            clips << QDir::toNativeSeparators(dir.filePath(QStringLiteral("clips/c%1.mp4").arg(i)));
            QVERIFY(TestSupport::makeClip(clips.last(), 1.0));
        }

        MainWindow w(context, ShellHooks{});
        w.show();
        w.parallelBox()->setValue(2);
        ConvertTab *tab = w.convertTab();
        MediaListModel *model = tab->list()->model();
        model->appendRows(clips);
        const QString out = QDir::toNativeSeparators(dir.filePath("out"));
        tab->saveLocation()->folderBox()->setText(out);

        QStringList statuses; // every text a status cell showed
        // A status is overwritten by the next one, so the texts are gathered as they change; one
        // signal may cover several rows.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    for (int row = from.row(); row <= to.row(); ++row)
                        statuses << model->text(row, 2);
                });
        QList<int> counter;
        // A failed QCOMPARE leaves only this lambda: the test is marked as failed, but the batch
        // goes on and that item is not added.
        connect(tab->conversion(), &BatchController::batchProgress, this, [&](int item, int count) {
            QCOMPARE(count, 6);
            counter << item;
        });
        // Created before the click so that the end of the batch can't be missed.
        QSignalSpy finished(tab->conversion(), &BatchController::jobFinished);
        tab->startButton()->click();
        QVERIFY(finished.wait(180000));

        QCOMPARE(w.windowTitle(), QStringLiteral("Korimbo V14.0 - 转换完成：成功 6 个，失败 0 个"));
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(model->text(row, 2), QStringLiteral("任务完成"));
            const QString made = QDir(out).filePath(QStringLiteral("c%1.mp4").arg(row + 1));
            QCOMPARE(TestSupport::streamCodecs(made), (QStringList{"h264", "aac"}));
            QVERIFY2(qAbs(TestSupport::ffprobeDuration(made) - 1.0) < 0.2, qPrintable(made));
        }
        // Two conversions ran at once, never more.
        QList<int> together;
        // Each conversion appended one line. The final newline leaves an empty last piece, which
        // is skipped, and trimming removes any padding from wc.
        for (const QByteArray &line : TestSupport::readFile(dir.filePath("runs/together")).split('\n')) {
            if (!line.trimmed().isEmpty())
                together << line.trimmed().toInt();
        }
        QCOMPARE(together.size(), 6);
        // Single numbers may be 1, when a conversion starts just after another has ended, so only
        // the highest is checked. The size check above ensures the list isn't empty.
        QCOMPARE(*std::max_element(together.begin(), together.end()), 2);
        // A running row shows its own progress in its status cell; the counter counts the
        // finished rows.
        QVERIFY(!statuses.filter(QRegularExpression(QStringLiteral("^正在转换 \\d+ %$"))).isEmpty());
        // Starts at 0 before any row is done, then rises by one for each finished row, whichever
        // of the two running rows ends first.
        QCOMPARE(counter, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(w.progressPanel()->batchLabel()->text(), QStringLiteral("6 / 6"));
    }

private:
    // Writes the script to `path` and returns false if any step fails. Each conversion puts a
    // marker named after its process ID in runs/running, notes how many markers there are, and
    // removes its own at the end. The first two wait for a second marker for up to 100 × 0.1 s,
    // about ten seconds, then go on regardless. FFmpeg is run without exec there, so that the
    // script can clean up and still pass on the exit status. Both paths stand in single quotes and
    // must not contain one.
    static bool writeCountingEncoder(const QString &path, const QString &runs)
    {
        const QString script = QStringLiteral(R"SH(#!/bin/sh
# A conversion writes a ".part-" file; anything else (a probe) is the real FFmpeg at once.
case "$*" in *.part-*) ;; *) exec '%1' "$@" ;; esac
runs='%2'
mkdir -p "$runs/running"
touch "$runs/running/$$"
echo x >> "$runs/started"
if [ "$(wc -l < "$runs/started")" -le 2 ]; then
    i=0
    while [ "$(ls "$runs/running" | wc -l)" -lt 2 ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
fi
ls "$runs/running" | wc -l >> "$runs/together"
'%1' "$@"
status=$?
rm -f "$runs/running/$$"
exit $status
)SH")
                                   .arg(TestSupport::realFfmpeg(), runs);
        if (!PathUtils::ensureFolder(QFileInfo(path).path()) ||
            !TestSupport::writeFile(path, script.toUtf8()))
            return false;
        // The script can be started as a program only with the execute bit; the other permissions
        // stay as they were.
        QFile file(path);
        return file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
};

QTEST_MAIN(TestParallelBatch)
#include "tst_parallel_batch.moc"
