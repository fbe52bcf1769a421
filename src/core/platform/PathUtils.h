#pragma once

#include <QString>

class QTemporaryFile;

// Small path helpers used across the program. Paths are in native form.
namespace PathUtils
{

// Creates the folder and all missing parents; an existing folder is success.
bool ensureFolder(const QString &path);

// A folder as typed in a box: trimmed, cleaned and native; a relative one is taken against `base`
// (AppPaths::relativeBase), not the process's working folder. Empty text gives empty.
QString resolvedFolder(const QString &text, const QString &base);

// The absolute path in Qt's form ("/" separators) with the part of it that exists resolved (links,
// ".."), so that two spellings of one file, existing or still to be made, give one text.
QString resolvedPath(const QString &path);

// The path up to and including its last separator; empty when it holds none.
QString folderOf(const QString &path);

// ".mp4" style extension of the last component; empty when it has no "." or when a blank or a
// separator follows the last "." anywhere later in the path.
QString extensionOf(const QString &path);

// Whether the text begins with a scheme and "://" ("https://…"): a letter, then letters, digits,
// "+", "-" or "."; two characters at least, so a drive ("C://…") never counts.
bool hasScheme(const QString &text);

// The name part of a source without its extension (from the last "." of the name on). A local
// path's name follows the last of `separators` (Platform::pathSeparators(): on Linux a colon or
// a backslash belongs to the name); an address's name follows the last "/" once its query and
// fragment are removed.
QString baseNameOf(const QString &source, const QString &separators);
QString baseNameOf(const QString &source);

// The name part of a local path after the last of this system's separators, extension kept.
QString fileNameOf(const QString &path);

// Folder text with exactly one trailing separator added when missing.
QString withTrailingSeparator(const QString &folder);

// Gives a finished temporary file the name `target` in the same folder. Whatever sits under that
// name (an old file, or a link that may point anywhere) is removed first, so the file never
// lands behind a link. The temporary file is closed and no longer removed automatically.
bool moveIntoPlace(QTemporaryFile &file, const QString &target);

} // namespace PathUtils
