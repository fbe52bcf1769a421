// The pieces every batch job uses so that nothing is lost: unique output names, outputs written
// under a temporary name, and sources deleted only when no item needs them any more.
#include "core/jobs/batch/AfterRow.h"
#include "core/jobs/batch/BatchOutputPlanner.h"
#include "core/jobs/batch/FinishedRow.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/SourceUsage.h"
#include "core/jobs/batch/TempOutput.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string>
#include <unistd.h>

using TestSupport::readFile;
using TestSupport::writeFile;

class TestJobOutputs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, but does not empty m_dir: files written by one
    // row are still there for the next.
    void init() { QVERIFY(m_dir.isValid()); }

    void claim_data();
    void claim();
    void claimAvoidingExisting_data();
    void claimAvoidingExisting();
    void numbered_data();
    void numbered();
    void manySameNamesStayDistinct();
    void longNamesFit_data();
    void longNamesFit();

    void tempOutputCommitReplaces();
    void tempOutputNeverReplacesANewcomer_data();
    void tempOutputNeverReplacesANewcomer();
    void tempOutputDiscardLeavesNothing();
    void tempOutputInMissingFolder();
    void tempOutputCommitWithoutFile();

    void claimKept_data();
    void claimKept();
    void finishedRowStillDone_data();
    void finishedRowStillDone();

    void sourceUsage_data();
    void sourceUsage();
    void afterRow_data();
    void afterRow();

private:
    // Makes `files` in a fresh folder, registers `sources` and claims `wanted` in order; `given`:
    // the names given, relative to that folder.
    static void claimAll(const QStringList &files, const QStringList &sources, const QStringList &wanted,
                         bool avoidExisting, QStringList &given);
    QString p(const QString &relative) const { return QDir::cleanPath(m_dir.path() + "/" + relative); }

    QTemporaryDir m_dir;
};

// Rows for a planner that may replace existing files: a claim only has to avoid the batch's
// sources and the names already given.
void TestJobOutputs::claim_data()
{
    // A third form, "name=target", makes a hard link. Entries are made in order, so the target of
    // a hard link must be listed before it.
    QTest::addColumn<QStringList>("files");   // existing files; "name>target" makes a link
    QTest::addColumn<QStringList>("sources"); // the batch's sources
    QTest::addColumn<QStringList>("wanted");  // outputs wanted, in item order
    QTest::addColumn<QStringList>("given");

    QTest::newRow("same name from two folders")
        << QStringList{"a/clip.mp4", "b/clip.mp4"} << QStringList{"a/clip.mp4", "b/clip.mp4"}
        << QStringList{"out/clip.mov", "out/clip.mov"} << QStringList{"out/clip.mov", "out/clip_2.mov"};
    QTest::newRow("four playlists named index")
        << QStringList{} << QStringList{}
        << QStringList{"out/index_new.mp4", "out/index_new.mp4", "out/index_new.mp4", "out/index_new.mp4"}
        << QStringList{"out/index_new.mp4", "out/index_new_2.mp4", "out/index_new_3.mp4",
                       "out/index_new_4.mp4"};
    // v/a.mp4 is the second item's source, so the first claim moves on to a_2; the second claim
    // finds both taken and gets a_3.
    QTest::newRow("output would be another item's source")
        << QStringList{"v/a.mov", "v/a.mp4"} << QStringList{"v/a.mov", "v/a.mp4"}
        << QStringList{"v/a.mp4", "v/a.mp4"} << QStringList{"v/a_2.mp4", "v/a_3.mp4"};
    QTest::newRow("source and its numbered name both taken")
        << QStringList{"v/a.mp4", "v/a_2.mp4"} << QStringList{"v/a.mp4", "v/a_2.mp4"}
        << QStringList{"v/a.mp4"} << QStringList{"v/a_3.mp4"};
    // The path is compared in its resolved form, but the number goes into the spelling that was
    // asked for. v/sub is not made, so the match cannot depend on that folder existing.
    QTest::newRow("source spelled through ..")
        << QStringList{"v/a.mp4"} << QStringList{"v/a.mp4"} << QStringList{"v/sub/../a.mp4"}
        << QStringList{"v/sub/../a_2.mp4"};
    // Two hard links have unrelated paths, so only the identity of the file on disk shows that
    // writing here would hit the source.
    QTest::newRow("hard link of a source")
        << QStringList{"v/a.mp4", "w/hard.mp4=v/a.mp4"} << QStringList{"v/a.mp4"} << QStringList{"w/hard.mp4"}
        << QStringList{"w/hard_2.mp4"};
    QTest::newRow("symbolic link to a source")
        << QStringList{"v/a.mp4", "w/soft.mp4>v/a.mp4"} << QStringList{"v/a.mp4"} << QStringList{"w/soft.mp4"}
        << QStringList{"w/soft_2.mp4"};
    // lv/a.mp4 is the source v/a.mp4, hence a_2. lv/b.mp4 equals the v/b.mp4 just given, though no
    // such file exists yet, so the folder has to be resolved rather than the file.
    QTest::newRow("folder reached through a link") << QStringList{"v/a.mp4", "lv>v"} << QStringList{"v/a.mp4"}
                                                   << QStringList{"lv/a.mp4", "v/b.mp4", "lv/b.mp4"}
                                                   << QStringList{"lv/a_2.mp4", "v/b.mp4", "lv/b_2.mp4"};
    QTest::newRow("existing file of no item is replaced")
        << QStringList{"out/old.mov"} << QStringList{} << QStringList{"out/old.mov"}
        << QStringList{"out/old.mov"};
    // With no file on disk there is no identity to compare, so the source must be held by its path
    // as well.
    QTest::newRow("missing source is still avoided")
        << QStringList{} << QStringList{"v/gone.mp4"} << QStringList{"v/gone.mp4"}
        << QStringList{"v/gone_2.mp4"};
    // On a file system that ignores case these two would be one file. The second keeps its own
    // spelling and takes a number.
    QTest::newRow("letter case only")
        << QStringList{} << QStringList{} << QStringList{"out/Clip.mov", "out/clip.mov"}
        << QStringList{"out/Clip.mov", "out/clip_2.mov"};
    // The second claim has already used up a_2, so the third gets a number added to its whole
    // title, a_2_2, instead of counting on to a_3.
    QTest::newRow("wanted name looks numbered")
        << QStringList{} << QStringList{} << QStringList{"out/a.mov", "out/a.mov", "out/a_2.mov"}
        << QStringList{"out/a.mov", "out/a_2.mov", "out/a_2_2.mov"};
}

void TestJobOutputs::claim()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, given);
    QStringList actual;
    claimAll(files, sources, wanted, false, actual);
    QCOMPARE(actual, given);
}

// The clip job's rule: a name that exists before the batch is never given, whatever it is.
void TestJobOutputs::claimAvoidingExisting_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QStringList>("given");

    // a.mp4 is not a source, so with setAvoidExisting(false) it would be given and replaced.
    QTest::newRow("user's file beside the source")
        << QStringList{"v/a.mov", "v/a.mp4"} << QStringList{"v/a.mov"} << QStringList{"v/a.mp4"}
        << QStringList{"v/a_2.mp4"};
    // Files on disk and names given earlier count alike: a and a_2 exist, so the claims get a_3
    // and then a_4.
    QTest::newRow("numbered names taken too")
        << QStringList{"out/a.mp4", "out/a_2.mp4"} << QStringList{} << QStringList{"out/a.mp4", "out/a.mp4"}
        << QStringList{"out/a_3.mp4", "out/a_4.mp4"};
    // The first entry makes b.mp4 a folder. The second is a link to nothing, for which
    // QFile::exists() answers false, so a plain existence check would take the name for free.
    QTest::newRow("a folder and a broken link of that name")
        << QStringList{"out/b.mp4/inside", "out/c.mp4>nowhere"} << QStringList{}
        << QStringList{"out/b.mp4", "out/c.mp4"} << QStringList{"out/b_2.mp4", "out/c_2.mp4"};
    QTest::newRow("free names are kept")
        << QStringList{"out/x.mp4"} << QStringList{} << QStringList{"out/y.mp4"} << QStringList{"out/y.mp4"};
}

void TestJobOutputs::claimAvoidingExisting()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, given);
    QStringList actual;
    claimAll(files, sources, wanted, true, actual);
    QCOMPARE(actual, given);
}

// A failed check in here returns from this helper only; the caller goes on to compare a list that
// is then too short.
void TestJobOutputs::claimAll(const QStringList &files, const QStringList &sources, const QStringList &wanted,
                              bool avoidExisting, QStringList &actual)
{
    QTemporaryDir dir;
    auto at = [&](const QString &relative) { return dir.path() + "/" + relative; };
    for (const QString &f : files) {
        if (f.contains('>')) {
            QDir().mkpath(QFileInfo(at(f.section('>', 0, 0))).path());
            // QFile::link() takes the target first and the link's name second; the target need not
            // exist, which the broken link row relies on.
            QVERIFY(QFile::link(at(f.section('>', 1)), at(f.section('>', 0, 0))));
        } else if (f.contains('=')) {
            QDir().mkpath(QFileInfo(at(f.section('=', 0, 0))).path());
            QCOMPARE(::link(QFile::encodeName(at(f.section('=', 1))).constData(),
                            QFile::encodeName(at(f.section('=', 0, 0))).constData()),
                     0);
        } else {
            QVERIFY(writeFile(at(f)));
        }
    }
    // All sources are added before the first claim. Claiming while adding could give an early item
    // the path of a source that comes later, as in the row where v/a.mp4 is the second item's
    // source.
    BatchOutputPlanner planner;
    planner.setAvoidExisting(avoidExisting);
    for (const QString &s : sources)
        planner.addSource(at(s));
    // Cuts the folder and its slash off again, so the tables can hold short relative names; this
    // counts on claim() keeping the folder as spelled.
    for (const QString &w : wanted)
        actual << planner.claim(at(w)).mid(dir.path().size() + 1);
}

void TestJobOutputs::numbered_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("extension") << "/o/clip.mov"
                               << "/o/clip_2.mov";
    // Only the last dot begins the extension: a.b, then _2, then .mp4.
    QTest::newRow("two dots") << "/o/a.b.mp4"
                              << "/o/a.b_2.mp4";
    QTest::newRow("none") << "/o/clip"
                          << "/o/clip_2";
    // The dot must be looked for in the file name alone, or the number would land inside the
    // folder's name.
    QTest::newRow("dot in folder only") << "/o.d/clip"
                                        << "/o.d/clip_2";
    // A dot at the very start begins no extension, so the number goes to the end.
    QTest::newRow("hidden-file style") << "/o/.mov"
                                       << "/o/.mov_2";
}

void TestJobOutputs::numbered()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(BatchOutputPlanner::numbered(QDir::toNativeSeparators(path), 2),
             QDir::toNativeSeparators(expected));
}

// The first claim gets the plain name and the rest _2, _3 and so on, so the 5000th ends in _5000;
// the size of the set shows that no name was given twice.
void TestJobOutputs::manySameNamesStayDistinct()
{
    BatchOutputPlanner planner;
    QSet<QString> given;
    for (int i = 0; i < 5000; ++i)
        given.insert(planner.claim(p("out/index_new.mp4")));
    QCOMPARE(given.size(), 5000);
    QVERIFY(given.contains(p("out/index_new_5000.mp4")));
}

// A name past 255 bytes loses the end of its title, whole characters at a time; its number and its
// extension stay, and so does every name that fits.
void TestJobOutputs::longNamesFit_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("claims");     // the same wanted name claimed this often; the last is checked
    QTest::addColumn<QString>("ending"); // of the last name given
    QTest::addColumn<int>("bytes");      // of the last name given

    const QString wide(84, QChar(0x5F71)); // 252 bytes
    // 251 bytes of title and 4 of ".mp4" make exactly 255, so nothing is cut.
    QTest::newRow("fits") << QString(251, QLatin1Char('a')) << 1 << "a.mp4" << 255;
    // 252 + 4 = 256, so one letter goes.
    QTest::newRow("one byte over") << QString(252, QLatin1Char('a')) << 1 << "a.mp4" << 255;
    // The second claim adds "_2": 249 + 2 + 4 = 255, which still fits whole.
    QTest::newRow("numbered") << QString(249, QLatin1Char('a')) << 2 << "a_2.mp4" << 255;
    // 252 + 4 = 256 is one byte too many, but a whole character has to go: 83 * 3 + 4 = 253.
    QTest::newRow("three-byte characters kept whole") << wide << 1 << QString(QChar(0x5F71)) + ".mp4" << 253;
    // The third claim ends in "_3.mp4", 6 bytes, which leaves 249 for the title: 62 characters of
    // 4 bytes are 248, and 248 + 6 = 254. Each is two QChars, so a cut by QChar could split one.
    QTest::newRow("four-byte characters kept whole")
        << QString::fromUcs4(std::u32string(70, U'\U0001F3AC').data(), 70) << 3 << "_3.mp4" << 254;
}

void TestJobOutputs::longNamesFit()
{
    QFETCH(QString, title);
    QFETCH(int, claims);
    QFETCH(QString, ending);
    QFETCH(int, bytes);
    BatchOutputPlanner planner;
    const QString wanted = p("long") + "/" + title + ".mp4";
    QString given;
    for (int i = 0; i < claims; ++i)
        given = planner.claim(wanted);
    const QString name = QFileInfo(given).fileName();
    // The limit is in encoded bytes, not QChars: 84 wide characters are 252 bytes.
    QCOMPARE(int(QFile::encodeName(name).size()), bytes);
    QVERIFY2(name.endsWith(ending), qPrintable(name));
    // The name must still begin as the title does. The ending is left out of the compared part,
    // since a number is not in the title.
    QVERIFY(title.startsWith(name.left(qMin(40, name.size() - int(ending.size())))));
    // toUcs4() turns half of a split surrogate pair into U+FFFD, so finding one would mean a
    // character was cut in two.
    QVERIFY(!name.toUcs4().contains(0xFFFD));
    // The name is one a file can have.
    QVERIFY(writeFile(given, "x"));
}

void TestJobOutputs::tempOutputCommitReplaces()
{
    const QString final = p("commit/clip.mov");
    QVERIFY(writeFile(final, "earlier output"));
    // The file the batch chose to replace when it planned the name.
    TempOutput out(final, nullptr, FileIdentity::of(final));
    QVERIFY(out.create());
    QCOMPARE(QFileInfo(out.path()).path(), QFileInfo(final).path());
    QVERIFY(out.path().endsWith(".mov"));
    QCOMPARE(out.base() + ".mov", out.path());
    QVERIFY(out.path() != final);
    // Only a free name: an encoder started without "-y" must not find a file there.
    QVERIFY(!QFile::exists(out.path()));
    // Until the commit the earlier output stays whole.
    QVERIFY(writeFile(out.path(), "new output"));
    QCOMPARE(readFile(final), QByteArray("earlier output"));

    QVERIFY(out.commit());
    QCOMPARE(readFile(final), QByteArray("new output"));
    QCOMPARE(QDir(p("commit")).entryList(QDir::Files), QStringList{"clip.mov"});
}

void TestJobOutputs::tempOutputNeverReplacesANewcomer_data()
{
    QTest::addColumn<bool>("thereBefore");
    QTest::addColumn<bool>("chosen"); // the batch chose to replace the file there before
    QTest::newRow("name free when the batch was planned") << false << false;
    QTest::newRow("file there before, swapped for another since") << true << true;
    // Under Number and Skip the batch chose nothing: a file that came after the planning, before
    // the row began, stays too.
    QTest::newRow("file there when the row began, none chosen") << true << false;
}

// Another program (say a second copy writing into the same folder) puts a file under the final
// name after the batch was planned: the row's output never replaces it.
void TestJobOutputs::tempOutputNeverReplacesANewcomer()
{
    QFETCH(bool, thereBefore);
    QFETCH(bool, chosen);
    const QString final = p("newcomer/clip.mov");
    QVERIFY(QDir().mkpath(p("newcomer")));
    QFile::remove(final);
    if (thereBefore)
        QVERIFY(writeFile(final, "earlier output"));
    TempOutput out(final, nullptr, chosen ? FileIdentity::of(final) : FileIdentity());
    QVERIFY(out.create());
    QVERIFY(writeFile(out.path(), "new output"));
    // A new file under the name: written beside and renamed over, as a careful writer does. The
    // file that came before the row began is that newcomer itself.
    const bool cameBefore = thereBefore && !chosen;
    if (!cameBefore) {
        QVERIFY(writeFile(p("newcomer/other.tmp"), "the other copy's output"));
        QVERIFY(std::rename(QFile::encodeName(p("newcomer/other.tmp")).constData(),
                            QFile::encodeName(final).constData()) == 0);
    }

    QVERIFY(!out.commit());
    QCOMPARE(out.failureReason(), JobTexts::ReasonNameTaken);
    QCOMPARE(readFile(final),
             cameBefore ? QByteArray("earlier output") : QByteArray("the other copy's output"));
    QCOMPARE(QDir(p("newcomer")).entryList(QDir::Files), QStringList{"clip.mov"});
}

void TestJobOutputs::tempOutputDiscardLeavesNothing()
{
    const QString final = p("discard/clip.mov");
    QVERIFY(writeFile(final, "earlier output"));
    {
        // Two ways to give up: `failed` is discarded by hand, `abandoned` is left to its
        // destructor at the end of the block.
        TempOutput failed(final);
        QVERIFY(failed.create());
        QVERIFY(writeFile(failed.path(), "half a file"));
        failed.discard();
        TempOutput abandoned(final); // e.g. an exception or an early return
        QVERIFY(abandoned.create());
        // The same temporary name may be used again, but only once the discarded file is gone.
        QVERIFY(abandoned.path() != failed.path() || !QFile::exists(failed.path()));
        QVERIFY(writeFile(abandoned.path(), "half a file"));
    }
    QCOMPARE(QDir(p("discard")).entryList(QDir::Files), QStringList{"clip.mov"});
    QCOMPARE(readFile(final), QByteArray("earlier output"));

    // A long name is shortened in the temporary name only.
    const QString longFinal = p("discard/") + QString(200, QChar(0x89C6)) + ".mp4";
    TempOutput longOut(longFinal);
    QVERIFY(longOut.create());
    // size() counts QChars. Even if all of at most 79 took three bytes, that is 237, under the 255
    // a file name may have, while the full title alone takes 600.
    QVERIFY(QFileInfo(longOut.path()).fileName().size() < 80);
}

void TestJobOutputs::tempOutputInMissingFolder()
{
    TempOutput out(p("no/such/folder/clip.mov"));
    // create() fails instead of making the folders, and a commit after that fails too.
    QVERIFY(!out.create());
    QVERIFY(!out.commit());
    QVERIFY(!QFile::exists(p("no")));
}

void TestJobOutputs::tempOutputCommitWithoutFile()
{
    const QString final = p("nofile/clip.mov");
    QVERIFY(writeFile(final, "earlier output"));
    TempOutput out(final);
    QVERIFY(out.create());
    // A commit that cleared the final name before looking for the new file would lose the earlier
    // output here.
    QVERIFY(!out.commit()); // the encoder never wrote anything
    QCOMPARE(readFile(final), QByteArray("earlier output"));
}

void TestJobOutputs::claimKept_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("given"); // empty: the kept name is not the item's any more
    QTest::newRow("the wanted name") << "out/a.mkv"
                                     << "out/a.mkv"
                                     << "out/a.mkv";
    QTest::newRow("a number of it") << "out/a.mkv"
                                    << "out/a_3.mkv"
                                    << "out/a_3.mkv";
    QTest::newRow("another format") << "out/a.mp4"
                                    << "out/a.mkv"
                                    << "";
    QTest::newRow("another folder") << "other/a.mkv"
                                    << "out/a.mkv"
                                    << "";
    QTest::newRow("a name that only looks numbered") << "out/a.mkv"
                                                     << "out/a_x.mkv"
                                                     << "";
    QTest::newRow("a source of the batch") << "v/s.mkv"
                                           << "v/s.mkv"
                                           << "";
    QTest::newRow("claimed by an item before") << "out/b.mkv"
                                               << "out/b.mkv"
                                               << "";
}

// An item an earlier batch over the same list did gets its output back, though the file is there
// and the planner passes over names that are, as long as the name is still one of its own.
void TestJobOutputs::claimKept()
{
    QFETCH(QString, wanted);
    QFETCH(QString, kept);
    QFETCH(QString, given);
    BatchOutputPlanner planner;
    planner.setAvoidExisting(true);
    QVERIFY(writeFile(p("v/s.mkv"), "a source"));
    planner.addSource(p("v/s.mkv"));
    QFile::remove(p("out/b.mkv"));
    QCOMPARE(planner.claim(p("out/b.mkv")), p("out/b.mkv"));
    QVERIFY(writeFile(p(kept), "the earlier output"));
    QCOMPARE(planner.claimKept(p(wanted), p(kept)), given.isEmpty() ? QString() : p(given));
    // Given once only; the next item of that name passes over it.
    if (!given.isEmpty())
        QVERIFY(planner.claim(p(wanted)) != p(given));
}

void TestJobOutputs::finishedRowStillDone_data()
{
    QTest::addColumn<QString>("change"); // what happens between the two batches
    QTest::addColumn<bool>("planned");   // the new batch plans the row's earlier output
    QTest::addColumn<bool>("stillDone");
    QTest::newRow("nothing") << "" << true << true;
    QTest::newRow("another output planned (a new format, a new folder)") << "" << false << false;
    QTest::newRow("the output removed") << "output removed" << true << false;
    QTest::newRow("the source written again, same size") << "source rewritten" << true << false;
    QTest::newRow("another file under the source's name") << "source swapped" << true << false;
    QTest::newRow("a source the batch deleted, still gone") << "deleted by the batch" << true << true;
    QTest::newRow("a source the batch deleted, back again") << "deleted, back" << true << false;
}

// A resumed batch skips a row only when its earlier output is the one it would plan now, is still
// there, and its source is the file it was (identity, size and time).
void TestJobOutputs::finishedRowStillDone()
{
    QFETCH(QString, change);
    QFETCH(bool, planned);
    QFETCH(bool, stillDone);
    const QString source = p("done/src.mp4");
    const QString output = p("done/out.mkv");
    QFile::remove(source);
    QVERIFY(writeFile(source, "source bytes"));
    QVERIFY(writeFile(output, "output bytes"));
    const bool deleted = change.startsWith("deleted");
    if (deleted)
        QVERIFY(QFile::remove(source));
    const FinishedRow finished{output, source, FileStamp::of(source)};

    if (change == "output removed")
        QVERIFY(QFile::remove(output));
    if (change == "source rewritten") {
        // A later time, as a second write has; the size stays.
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        QVERIFY(file.write("SOURCE") == 6);
    }
    if (change == "source swapped") {
        QVERIFY(writeFile(p("done/other.mp4"), "source bytes"));
        QVERIFY(std::rename(QFile::encodeName(p("done/other.mp4")).constData(),
                            QFile::encodeName(source).constData()) == 0);
    }
    if (change == "deleted, back")
        QVERIFY(writeFile(source, "source bytes"));
    QCOMPARE(finished.stillDone(planned ? output : p("done/out.mp4")), stillDone);
}

void TestJobOutputs::sourceUsage_data()
{
    QTest::addColumn<QStringList>("items");     // item i reads the files listed at i ("a,b")
    QTest::addColumn<QStringList>("finishes");  // "item:ok" or "item:fail", in order
    QTest::addColumn<QStringList>("deletable"); // what each finish returned, "" for nothing

    QTest::newRow("one item, success") << QStringList{"a"} << QStringList{"0:ok"} << QStringList{"a"};
    QTest::newRow("one item, failure") << QStringList{"a"} << QStringList{"0:fail"} << QStringList{""};
    QTest::newRow("same file twice, both succeed")
        << QStringList{"a", "a"} << QStringList{"0:ok", "1:ok"} << QStringList{"", "a"};
    QTest::newRow("same file twice, second fails")
        << QStringList{"a", "a"} << QStringList{"0:ok", "1:fail"} << QStringList{"", ""};
    QTest::newRow("same file twice, first fails")
        << QStringList{"a", "a"} << QStringList{"0:fail", "1:ok"} << QStringList{"", ""};
    QTest::newRow("hard link is the same file")
        << QStringList{"a", "hard"} << QStringList{"0:ok", "1:ok"} << QStringList{"", "a"};
    QTest::newRow("finishing out of order")
        << QStringList{"a", "b", "a"} << QStringList{"2:ok", "1:ok", "0:ok"} << QStringList{"", "b", "a"};
    QTest::newRow("an item reading two files")
        << QStringList{"a,b", "b"} << QStringList{"0:ok", "1:ok"} << QStringList{"a", "b"};
    QTest::newRow("item never finished (stopped batch)")
        << QStringList{"a", "a"} << QStringList{"0:ok"} << QStringList{""};
    QTest::newRow("replaced since the batch began")
        << QStringList{"replaced"} << QStringList{"0:ok"} << QStringList{""};
    QTest::newRow("a reader that only reads it keeps it")
        << QStringList{"a", "a=keep"} << QStringList{"0:ok", "1:ok"} << QStringList{"", ""};
    QTest::newRow("symbolic link is the same file")
        << QStringList{"a", "soft"} << QStringList{"1:ok", "0:ok"} << QStringList{"", "a"};
}

void TestJobOutputs::sourceUsage()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, finishes);
    QFETCH(QStringList, deletable);

    QTemporaryDir dir;
    auto at = [&](const QString &name) { return dir.path() + "/" + name; };
    for (const QString &name : {"a", "b", "replaced"})
        QVERIFY(writeFile(at(name)));
    QCOMPARE(::link(QFile::encodeName(at("a")).constData(), QFile::encodeName(at("hard")).constData()), 0);
    QVERIFY(QFile::link(at("a"), at("soft")));

    SourceUsage usage;
    for (int i = 0; i < items.size(); ++i) {
        for (const QString &name : items.at(i).split(','))
            usage.add(i, at(name.section('=', 0, 0)), !name.endsWith("=keep"));
    }
    // Another file now stands under the name (the user replaced it): not ours to delete. Both
    // exist at once before the rename, so the new one cannot reuse the old one's inode.
    QVERIFY(writeFile(at("replaced-new")));
    QCOMPARE(::rename(QFile::encodeName(at("replaced-new")).constData(),
                      QFile::encodeName(at("replaced")).constData()),
             0);

    QStringList actual;
    for (const QString &f : finishes) {
        QStringList names;
        for (const QString &path : usage.finish(f.section(':', 0, 0).toInt(), f.endsWith(":ok")))
            names << QFileInfo(path).fileName();
        actual << names.join(',');
    }
    QCOMPARE(actual, deletable);
}

// The rule after a row, for every front end: only a row that made its whole output lets its own
// sources go, and only what every other reader of the file is done with goes, through the front
// end's action.
void TestJobOutputs::afterRow_data()
{
    QTest::addColumn<QString>("end");       // made, skipped, failed, incomplete
    QTest::addColumn<bool>("wanted");       // the user asked for sources to go
    QTest::addColumn<bool>("otherPending"); // another row reading the same file has not finished
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("result");

    QTest::newRow("made") << "made" << true << false << true << "done";
    QTest::newRow("made, not wanted") << "made" << false << false << false << "done";
    QTest::newRow("made, another reader pending") << "made" << true << true << false << "done";
    QTest::newRow("skipped") << "skipped" << true << false << false << "skipped";
    QTest::newRow("failed") << "failed" << true << false << false << "failed";
    QTest::newRow("something left out") << "incomplete" << true << false << false << "done";
}

void TestJobOutputs::afterRow()
{
    QFETCH(QString, end);
    QFETCH(bool, wanted);
    QFETCH(bool, otherPending);
    QFETCH(bool, gone);
    QFETCH(QString, result);

    QTemporaryDir dir;
    const QString source = dir.path() + "/a.mp4";
    QVERIFY(writeFile(source));
    SourceUsage usage;
    usage.add(0, source);
    if (otherPending)
        usage.add(1, source);
    QCOMPARE(usage.sharing(0), otherPending ? QVector<int>{1} : QVector<int>{});

    RowOutcome outcome;
    outcome.success = end != "failed";
    outcome.skipped = end == "skipped";
    outcome.complete = end != "incomplete";
    const QHash<AfterRow::Result, QString> words{{AfterRow::Result::Done, "done"},
                                                 {AfterRow::Result::Skipped, "skipped"},
                                                 {AfterRow::Result::Failed, "failed"}};
    QCOMPARE(words.value(AfterRow::resultOf(outcome)), result);
    QCOMPARE(AfterRow::countsDone(outcome), end != "failed");

    // A front end's own action (a watch folder moves the source instead).
    QStringList acted;
    const QStringList released = AfterRow::release(usage, 0, outcome, wanted, [&](const QString &path) {
        acted << path;
        return QFile::rename(path, path + ".moved");
    });
    QCOMPARE(released, gone ? QStringList{source} : QStringList{});
    QCOMPARE(acted, released);
    QCOMPARE(QFileInfo::exists(source), !gone);
    // Finished either way: a row's end is told once.
    QVERIFY(usage.finish(0, true).isEmpty());
}

QTEST_GUILESS_MAIN(TestJobOutputs)
#include "tst_job_outputs.moc"
