#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The named roots of a batch plan ("MEDIA=/srv/media"): paths under a root are stored relative to
// it ("$MEDIA/holiday/a.mp4"), so a plan made on one machine runs on another that mounts the same
// share elsewhere ("MEDIA=/mnt/media"). Paths under no root, and addresses, are stored as they are.
// Pure value type.
class PlanRoots
{
public:
    // Reads "NAME=FOLDER" texts (NAME: a letter or "_", then letters, digits or "_"; FOLDER
    // absolute). False with a one-line reason in `error`.
    bool add(const QStringList &entries, QString &error);
    void add(const QString &name, const QString &folder);

    bool isEmpty() const { return m_folders.isEmpty(); }
    QStringList names() const { return m_folders.keys(); }
    QString folder(const QString &name) const { return m_folders.value(name); }

    // The stored form of an absolute path: relative to the deepest root that holds it.
    QString stored(const QString &path) const;
    // The local path of a stored one; empty when it names a root this side does not map, and then
    // `missingRoot` (if given) is that name.
    QString local(const QString &stored, QString *missingRoot = nullptr) const;
    // The root name a stored path starts with; empty for one under no root.
    static QString rootOf(const QString &stored);

private:
    QMap<QString, QString> m_folders; // name → cleaned absolute folder, no trailing separator
};
