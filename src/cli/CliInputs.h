#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Turns the INPUT arguments of the command line into conversion rows, in the order given.
namespace CliInputs
{

// What a folder gives: the lists' videos, or for an MP3 target sound files as well.
enum class FolderFiles { Videos, VideosAndSound };

// How "-" reads standard input: an INPUT a line, or INPUTs each ended by a NUL character, as
// "find -print0" writes them (-0), so that any name, one with a line break too, comes through.
enum class Separator { Line, Nul };

// What a folder gives for a target extension: sound files too for MP3, a target for them as well.
FolderFiles folderFilesFor(const QString &targetExtension);
// Whether a folder gives a file of this name.
bool folderTakes(const QString &name, FolderFiles files);

// Whether a file name has one of the sound extensions a folder gives for an MP3 target: mp3,
// m4a, aac, wav, flac (letter case ignored).
bool isSoundPath(const QString &path);

// A folder gives the videos the lists' folder scan finds in it (the same walk and extension
// test), with VideosAndSound its sound files too, sorted by path (naturalLess) so that two runs
// over the same folder plan the same way, whatever order the file system lists them in;
// files and folders there whose names no path can name (bytes the system's file name encoding
// cannot read) are left out, and standard error says how many;
// an address ("https://…/index.m3u8") stays as it is; anything else becomes one row with its
// absolute path, whatever its extension and whether or not it exists, as the file dialog of the
// lists takes any file. "-" stands for the INPUTs in what readStandardInput returns, split by
// `separator` (lines, or nulSeparated). Blank INPUTs and lines are skipped.
// Relative paths are taken from workingFolder.
QStringList rows(const QStringList &inputs, const QString &workingFolder,
                 const std::function<QString()> &readStandardInput, FolderFiles files = FolderFiles::Videos,
                 Separator separator = Separator::Line);

// Path order for people: folder by folder, runs of digits compared as numbers ("clip 9" before
// "clip 10"), everything else by character, so the order is the same in every locale.
bool naturalLess(const QString &a, const QString &b);

// Lines of text as INPUTs: split at line breaks ("\r\n" too), blank lines dropped.
QStringList lines(const QString &text);
// NUL-ended entries as INPUTs, each exactly as written (blanks, line breaks and all); empty ones
// dropped, and a last one without its NUL kept.
QStringList nulSeparated(const QString &text);

} // namespace CliInputs
