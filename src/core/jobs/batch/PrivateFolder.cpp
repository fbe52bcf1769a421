/*
 * Makes a uniquely named folder under the work area, notes it in the journal and deletes it with
 * its contents on destruction. When the folder cannot be made, m_dir stays null; the other
 * instance methods test that pointer, so paths come back empty and the destructor does nothing.
 */
#include "core/jobs/batch/PrivateFolder.h"

#include "core/jobs/batch/LeftoverJournal.h"
#include "core/platform/PathUtils.h"

#include <QDir>
#include <QTemporaryDir>

PrivateFolder::PrivateFolder(const QString &workArea, const QString &purpose, LeftoverJournal *journal)
    : m_journal(journal)
{
    if (workArea.isEmpty() || !PathUtils::ensureFolder(workArea))
        return;
    const QString pattern = QStringLiteral("korimbo-%1-XXXXXX").arg(purpose);
    m_dir = std::make_unique<QTemporaryDir>(QDir(workArea).filePath(pattern));
    if (!m_dir->isValid()) {
        m_dir.reset();
        return;
    }
    if (m_journal)
        m_journal->recordFolder(path());
}

PrivateFolder::~PrivateFolder()
{
    if (!m_dir)
        return;
    const QString folder = path();
    // The entry is struck out only after a full removal, so a folder that could not be deleted
    // stays listed for a later clean-up.
    if (m_dir->remove() && m_journal)
        m_journal->forget(folder);
}

bool PrivateFolder::isValid() const
{
    return m_dir != nullptr;
}

QString PrivateFolder::path() const
{
    return m_dir ? QDir::toNativeSeparators(m_dir->path()) : QString();
}

QString PrivateFolder::filePath(const QString &name) const
{
    return m_dir ? QDir::toNativeSeparators(m_dir->filePath(name)) : QString();
}

bool PrivateFolder::insideWorkArea(const QString &workArea, const QString &path)
{
    if (workArea.isEmpty() || path.isEmpty())
        return false;
    const QString area = PathUtils::resolvedPath(workArea).toCaseFolded();
    const QString inside = PathUtils::resolvedPath(path).toCaseFolded();
    // The added slash keeps siblings out: for the area "/w/tmp", "/w/tmp/a" is inside but
    // "/w/tmp2/a" is not.
    return inside == area || inside.startsWith(area + QLatin1Char('/'));
}
