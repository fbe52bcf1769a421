#pragma once

#include <QString>

#include <memory>

class LeftoverJournal;
class QTemporaryDir;

// A work folder that belongs to one batch alone: made under the program's work area with a name
// no other batch, window or korimbo-cli process can have ("korimbo-merge-Ab12Cd"), written down
// in the journal while it exists and removed with everything in it when the batch lets it go.
// Nothing a user names can be inside it while the save folder check below holds, so emptying it
// never touches a file of the user. Belongs to the thread that made it.
class PrivateFolder
{
public:
    // `purpose` becomes part of the name ("merge", "clip").
    PrivateFolder(const QString &workArea, const QString &purpose, LeftoverJournal *journal = nullptr);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool isValid() const;
    // The folder, in native form without a trailing separator; empty when it could not be made.
    QString path() const;
    QString filePath(const QString &name) const;

    // Whether `path` is the work area itself or lies anywhere inside it, its existing folders
    // resolved (links, "..") and letter case ignored, so no spelling gets past.
    static bool insideWorkArea(const QString &workArea, const QString &path);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    LeftoverJournal *m_journal;
};
