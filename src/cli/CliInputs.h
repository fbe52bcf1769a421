#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Turns the INPUT arguments of the command line into conversion rows, in the order given.
namespace CliInputs
{

// What a folder gives: the lists' videos, or for an MP3 target sound files as well.
enum class FolderFiles { Videos, VideosAndSound };

// Whether a file name has one of the sound extensions a folder gives for an MP3 target: mp3,
// m4a, aac, wav, flac (letter case ignored).
bool isSoundPath(const QString &path);

// A folder gives the videos the lists' folder scan finds in it (the same walk and extension
// test), with VideosAndSound its sound files too, sorted by path (naturalLess) so that two runs
// over the same folder plan the same way, whatever order the file system lists them in;
// an address ("https://…/index.m3u8") stays as it is; anything else becomes one row with its
// absolute path, whatever its extension and whether or not it exists, as the file dialog of the
// lists takes any file. "-" stands for the lines that readStandardInput returns, each an INPUT of
// its own. Blank INPUTs and lines are skipped.
// Relative paths are taken from workingFolder.
QStringList rows(const QStringList &inputs, const QString &workingFolder,
                 const std::function<QString()> &readStandardInput, FolderFiles files = FolderFiles::Videos);

// Path order for people: folder by folder, runs of digits compared as numbers ("clip 9" before
// "clip 10"), everything else by character, so the order is the same in every locale.
bool naturalLess(const QString &a, const QString &b);

// Lines of text as INPUTs: split at line breaks ("\r\n" too), blank lines dropped.
QStringList lines(const QString &text);

} // namespace CliInputs
