/*
 * Reserves a temporary name beside the final one, then moves the finished file over or removes it.
 * create() sets m_path, and commit() and discard() act only while m_done is false, so the
 * destructor's discard() does nothing after either has settled the file. The journal entry is
 * struck out only when the temporary file is gone.
 */
#include "core/jobs/batch/TempOutput.h"

#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/batch/LeftoverJournal.h"
#include "core/platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
// Keeps the temporary name well below any file system's name limit.
const int MaxStemChars = 40;
} // namespace

TempOutput::TempOutput(const QString &finalPath, LeftoverJournal *journal, FileIdentity replaceable)
    : m_finalPath(finalPath), m_journal(journal), m_replaceable(replaceable)
{
}

TempOutput::~TempOutput()
{
    discard();
}

bool TempOutput::create()
{
    const QFileInfo info(m_finalPath);
    const QString name = info.fileName();
    // The last dot counts, and not at position 0: "a.tar.gz" gives ".gz", while ".mov" is all stem
    // with no extension.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    m_extension = dot > 0 ? name.mid(dot) : QString();
    QString stem = dot > 0 ? name.left(dot) : name;
    if (stem.size() > MaxStemChars) {
        stem.truncate(MaxStemChars);
        // The cut at 40 UTF-16 units can split a surrogate pair; the stray half is dropped,
        // leaving 39.
        if (stem.back().isHighSurrogate())
            stem.chop(1);
    }
    const QString folder = m_finalPath.left(m_finalPath.size() - name.size());
    // A name no file has, taken by making the file.
    QFile file;
    if (!Platform::openNewFile(file, folder + stem + QStringLiteral(".part-"), m_extension))
        return false;
    m_path = file.fileName();
    file.close();
    if (m_journal)
        m_journal->recordFile(m_path);
    // The random name stays unique; the encoder makes the file itself.
    QFile::remove(m_path);
    m_done = false;
    return true;
}

bool TempOutput::isTemporaryName(const QString &fileName)
{
    // Exactly six letters or digits must follow ".part-": "clip.part-Ab12.mov" does not match.
    static const QRegularExpression pattern(QStringLiteral("\\.part-[A-Za-z0-9]{6}(\\.[^.]*)?$"));
    return pattern.match(fileName).hasMatch();
}

QString TempOutput::base() const
{
    return m_path.left(m_path.size() - m_extension.size());
}

bool TempOutput::commit()
{
    if (m_path.isEmpty() || m_done)
        return false;
    const bool renamed = m_replaceable.valid && FileIdentity::of(m_finalPath) == m_replaceable
                             ? Platform::replaceFile(m_path, m_finalPath)
                             : Platform::moveFileNoReplace(m_path, m_finalPath);
    const QFileInfo standing(m_finalPath);
    // Must be read before discard() below removes the temporary file. isSymLink() catches a
    // dangling link, for which exists() is false.
    m_nameTaken = !renamed && QFileInfo::exists(m_path) && (standing.exists() || standing.isSymLink());
    if (renamed) {
        m_done = true;
        if (m_journal)
            m_journal->forget(m_path);
        return true;
    }
    discard();
    return false;
}

QString TempOutput::failureReason() const
{
    return m_nameTaken ? JobTexts::ReasonNameTaken : JobTexts::ReasonRename;
}

void TempOutput::discard()
{
    if (m_path.isEmpty() || m_done)
        return;
    QFile::remove(m_path);
    m_done = true;
    // If the removal failed, the entry stays in the journal.
    if (m_journal && !QFileInfo::exists(m_path))
        m_journal->forget(m_path);
}
