#include "core/jobs/AppContext.h"
#include "core/jobs/batch/BatchOutcome.h"
#include "core/lists/KeptLists.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/FileIdentity.h"
#include "core/platform/PathUtils.h"
#include "gui/app/MainWindow.h"
#include "gui/convert/ConversionController.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/merge/MergeTab.h"
#include "gui/widgets/BatchController.h"
#include "gui/widgets/FormatGroup.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "TestSupport.h"

// The program killed (SIGKILL) in the middle of a conversion batch of six generated clips to MKV,
// and started again on the same run folder: what it asks, what comes back (the rows, their
// statuses, the format and the save folder of the batch) and what a resumed batch does, with the
// same choices and with another format. The encoder is a script around the real FFmpeg that holds the third
// conversion until told, so the kill always finds two rows done and the third running.
class TestRestoreAfterKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { QVERIFY(TestSupport::childProcesses().isEmpty()); }
    void restartAfterKill();

private:
    struct Start {
        int asked = 0;
        ShellHooks hooks;
    };
    // Hooks that answer the restore question with `yes` and count how often it was asked.
    static void answer(Start &start, bool yes);
    static QStringList sources(const MediaListModel &model);
    static QString stamp(const QString &path);
    bool writeHoldingEncoder(const QString &path) const;
    QStringList conversionsLogged() const;

    QTemporaryDir m_dir;
    QString m_runDir;
    QString m_out;
    QStringList m_clips;
};

void TestRestoreAfterKill::initTestCase()
{
    if (TestSupport::realFfmpeg().isEmpty())
        QSKIP("FFmpeg is not installed");
    m_runDir = m_dir.filePath("run");
    m_out = QDir::toNativeSeparators(m_dir.filePath("out"));
    QVERIFY(QDir().mkpath(m_dir.filePath("clips")));
    for (int i = 1; i <= 6; ++i) {
        m_clips << QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("clips/c%1.mp4").arg(i)));
        QVERIFY(TestSupport::makeClip(m_clips.last(), 1.0));
    }
    QVERIFY(writeHoldingEncoder(AppContext(m_runDir).paths.encoder));
}

void TestRestoreAfterKill::answer(Start &start, bool yes)
{
    start.hooks.inform = [](QWidget *, const QString &, const QString &) {};
    start.hooks.confirmQuit = [](QWidget *) { return true; };
    start.hooks.confirmRestore = [&start, yes](QWidget *) {
        ++start.asked;
        return yes;
    };
}

QStringList TestRestoreAfterKill::sources(const MediaListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.count(); ++row)
        rows << model.text(row, 1);
    return rows;
}

// What changes when a file is written again: its identity, size, time of change and bytes.
QString TestRestoreAfterKill::stamp(const QString &path)
{
    const FileIdentity id = FileIdentity::of(path);
    const QFileInfo info(path);
    return QStringLiteral("%1:%2 %3 %4 %5")
        .arg(id.device)
        .arg(id.file)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(QString::number(qHash(TestSupport::readFile(path))));
}

bool TestRestoreAfterKill::writeHoldingEncoder(const QString &path) const
{
    // A conversion writes a ".part-" file; anything else (a probe) is the real FFmpeg at once.
    const QString script = QStringLiteral(R"SH(#!/bin/sh
case "$*" in *.part-*) ;; *) exec '%1' "$@" ;; esac
log='%2'
echo "$*" >> "$log/conversions"
if [ "$(wc -l < "$log/conversions")" -gt 2 ] && [ ! -e "$log/go" ]; then
    touch "$log/held"
    while [ ! -e "$log/go" ]; do sleep 0.1; done
fi
exec '%1' "$@"
)SH")
                               .arg(TestSupport::realFfmpeg(), m_dir.path());
    if (!PathUtils::ensureFolder(QFileInfo(path).path()) || !TestSupport::writeFile(path, script.toUtf8()))
        return false;
    QFile file(path);
    return file.setPermissions(file.permissions() | QFile::ExeOwner);
}

QStringList TestRestoreAfterKill::conversionsLogged() const
{
    return QString::fromUtf8(TestSupport::readFile(m_dir.filePath("conversions")))
        .split('\n', Qt::SkipEmptyParts);
}

void TestRestoreAfterKill::restartAfterKill()
{
    const QString kept = AppContext(m_runDir).paths.dataFolder + QStringLiteral("/lists.dat");

    // The first run: killed with two rows done and the third running.
    QProcess host;
    host.start(QCoreApplication::applicationDirPath() + "/restore_host",
               QStringList{m_runDir, m_out, "mkv"} + m_clips);
    QVERIFY(host.waitForStarted());
    const auto rowsDone = [&] {
        const std::optional<KeptLists> lists = KeptLists::read(kept);
        const KeptList *rows = lists ? lists->list(MediaListKind::Convert) : nullptr;
        return rows ? int(rows->done.count(true)) : 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dir.filePath("held")) && rowsDone() == 2, 120000);
    const qint64 pid = host.processId();
    const QList<qint64> encoders = TestSupport::childProcessesOf(pid);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QVERIFY(host.waitForFinished(30000));
    // The held encoder went with the program.
    for (qint64 encoder : encoders)
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::isAlive(encoder), 10000);
    QVERIFY(TestSupport::writeFile(m_dir.filePath("go")));
    QVERIFY(QFile::exists(kept));
    QVERIFY(QFile::copy(kept, m_dir.filePath("kept-copy")));
    const QStringList made = {QDir(m_out).filePath("c1.mkv"), QDir(m_out).filePath("c2.mkv")};
    const QStringList stamps = {stamp(made[0]), stamp(made[1])};
    QCOMPARE(conversionsLogged().size(), 3);

    {
        // Yes: the rows come back, the two done rows with their status; the resumed batch runs
        // only the other four and leaves the first two outputs alone.
        AppContext context(m_runDir);
        Start start;
        answer(start, true);
        MainWindow w(context, start.hooks);
        QVERIFY(w.offerKeptLists());
        QCOMPARE(start.asked, 1);
        MediaListModel *model = w.convertTab()->list()->model();
        QCOMPARE(sources(*model), m_clips);
        const QStringList expected = {"任务完成", "任务完成", "", "", "", ""};
        for (int row = 0; row < 6; ++row)
            QCOMPARE(model->text(row, 2), expected[row]);

        // The window shows the choices the statuses are of, not the ones a first start shows.
        QCOMPARE(w.convertTab()->formatGroup()->targetExtension(), QStringLiteral("mkv"));
        QCOMPARE(w.convertTab()->saveLocation()->folderText(), m_out);

        w.show();
        QSignalSpy finished(w.convertTab()->conversion(), &BatchController::jobFinished);
        w.convertTab()->startButton()->click();
        QVERIFY(finished.wait(180000));
        const auto outcome = finished.first().first().value<BatchOutcome>();
        QCOMPARE(outcome.succeeded, 4);
        QCOMPARE(outcome.skipped, 2);
        QCOMPARE(outcome.failed, 0);
        QVERIFY2(w.windowTitle().endsWith(QStringLiteral("转换完成：成功 4 个，失败 0 个，跳过已完成 2 个")),
                 qPrintable(w.windowTitle()));
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(model->text(row, 2), QStringLiteral("任务完成"));
            const QString output = QDir(m_out).filePath(QStringLiteral("c%1.mkv").arg(row + 1));
            QCOMPARE(TestSupport::streamCodecs(output).value(0), QStringLiteral("h264"));
            QCOMPARE(TestSupport::streamCodecs(output).size(), 2);
        }
        QCOMPARE(stamp(made[0]), stamps[0]);
        QCOMPARE(stamp(made[1]), stamps[1]);
        const QStringList resumed = conversionsLogged().mid(3);
        QCOMPARE(resumed.size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(resumed[i].contains(m_clips[i + 2]), qPrintable(resumed[i]));

        // An orderly exit removes what was kept.
        QVERIFY(w.close());
        QVERIFY(!QFile::exists(kept));
    }
    {
        // The same kept lists, and another format chosen before the start: no row's work stands
        // for that batch, so every row is converted to the new format, the MKV files left alone.
        QVERIFY(QFile::copy(m_dir.filePath("kept-copy"), kept));
        const QString mkv = stamp(made[0]);
        AppContext context(m_runDir);
        Start start;
        answer(start, true);
        MainWindow w(context, start.hooks);
        QVERIFY(w.offerKeptLists());
        QCOMPARE(w.convertTab()->formatGroup()->targetExtension(), QStringLiteral("mkv"));
        QVERIFY(w.convertTab()->formatGroup()->setTargetExtension("mov"));
        QSignalSpy finished(w.convertTab()->conversion(), &BatchController::jobFinished);
        w.convertTab()->startButton()->click();
        QVERIFY(finished.wait(180000));
        const auto outcome = finished.first().first().value<BatchOutcome>();
        QCOMPARE(outcome.succeeded, 6);
        QCOMPARE(outcome.skipped, 0);
        for (int row = 0; row < 6; ++row)
            QVERIFY(TestSupport::ffprobeDuration(
                        QDir(m_out).filePath(QStringLiteral("c%1.mov").arg(row + 1))) > 0.5);
        QCOMPARE(stamp(made[0]), mkv);
        QVERIFY(w.close());
    }
    {
        // A normal start after it: no question, empty lists.
        AppContext context(m_runDir);
        Start start;
        answer(start, true);
        MainWindow w(context, start.hooks);
        QVERIFY(!w.offerKeptLists());
        QCOMPARE(start.asked, 0);
        QCOMPARE(w.convertTab()->list()->model()->count(), 0);
    }
    {
        // No: the kept lists are gone and the start is a normal one.
        QFile::remove(kept);
        QVERIFY(QFile::copy(m_dir.filePath("kept-copy"), kept));
        AppContext context(m_runDir);
        Start start;
        answer(start, false);
        MainWindow w(context, start.hooks);
        QVERIFY(!w.offerKeptLists());
        QCOMPARE(start.asked, 1);
        QVERIFY(!QFile::exists(kept));
        QCOMPARE(w.convertTab()->list()->model()->count(), 0);
        QCOMPARE(w.mergeTab()->firstList()->model()->count(), 0);
    }
}

QTEST_MAIN(TestRestoreAfterKill)
#include "tst_restore_after_kill.moc"
