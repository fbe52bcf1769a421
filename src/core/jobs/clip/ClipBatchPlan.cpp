/*
 * Turns a clip batch into one fixed row per source: its full path, its new video's path and the
 * files it uses. If the batch already carries outputs, they are copied and the constructor ends
 * there. Otherwise it first registers the files to be read with the output planner, then claims
 * names for rows with a kept video, and last walks the rows in list order, claiming the remaining
 * names and drawing random files and transitions. One generator serves the whole walk, so a row's
 * draws depend on the rows before it.
 */
#include "core/jobs/clip/ClipBatchPlan.h"

#include "core/jobs/batch/BatchOutputPlanner.h"
#include "core/jobs/clip/ClipResources.h"
#include "core/jobs/convert/ConversionPlan.h"

#include <QDir>
#include <QRandomGenerator>

namespace
{

// The file for one row: the box's own file, or one drawn from its folder.
QString draw(const QString &pathText, const QStringList &folderFiles, QRandomGenerator &random)
{
    if (!ClipResources::isFolder(pathText))
        return pathText;
    // An empty folder gives an empty path and uses up no random number; bounded() excludes its
    // upper limit, so the index stays inside the list.
    return folderFiles.isEmpty() ? QString()
                                 : folderFiles.at(int(random.bounded(quint32(folderFiles.size()))));
}

} // namespace

const QStringList &ClipBatchPlan::transitions()
{
    // The names go into the xfade filter as they stand. A seed picks by position, so reordering or
    // inserting names changes what a given seed yields.
    static const QStringList names{
        QStringLiteral("fade"),       QStringLiteral("wipeleft"), QStringLiteral("wiperight"),
        QStringLiteral("wipeup"),     QStringLiteral("wipedown"), QStringLiteral("slideleft"),
        QStringLiteral("slideright"), QStringLiteral("slideup"),  QStringLiteral("slidedown"),
        QStringLiteral("circleopen"), QStringLiteral("horzopen"), QStringLiteral("vertopen"),
        QStringLiteral("radial"),     QStringLiteral("dissolve"), QStringLiteral("pixelize")};
    return names;
}

ClipBatchPlan::ClipBatchPlan(ClipBatch batch, LeftoverJournal *journal, const QHash<int, QString> &kept)
    : m_batch(std::move(batch)), m_journal(journal)
{
    const QDir base(m_batch.relativeBase);
    const auto sourceOf = [&base](const QString &row) {
        return QDir::toNativeSeparators(QDir::cleanPath(base.absoluteFilePath(row)));
    };
    // Planned before, for the whole batch: taken as they are.
    if (!m_batch.outputs.isEmpty()) {
        // value() gives an empty entry where a list is shorter than the rows. The seed and `kept`
        // play no part on this path.
        for (int i = 0; i < m_batch.rows.size(); ++i)
            m_rows.append({sourceOf(m_batch.rows.at(i)), m_batch.outputs.value(i), m_batch.resources.value(i),
                           m_batch.existing == ExistingOutput::Replace ? m_batch.replaceable.value(i)
                                                                       : FileIdentity()});
        return;
    }

    const ClipOptionsRecord &o = m_batch.parameters.options;
    QRandomGenerator random(m_batch.seed != 0 ? m_batch.seed : QRandomGenerator::global()->generate());

    // Every file the batch reads is protected from the outputs; only ticked options are read.
    QStringList read;
    // The sources go in first, so read.at(i) is row i's source; the code below relies on that.
    for (const QString &row : m_batch.rows)
        read << sourceOf(row);
    const auto readIf = [&](bool ticked, const QString &path) {
        if (ticked && !path.isEmpty() && !ClipResources::isFolder(path))
            read << path;
    };
    readIf(o.mergeAudio, o.audioPath);
    readIf(o.imageWatermark, o.watermarkPath);
    readIf(o.upperLowerImages, o.upperImagePath);
    readIf(o.upperLowerImages, o.lowerImagePath);
    readIf(o.background, o.backgroundPath);
    readIf(o.subtitle, m_batch.fontFile);
    BatchOutputPlanner outputs;
    // Nothing asks before the window's clip batch replaces a file, so it replaces none it did not
    // make; a batch that skips such a file, or was told to replace it, plans its name as it is.
    outputs.setAvoidExisting(m_batch.existing == ExistingOutput::Number);
    for (const QString &path : read)
        outputs.addSource(path);

    // Listed once, ahead of the loop, so that every row draws from the same list.
    const QStringList audioFiles = o.mergeAudio && ClipResources::isFolder(o.audioPath)
                                       ? ClipResources::filesIn(o.audioPath, ClipResources::audioExtensions())
                                       : QStringList();
    const QStringList imageFiles =
        o.background && ClipResources::isFolder(o.backgroundPath)
            ? ClipResources::filesIn(o.backgroundPath, ClipResources::imageExtensions())
            : QStringList();
    const auto wantedOf = [this](const QString &source) {
        const QString name = ConversionPlan::baseName(source);
        return QDir::toNativeSeparators(
            QDir(m_batch.saveFolder).filePath(name + QLatin1Char('.') + m_batch.targetExtension));
    };
    // Rows an earlier batch did get their new videos back first, where they are still theirs.
    QHash<int, QString> again;
    // Claimed ahead of the loop: otherwise row 0 could take the name that row 3 is to get back. A
    // key past the rows would pick an option's file from `read`, or nothing at all.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (it.key() >= 0 && it.key() < m_batch.rows.size())
            again.insert(it.key(), outputs.claimKept(wantedOf(read.at(it.key())), it.value()));
    }
    for (int i = 0; i < m_batch.rows.size(); ++i) {
        Row row;
        row.source = read.at(i);
        // Empty for a row without a kept video and where the claim came back empty; both then
        // claim a new name.
        const QString earlier = again.value(i);
        row.output =
            QDir::toNativeSeparators(earlier.isEmpty() ? outputs.claim(wantedOf(row.source)) : earlier);
        // Needs the final output path, so it follows the claim.
        row.replaceable = ExistingFile::replaceable(m_batch.existing, row.output);
        ClipRowResources &res = row.resources;
        if (o.mergeAudio)
            res.audio = draw(o.audioPath, audioFiles, random);
        if (o.background)
            res.background = draw(o.backgroundPath, imageFiles, random);
        if (o.imageWatermark)
            res.watermark = o.watermarkPath;
        if (o.upperLowerImages) {
            res.upperImage = o.upperImagePath;
            res.lowerImage = o.lowerImagePath;
        }
        if (o.subtitle)
            res.fontFile = m_batch.fontFile;
        // With 15 names the index runs from 0 to 14.
        if (o.randomTransition)
            res.transition = transitions().at(int(random.bounded(quint32(transitions().size()))));
        m_rows.append(row);
    }
}
