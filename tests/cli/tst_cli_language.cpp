#include "cli/CliLanguage.h"
#include "cli/CliTexts.h"
#include "core/encoder/EncoderTexts.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/plan/PlanTexts.h"
#include "core/platform/MessageLanguage.h"

#include <QTranslator>
#include <QtTest>

// The language of korimbo-cli's messages: which locale asks for Chinese, and the core's texts
// (filled in by the core, placeholders and all) given back in English through the catalogue the
// build made.
class TestCliLanguage : public QObject
{
    Q_OBJECT

private slots:
    void chineseLocales_data()
    {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("C") << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << false;
        QTest::newRow("zh_CN") << QByteArray() << QByteArray() << QByteArray("zh_CN.UTF-8") << true;
        QTest::newRow("zh_TW, no codeset") << QByteArray() << QByteArray() << QByteArray("zh_TW") << true;
        QTest::newRow("LC_MESSAGES before LANG")
            << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray("zh_CN.UTF-8") << false;
        QTest::newRow("LC_ALL before both")
            << QByteArray("zh_CN.GB18030") << QByteArray("C") << QByteArray("C") << true;
        QTest::newRow("a name that only holds zh")
            << QByteArray() << QByteArray() << QByteArray("en_ZH") << false;
    }
    void chineseLocales()
    {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QTEST(MessageLanguage::isChinese(lcAll, lcMessages, lang), "chinese");
    }

    void coreTextsInEnglish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::newRow("fixed") << JobTexts::ReasonNoVideo << "the output has no video";
        QTest::newRow("filled") << JobTexts::ReasonWriteFailed.arg("No space left on device")
                                << "write failed: No space left on device";
        QTest::newRow("two values") << JobTexts::ReasonLength.arg("1.2", "2.0")
                                    << "the output lasts 1.2 s instead of 2.0 s";
        // A value that holds a placeholder of its own stays as it was.
        QTest::newRow("value with %2") << PlanTexts::PlanNotOurs.arg("/plans/%2 100%.jsonl")
                                       << "/plans/%2 100%.jsonl is not a batch plan";
        // A path may read like a core text: only the reason inside a text is one.
        QTest::newRow("a core text as a path stays as written")
            << PlanTexts::PlanNotOurs.arg(JobTexts::ReasonEmpty) << "没有写入任何内容 is not a batch plan";
        QTest::newRow("a reason inside a text")
            << PlanTexts::TooManyAttempts.arg(3).arg(JobTexts::ReasonEmpty)
            << "tried 3 times, not retried: nothing was written";
        // The catch-all "%1（%2）" of a status with a note takes no text that has words of its own.
        QTest::newRow("brackets of another text")
            << PlanTexts::SourceUnreachable.arg("/srv/a.mp4")
            << "cannot read the source: /srv/a.mp4 (shared folder not mounted?)";
        QTest::newRow("a refused plan")
            << PlanTexts::ItemRefused.arg("p.jsonl").arg(0).arg(PlanTexts::RefusedJob.arg("transcode"))
            << "item 0 of the batch plan p.jsonl is not as this program writes it, "
               "nothing was run: unknown job \"transcode\" (convert, merge or clip)";
        // A finished clip row's status holds a verdict and notes of the core.
        QTest::newRow("status with notes")
            << ClipJobTexts::StatusDoneWith.arg(EncoderTexts::statusDone(),
                                                ClipJobTexts::NoteCropSkipped + ClipJobTexts::NoteSeparator +
                                                    ClipJobTexts::NoteDelogoSkipped)
            << "Done (picture too small, not cropped; watermark area outside the picture, not removed)";
        QTest::newRow("encoder's own line") << "Invalid data found when processing input"
                                            << "Invalid data found when processing input";
        QTest::newRow("empty") << QString() << QString();
    }
    void coreTextsInEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QString, english);
        QCOMPARE(CliLanguage::coreText(text), text); // nothing loaded: as the core wrote it
        QTranslator core;
        QTranslator cli;
        QVERIFY(core.load(QStringLiteral("korimbo_core_en"), QStringLiteral(KORIMBO_TRANSLATIONS_DIR)));
        QVERIFY(cli.load(QStringLiteral("korimbo_cli_en"), QStringLiteral(KORIMBO_TRANSLATIONS_DIR)));
        QVERIFY(QCoreApplication::installTranslator(&core));
        QVERIFY(QCoreApplication::installTranslator(&cli));
        QCOMPARE(CliLanguage::coreText(text), english);
        // The command line's own texts follow the same catalogue.
        QCOMPARE(CliTexts::StatusStopped(), QStringLiteral("Stopped"));
        QCoreApplication::removeTranslator(&cli);
        QCoreApplication::removeTranslator(&core);
        QCOMPARE(CliTexts::StatusStopped(), QStringLiteral("已停止"));
    }

    // A count takes the form its language has for it: "1 item", "2 items" in English; the
    // Chinese texts, which have one form, only get the number.
    void counts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("dryRun");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QString>("status");
        QTest::newRow("one") << 1 << "Dry run: 1 item; no encoder was started, nothing was written"
                             << " (of which 1 existed and was skipped)"
                             << "1 item: 1 done, 0 failed, 0 running, 0 not started";
        QTest::newRow("two") << 2 << "Dry run: 2 items; no encoder was started, nothing was written"
                             << " (of which 2 existed and were skipped)"
                             << "2 items: 2 done, 0 failed, 0 running, 0 not started";
    }
    void counts()
    {
        QFETCH(int, count);
        const auto status = [count] {
            return CliLanguage::coreText(PlanTexts::StatusCounts, count)
                .arg(count)
                .arg(count)
                .arg(0)
                .arg(0)
                .arg(0);
        };
        QCOMPARE(CliTexts::DryRunSummary(count),
                 QStringLiteral("试运行：共 %1 个项目，没有启动编码器，没有写入文件").arg(count));
        QCOMPARE(status(), PlanTexts::StatusCounts.arg(count).arg(count).arg(0).arg(0).arg(0));
        QTranslator core;
        QTranslator cli;
        QVERIFY(core.load(QStringLiteral("korimbo_core_en"), QStringLiteral(KORIMBO_TRANSLATIONS_DIR)));
        QVERIFY(cli.load(QStringLiteral("korimbo_cli_en"), QStringLiteral(KORIMBO_TRANSLATIONS_DIR)));
        QVERIFY(QCoreApplication::installTranslator(&core));
        QVERIFY(QCoreApplication::installTranslator(&cli));
        QTEST(CliTexts::DryRunSummary(count), "dryRun");
        QTEST(CliTexts::SummarySkipped(count), "skipped");
        QTEST(status(), "status");
        QCoreApplication::removeTranslator(&cli);
        QCoreApplication::removeTranslator(&core);
    }
};

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_cli_language.moc"
