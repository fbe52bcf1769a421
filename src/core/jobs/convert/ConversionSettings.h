#pragma once

#include <QMutex>
#include <QString>

// The options a running conversion reads again for every row: where outputs go and whether a
// converted source is deleted. The window (or a command line) writes them whenever the user
// changes a control; the job thread reads a consistent snapshot.
class ConversionSettings
{
public:
    struct Values {
        bool saveBesideSource = false;
        QString folder;
        bool deleteSource = false;
    };

    Values values() const;
    void setValues(const Values &values);
    void setSaveBesideSource(bool beside);
    void setFolder(const QString &folder);
    void setDeleteSource(bool remove);

private:
    mutable QMutex m_mutex;
    Values m_values;
};
