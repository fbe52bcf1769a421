#pragma once

#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>

// Makes a folder tree read-only for this process and its children while the object lives. Mode
// bits mean nothing to root, so root gets a read-only bind mount of the folder onto itself; any
// other user gets the write bits taken off every folder of the tree. Linux only.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // Whether the folder is read-only now; false where root may not mount.
    bool isReadOnly() const { return m_mounted || !m_modes.isEmpty(); }

private:
    QString m_folder;
    bool m_mounted = false;
    QList<QPair<QString, QFileDevice::Permissions>> m_modes; // folders whose write bits went
};
