/*
 * Exercises the checks and the planning done before a clip batch starts. Custom arguments are
 * split into words, ClipParameters::from looks for bad values, ClipResources::problem looks for
 * missing files, and ClipBatchPlan gives each row its output name and its drawn resources. The
 * first three report through a flag or a message, where an empty message means that the batch may
 * start. The tests share recordOf to build options, and those needing files create them in a
 * temporary folder of their own.
 */
#include "TestSupport.h"

#include "core/clip/ClipTexts.h"
#include "core/jobs/clip/ClipBatchPlan.h"
#include "core/jobs/clip/ClipJobTexts.h"
#include "core/jobs/clip/ClipResources.h"
#include "core/jobs/clip/CustomArguments.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Builds an option record from "key=value" texts, in the order given. Only the first "=" splits,
// so a value may contain more of them, and "z2=" gives a key with an empty value, which is not the
// same as leaving the key out. Each pair must contain an "=".
ClipOptionsRecord recordOf(const QStringList &pairs)
{
    QList<IniFile::Entry> list;
    for (const QString &pair : pairs) {
        const int eq = pair.indexOf(QLatin1Char('='));
        list.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return ClipOptionsRecord::fromValues(list);
}

} // namespace

// QtTest stores row values in a QVariant, which needs this type registered before
// filesThereBefore_data and filesThereBefore use it.
Q_DECLARE_METATYPE(ExistingOutput)

// What is checked and planned before a clip batch runs its first row.
class TestClipBatch : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with its rows by name: X_data fills the table, then X runs once for each
    // row. Rename both together.
    void customArguments_data();
    void customArguments();
    void badNumbersRefuseTheStart_data();
    void badNumbersRefuseTheStart();
    void filesOfTheOptions_data();
    void filesOfTheOptions();
    void outputsAreUniqueAndSpareEveryFileRead();
    void filesThereBefore_data();
    void filesThereBefore();
    void foldersGiveEachRowOneOfTheirFiles();
};

void TestClipBatch::customArguments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");

    // Runs of blanks, tabs and line breaks separate arguments; those at the ends add no empty
    // ones.
    QTest::newRow("blanks of every kind") << " -b:v  1M\t-r 30\n"
                                          << QStringList{"-b:v", "1M", "-r", "30"} << true;
    // Quotes may open in the middle of a word: they vanish, and the quoted part joins the text
    // before it into one argument.
    QTest::newRow("double quotes keep blanks")
        << "-metadata title=\"a b\"" << QStringList{"-metadata", "title=a b"} << true;
    // Inside single quotes the double quotes are ordinary characters and stay in the argument.
    QTest::newRow("single quotes keep everything")
        << "-vf 'eq=contrast=1.2, \"x\"'" << QStringList{"-vf", "eq=contrast=1.2, \"x\""} << true;
    // Inside double quotes a backslash escapes a quote or another backslash, so \"hi\" becomes
    // "hi" and the doubled backslash becomes one. Raw strings keep C++ escaping out of the
    // picture.
    QTest::newRow("escaped quote and backslash in double quotes")
        << R"(-metadata "c=say \"hi\" \\ ok")" << QStringList{"-metadata", R"(c=say "hi" \ ok)"} << true;
    // Outside quotes a backslash is plain text; treating it as an escape would turn C:\in\a.png
    // into C:ina.png.
    QTest::newRow("Windows path keeps its backslashes")
        << R"(-i C:\in\a.png)" << QStringList{"-i", R"(C:\in\a.png)"} << true;
    // A pair of quotes with nothing inside still makes an argument, unlike mere blanks.
    QTest::newRow("empty argument") << "-metadata title= \"\"" << QStringList{"-metadata", "title=", ""}
                                    << true;
    // Nothing is expanded, chained or redirected: the text is cut at its blanks alone, so "$(rm
    // -rf x);" becomes three ordinary words.
    QTest::newRow("shell characters are plain")
        << "$(rm -rf x); `id` | > *" << QStringList{"$(rm", "-rf", "x);", "`id`", "|", ">", "*"} << true;
    // No arguments at all is a valid result, so ok must tell it apart from a failed split.
    QTest::newRow("nothing") << "  " << QStringList() << true;
    // A failed split returns no arguments, not even the -metadata read before the open quote.
    QTest::newRow("unclosed quote") << "-metadata title=\"a b" << QStringList() << false;
}

void TestClipBatch::customArguments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    const CustomArguments::Split split = CustomArguments::split(text);
    QCOMPARE(split.ok, ok);
    QCOMPARE(split.arguments, arguments);
}

void TestClipBatch::badNumbersRefuseTheStart_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("problem");

    // Puts the option's caption into the message, so a row also proves that the right option is
    // blamed.
    const auto bad = [](const QString &caption) { return ClipJobTexts::BadNumber.arg(caption); };
    // The ticked options mostly come without values, so their defaults must pass the same checks
    // as typed input. The subtitle text is given because it has no usable default, as a later row
    // shows.
    QTest::newRow("defaults of every option")
        << QStringList{"x4=y",  "x5=y",  "x20=y", "x30=y", "x34=y", "x16=y",     "y6=字幕",
                       "x21=y", "x18=y", "x22=y", "x23=y", "x27=y", "z9=自定义", "x28=y"}
        << QString() << QString();
    // Both values would be refused if their options were ticked; left unticked, they must not
    // block the start.
    QTest::newRow("unticked options are not read")
        << QStringList{"x14=y", "y4=abc", "y17=-5"} << QString() << QString();
    // The whole text has to be a number: "3s" is refused, not read as 3.
    QTest::newRow("seconds not a number")
        << QStringList{"x4=y", "y4=3s"} << QString() << bad(ClipTexts::TrimHead);
    QTest::newRow("negative seconds")
        << QStringList{"x5=y", "y5=-1"} << QString() << bad(ClipTexts::TrimTail);
    QTest::newRow("zero frame rate") << QStringList{"x20=y", "y12=0"} << QString()
                                     << bad(ClipTexts::FrameRate);
    // A well-formed positive number can still be out of range, as 48000 is here and 99999 is for
    // the resize below.
    QTest::newRow("sample rate in Hz")
        << QStringList{"x34=y", "y35=48000"} << QString() << bad(ClipTexts::SampleRate);
    // An empty size that was given is an error, while the defaults row omits the key and passes.
    QTest::newRow("font size empty") << QStringList{"x16=y", "y6=字幕", "z2="} << QString()
                                     << bad(ClipTexts::Subtitle);
    QTest::newRow("no subtitle text")
        << QStringList{"x16=y"} << QString() << ClipJobTexts::NoSubtitleText.arg(ClipTexts::Subtitle);
    QTest::newRow("delogo width zero")
        << QStringList{"x21=y", "y15=0"} << QString() << bad(ClipTexts::RemoveWatermark);
    QTest::newRow("resize too large")
        << QStringList{"x22=y", "y17=99999"} << QString() << bad(ClipTexts::Resize);
    // The crop position must be a whole number, so 1.5 is refused and not rounded.
    QTest::newRow("crop left a fraction")
        << QStringList{"x28=y", "y32=1.5"} << QString() << bad(ClipTexts::Crop);
    QTest::newRow("background position not a number")
        << QStringList{"x27=y", "z9=自定义", "y28=left"} << QString() << bad(ClipTexts::Background);
    // Both options hold bad numbers, but a single message comes back, the one for trimming the
    // head.
    QTest::newRow("first problem wins")
        << QStringList{"x4=y", "y4=x", "x22=y", "y17=x"} << QString() << bad(ClipTexts::TrimHead);
    QTest::newRow("custom text with an open quote") << QStringList{"x33=y"} << QStringLiteral("-metadata 'a")
                                                    << ClipJobTexts::UnclosedQuote.arg("高级自定义：");
    // The stray quote would fail to split, but the custom text is looked at only when its option
    // is ticked.
    QTest::newRow("custom text unticked is not read")
        << QStringList{"x14=y"} << QStringLiteral("'") << QString();
}

void TestClipBatch::badNumbersRefuseTheStart()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, custom);
    QFETCH(QString, problem);
    // The marker shows whether from() writes the message at all. A row without a problem passes
    // only if the marker was replaced by an empty text.
    QString found = QStringLiteral("<unset>");
    ClipParameters::from(recordOf(pairs), custom, &found);
    QCOMPARE(found, problem);
}

void TestClipBatch::filesOfTheOptions_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("problem");

    // "@" is a folder holding song.mp3, logo.png, music/ (two songs and a text file), pictures/
    // (only a text file) and empty/.
    QTest::newRow("one file") << QStringList{"x17=y", "y7=@/song.mp3"} << QString();
    QTest::newRow("a folder with files") << QStringList{"x17=y", "y7=@/music/"} << QString();
    // No path at all and a path that leads nowhere give different messages, so the user knows
    // whether to choose or to look for the file.
    QTest::newRow("nothing chosen") << QStringList{"x18=y"}
                                    << ClipJobTexts::NoFileChosen.arg(ClipTexts::ImageWatermark);
    QTest::newRow("file gone") << QStringList{"x18=y", "y8=@/gone.png"}
                               << ClipJobTexts::FileMissing.arg(ClipTexts::ImageWatermark);
    // The folder exists and is not empty, yet it holds only a text file; what counts is files of
    // the kind the option can use.
    QTest::newRow("folder without images") << QStringList{"x27=y", "y27=@/pictures/"}
                                           << ClipJobTexts::FolderWithoutFiles.arg(ClipTexts::Background);
    QTest::newRow("empty folder") << QStringList{"x17=y", "y7=@/empty/"}
                                  << ClipJobTexts::FolderWithoutFiles.arg(ClipTexts::MergeAudio);
    // The folder exists, but this option needs a single file, so a folder counts as a missing one.
    QTest::newRow("a watermark is never a folder")
        << QStringList{"x18=y", "y8=@/music/"} << ClipJobTexts::FileMissing.arg(ClipTexts::ImageWatermark);
    // Either of the two images is enough; the next row shows that having neither is the error.
    QTest::newRow("only the upper image") << QStringList{"x24=y", "y25=@/logo.png"} << QString();
    QTest::newRow("neither upper nor lower")
        << QStringList{"x24=y"} << ClipJobTexts::NoFileChosen.arg(ClipTexts::UpperLowerImages);
    QTest::newRow("unticked options are not checked") << QStringList{"x14=y", "y8=gone.png"} << QString();
}

void TestClipBatch::filesOfTheOptions()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, problem);
    QTemporaryDir root;
    for (const QString &file :
         {"song.mp3", "logo.png", "music/a.MP3", "music/b.wav", "music/notes.txt", "pictures/readme.txt"})
        QVERIFY(TestSupport::writeFile(root.filePath(file)));
    QVERIFY(QDir().mkpath(root.filePath("empty")));
    QStringList absolute;
    // The rows are written before the temporary folder exists, so its path replaces "@" only here.
    for (const QString &pair : pairs)
        absolute << QString(pair).replace("@", root.path());
    QCOMPARE(ClipResources::problem(recordOf(absolute)), problem);
}

// Output names must differ from each other and from the files the batch reads; otherwise a row
// would overwrite an earlier result or destroy its own input.
void TestClipBatch::outputsAreUniqueAndSpareEveryFileRead()
{
    QTemporaryDir root;
    const QString out = root.filePath("out");
    for (const QString &file : {"a/clip.mp4", "b/clip.mov", "out/keep.mp4", "out/logo.mp4"})
        QVERIFY(TestSupport::writeFile(root.filePath(file)));
    ClipBatch batch;
    // Two sources of one name, one listed twice, a source in the save folder with the target's
    // extension, and a relative one.
    batch.rows = QStringList{root.filePath("a/clip.mp4"), root.filePath("b/clip.mov"),
                             root.filePath("a/clip.mp4"), root.filePath("out/keep.mp4"), "a/clip.mp4"};
    batch.relativeBase = root.path();
    batch.targetExtension = "mp4";
    batch.saveFolder = out;
    // The watermark happens to be named like an output.
    batch.parameters.options = recordOf({"x18=y"});
    batch.parameters.options.watermarkPath = root.filePath("out/logo.mp4");
    // This file is never created: planning a name does not depend on the source being there.
    batch.rows << root.filePath("b/logo.mov");
    // The first three rows want clip.mp4 and get clip.mp4, clip_2.mp4 and clip_3.mp4. The fourth
    // would overwrite its own source, so it becomes keep_2.mp4. The relative row takes the next
    // free clip name, clip_4.mp4, and the last avoids the watermark with logo_2.mp4.
    const ClipBatchPlan plan(batch);

    // A source listed twice remains two rows, each with its own output.
    QCOMPARE(plan.count(), 6);
    // The relative row is resolved against relativeBase, not against the current folder of the
    // process.
    QCOMPARE(plan.source(4), QDir::toNativeSeparators(root.filePath("a/clip.mp4")));
    QStringList outputs;
    for (int row = 0; row < plan.count(); ++row)
        outputs << QFileInfo(plan.output(row)).fileName();
    QCOMPARE(outputs,
             (QStringList{"clip.mp4", "clip_2.mp4", "clip_3.mp4", "keep_2.mp4", "clip_4.mp4", "logo_2.mp4"}));
    // Both sides are made absolute through QFileInfo, so the comparison does not hang on how the
    // folder was written.
    for (int row = 0; row < plan.count(); ++row)
        QCOMPARE(QFileInfo(plan.output(row)).absolutePath(), QFileInfo(out).absoluteFilePath());
}

// A file of a wanted name that was there before the batch: the window's batch writes beside it
// under the next number; a batch that skips or replaces it plans the name itself. A source keeps
// its file whatever the rule.
void TestClipBatch::filesThereBefore_data()
{
    QTest::addColumn<ExistingOutput>("existing");
    QTest::addColumn<QStringList>("outputs");
    // The first row meets an out/clip.mp4 that no row reads, so the rule decides its name. The
    // second meets its own source, so it becomes keep_2.mp4 under all three rules.
    QTest::newRow("number") << ExistingOutput::Number << QStringList{"clip_2.mp4", "keep_2.mp4"};
    QTest::newRow("skip") << ExistingOutput::Skip << QStringList{"clip.mp4", "keep_2.mp4"};
    QTest::newRow("replace") << ExistingOutput::Replace << QStringList{"clip.mp4", "keep_2.mp4"};
}

void TestClipBatch::filesThereBefore()
{
    QFETCH(ExistingOutput, existing);
    QFETCH(QStringList, outputs);
    QTemporaryDir root;
    for (const QString &file : {"a/clip.mp4", "out/clip.mp4", "out/keep.mp4"})
        QVERIFY(TestSupport::writeFile(root.filePath(file)));
    ClipBatch batch;
    batch.rows = QStringList{root.filePath("a/clip.mp4"), root.filePath("out/keep.mp4")};
    batch.targetExtension = "mp4";
    batch.saveFolder = root.filePath("out");
    batch.parameters.options = recordOf({"x4=y"});
    batch.existing = existing;
    const ClipBatchPlan plan(batch);
    QCOMPARE(QFileInfo(plan.output(0)).fileName(), outputs.at(0));
    QCOMPARE(QFileInfo(plan.output(1)).fileName(), outputs.at(1));
}

// An option that names a folder gives each row one suitable file from it, while an option that
// names a file gives that file to all rows.
void TestClipBatch::foldersGiveEachRowOneOfTheirFiles()
{
    QTemporaryDir root;
    // The upper-case extension is deliberate: this song must be drawn too, so extensions are
    // matched without regard to case.
    const QStringList songs{root.filePath("music/a.mp3"), root.filePath("music/b.AAC"),
                            root.filePath("music/c.wav")};
    for (const QString &file : songs)
        QVERIFY(TestSupport::writeFile(file));
    // A picture among the songs must never be drawn as audio; the check of res.audio in the loop
    // would catch it.
    QVERIFY(TestSupport::writeFile(root.filePath("music/cover.jpg")));
    QVERIFY(TestSupport::writeFile(root.filePath("bg.png")));

    ClipBatch batch;
    for (int i = 0; i < 40; ++i)
        batch.rows << root.filePath(QStringLiteral("v%1.mp4").arg(i));
    batch.targetExtension = "mkv";
    batch.saveFolder = root.filePath("out");
    batch.parameters.options = recordOf({"x17=y", "x27=y", "x36=y"});
    batch.parameters.options.audioPath = root.filePath("music") + "/";
    batch.parameters.options.backgroundPath = root.filePath("bg.png");
    // The draws depend on this seed, so a fixed value makes the checks on what was drawn give the
    // same result in each run.
    batch.seed = 7;

    const ClipBatchPlan plan(batch);
    QSet<QString> drawnSongs;
    QSet<QString> drawnTransitions;
    for (int row = 0; row < plan.count(); ++row) {
        const ClipRowResources res = plan.resources(row);
        QVERIFY2(songs.contains(res.audio), qPrintable(res.audio));
        QCOMPARE(res.background, root.filePath("bg.png"));
        QVERIFY(ClipBatchPlan::transitions().contains(res.transition));
        drawnSongs << res.audio;
        drawnTransitions << res.transition;
    }
    // Forty draws reach every song and more than one transition.
    QCOMPARE(drawnSongs.size(), 3);
    QVERIFY(drawnTransitions.size() > 1);
    // The same seed draws the same files.
    const ClipBatchPlan again(batch);
    for (int row = 0; row < plan.count(); ++row)
        QCOMPARE(again.resources(row).audio, plan.resources(row).audio);
}

// Planning needs no window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestClipBatch)
#include "tst_clip_batch.moc"
