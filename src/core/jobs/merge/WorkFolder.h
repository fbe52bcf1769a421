#pragma once

#include <QString>

// The merge's work folders ("v_temp1", "v_temp2" inside the batch's private folder): made,
// emptied and removed by the job. Their files are the program's own, so they are deleted, not sent to the
// recycle bin. Every operation refuses a path that is not absolute, is a root, is a symbolic
// link or names no existing folder, so a wrong path can never empty a folder of the user.
namespace WorkFolder
{

// Whether the operations below would act on this path.
bool isSafe(const QString &folder);

// Creates the folder with its parents; true when it exists afterwards.
bool ensure(const QString &folder);
// Deletes the plain files directly in the folder; subfolders stay. False when refused.
bool empty(const QString &folder);
// Deletes the folder with everything in it. False when refused or when something stayed.
bool remove(const QString &folder);

// Writes a concat list the encoder will read (in its expected text encoding), replacing any
// older file at once.
bool writeList(const QString &path, const QString &text);

} // namespace WorkFolder
