#pragma once

#include "core/platform/FileIdentity.h"

#include <QString>

class LeftoverJournal;

// One output written under a temporary name in its destination folder, so that a failed or
// interrupted item never leaves a broken file under the final name and never destroys an
// earlier file of that name. The temporary name keeps the final extension (the encoder picks
// its container from it): "clip.mov" is written as "clip.part-Ab12Cd.mov".
//
//   TempOutput out(finalPath, journal, replaceable);
//   if (!out.create()) … fail;                 // the folder must exist and be writable
//   run the encoder with out.path() as its output;
//   success ? out.commit() : out.discard();    // the destructor discards what was not committed
//
// create() leaves no file behind, only a name no other file has, so an encoder started without
// "-y" does not stop at an existing file. With a journal, the temporary name is written down
// there before the encoder makes the file and struck out once it is renamed or removed, so a
// kill in between leaves it for the next start to clean. Each instance belongs to one thread.
class TempOutput
{
public:
    // replaceable: the file the batch chose to replace under the final name when it planned that
    // name (ExistingFile::replaceable); invalid when it chose to replace nothing.
    explicit TempOutput(const QString &finalPath, LeftoverJournal *journal = nullptr,
                        FileIdentity replaceable = {});
    ~TempOutput();
    TempOutput(const TempOutput &) = delete;
    TempOutput &operator=(const TempOutput &) = delete;

    bool create();

    QString finalPath() const { return m_finalPath; }
    // The temporary path; empty before create().
    QString path() const { return m_path; }
    // The temporary path without its extension (`path()` = `base()` + "." + extension).
    QString base() const;

    // Renames the temporary file to the final name. The file the batch chose to replace, when it
    // still stands there, is replaced in one step; any other file under that name (one that took it
    // after the batch was planned: another program's, another copy's writing into the same folder)
    // is never replaced. False when the rename fails or the name was taken; the temporary file is
    // then removed, and failureReason() tells which.
    bool commit();
    // Why the last commit() failed, for the row's reason.
    QString failureReason() const;
    // Removes the temporary file, if any.
    void discard();

    // Whether a file name is one that create() gives ("clip.part-Ab12Cd.mov").
    static bool isTemporaryName(const QString &fileName);

private:
    QString m_finalPath;
    LeftoverJournal *m_journal;
    QString m_path;
    QString m_extension; // with its dot; empty when the final name has none
    bool m_done = false;
    bool m_nameTaken = false;
    const FileIdentity m_replaceable;
};
