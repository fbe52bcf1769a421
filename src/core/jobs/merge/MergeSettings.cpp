/*
 * Keeps one set of merge options behind a mutex, so a reader takes the whole set as one copy and
 * never sees it half changed.
 */
#include "core/jobs/merge/MergeSettings.h"

MergeSettings::Values MergeSettings::values() const
{
    QMutexLocker lock(&m_mutex);
    return m_values;
}

void MergeSettings::setValues(const Values &values)
{
    QMutexLocker lock(&m_mutex);
    m_values = values;
}

void MergeSettings::setFolder(const QString &folder)
{
    // Trimming serves the emptiness test alone; the text is stored as given.
    if (folder.trimmed().isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    m_values.folder = folder;
}

void MergeSettings::setTitleFromFirst(bool first)
{
    QMutexLocker lock(&m_mutex);
    m_values.titleFromFirst = first;
}

void MergeSettings::setTransition(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_values.transition = on;
}

void MergeSettings::setTransitionIndex(int index)
{
    QMutexLocker lock(&m_mutex);
    m_values.transitionIndex = index;
}
