/*
 * Keeps the options behind one mutex: writers change a field or the whole set under it, and
 * readers get a copy that later changes don't touch.
 */
#include "core/jobs/convert/ConversionSettings.h"

ConversionSettings::Values ConversionSettings::values() const
{
    QMutexLocker lock(&m_mutex);
    // The copy is made before the lock is released.
    return m_values;
}

void ConversionSettings::setValues(const Values &values)
{
    QMutexLocker lock(&m_mutex);
    m_values = values;
}

void ConversionSettings::setSaveBesideSource(bool beside)
{
    QMutexLocker lock(&m_mutex);
    m_values.saveBesideSource = beside;
}

void ConversionSettings::setFolder(const QString &folder)
{
    QMutexLocker lock(&m_mutex);
    m_values.folder = folder;
}

void ConversionSettings::setDeleteSource(bool remove)
{
    QMutexLocker lock(&m_mutex);
    m_values.deleteSource = remove;
}
