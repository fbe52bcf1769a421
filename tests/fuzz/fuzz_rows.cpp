// Row planning of a conversion batch: each input is a list of rows, one per line, after a first
// line that picks the target format, the save mode and the save folder. The rows' files are made
// in a fresh folder (with a symbolic link to a folder and a hard link to a file, so that one file
// can have several spellings); addresses and paths outside that folder are planned only. Checks
// that every output is unique within the batch and never a source of the batch, by file identity
// where the file exists and by path where it does not, also after a change of the save choice.
#include "FuzzCheck.h"

#include "core/jobs/convert/ConversionBatchPlan.h"
#include "core/platform/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{

constexpr int kMaxRows = 24;

// The absolute path with its existing folders resolved and letter case folded: two spellings of
// one place give one key.
QString placeKey(const QString &path)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    return ((folder.isEmpty() ? info.path() : folder) + QLatin1Char('/') + info.fileName()).toCaseFolded();
}

// A fresh folder with two subfolders, a link to one of them, and the rows' files.
QString makeFixture(const QString &root, const QStringList &rows)
{
    const QString work = root + QStringLiteral("/w");
    QDir(work).removeRecursively();
    QDir().mkpath(work + QStringLiteral("/a"));
    QDir().mkpath(work + QStringLiteral("/b"));
    QFile::link(work + QStringLiteral("/a"), work + QStringLiteral("/l"));
    QFile(work + QStringLiteral("/a/x.mp4")).open(QIODevice::WriteOnly);
    ::link(QFile::encodeName(work + QStringLiteral("/a/x.mp4")).constData(),
           QFile::encodeName(work + QStringLiteral("/b/h.mp4")).constData());
    for (const QString &row : rows) {
        if (row.contains(QLatin1String("://")) || row.contains(QChar(0)))
            continue;
        const QString path = QDir::cleanPath(QDir(work).absoluteFilePath(row));
        if (!path.startsWith(work + QLatin1Char('/')) || QFileInfo::exists(path))
            continue;
        QDir().mkpath(QFileInfo(path).path());
        QFile(path).open(QIODevice::WriteOnly);
    }
    return work;
}

void checkOutputs(ConversionBatchPlan &plan, const ConversionSettings::Values &values)
{
    QList<FileIdentity> sourceFiles;
    QSet<QString> sourceKeys;
    for (int i = 0; i < plan.count(); ++i) {
        const ConversionPlan::RowPlan p = plan.row(i, values);
        if (p.isStream || p.source.isEmpty())
            continue;
        sourceKeys.insert(placeKey(p.source));
        const FileIdentity id = FileIdentity::of(p.source);
        if (id.valid)
            sourceFiles += id;
    }
    QSet<QString> outputs;
    for (int i = 0; i < plan.count(); ++i) {
        const ConversionPlan::RowPlan p = plan.row(i, values);
        if (p.outputPath.isEmpty())
            continue;
        const QString key = placeKey(p.outputPath);
        FUZZ_CHECK(!outputs.contains(key), "every output is unique within the batch");
        outputs.insert(key);
        FUZZ_CHECK(!sourceKeys.contains(key), "no output is the path of a source");
        FUZZ_CHECK(!sourceFiles.contains(FileIdentity::of(p.outputPath)),
                   "no output is the file of a source");
    }
}

// Qt warns about every path with a zero character it is given; thousands of such lines would
// only bury the report of a broken property.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir root;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QLatin1Char('\n'));
    const QString choice = lines.value(0);
    const QStringList rows = lines.mid(1, kMaxRows);
    const QString work = makeFixture(root.path(), rows);

    const QStringList folders{
        work + QStringLiteral("/a"), work + QStringLiteral("/l"), QStringLiteral("b"), work, QString(),
        QStringLiteral("a/new")};
    const auto pick = [&](int at) { return at < choice.size() ? int(choice.at(at).unicode()) : 0; };
    ConversionBatch batch;
    batch.rows = rows;
    batch.targetExtension = ConversionPlan::targetExtensions().value(pick(0) % 7);
    batch.relativeBase = work;
    ConversionSettings::Values values;
    values.saveBesideSource = pick(1) % 2;
    values.folder = folders.at(pick(2) % folders.size());
    if (!values.saveBesideSource && values.folder.isEmpty())
        values.folder = work; // the window refuses to start without a save folder

    ConversionBatchPlan plan(batch, values);
    checkOutputs(plan, values);
    // The save choice may change while the batch runs; later rows are planned again.
    ConversionSettings::Values changed = values;
    changed.saveBesideSource = !values.saveBesideSource;
    changed.folder = folders.at(pick(3) % folders.size());
    checkOutputs(plan, changed);
    return 0;
}
