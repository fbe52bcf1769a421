#pragma once

#include <QString>
#include <QStringList>

class QFile;
class QProcess;

// Everything that differs between operating systems lives behind these functions.
namespace Platform
{

// The native path separator as text ("/" here, "\" on Windows).
QString separator();

// Every character that ends a folder in a local path: "/" here, where a colon or a backslash is
// part of a file name; "\", "/" and the drive colon on Windows.
QString pathSeparators();

// "bin/ffmpeg" or "bin\ffmpeg.exe".
QString encoderRelativePath();

// The blank-free short (8.3) form where the file system has one; the input unchanged elsewhere.
QString shortPathForm(const QString &path);

// Ends a process at once. Used by the shutdown sweep of running encoders.
bool killProcess(qint64 pid);

// Whether the operating system is a 64-bit edition (for a 32-bit program on 64-bit Windows too).
// False when the architecture cannot be told.
bool osIs64Bit();

// How a missing encoder gets installed on this system: a compressed tar archive whose encoder
// is unpacked into bin/, or the setup program for a 64-bit or a 32-bit system, which is run.
enum class EncoderPackage { Archive, Setup64, Setup32 };

// The package this system uses: the archive here, the setup program matching the word size on
// Windows.
EncoderPackage encoderPackage();

// File name of the package in the run directory.
QString encoderPackageFileName(EncoderPackage package);

// Absolute path of an encoder installed on the system (found in `searchPath`, or on PATH when
// that is empty) that bin/ may link to; empty when there is none or the system never links one.
QString systemEncoder(const QStringList &searchPath = {});

// The encoder an installed program runs: the one on the PATH, absolute; when there is none, the
// place the system's package installs it (empty where there is no such place).
QString installedEncoder();

// Hands a verified setup program to the desktop to run ("open"), without waiting for it.
bool startSetupProgram(const QString &path);

// Call before starting an encoder: on Linux the child gets SIGKILL when the thread that started
// it ends, so even a killed program leaves no encoder behind, and it runs in a process group of
// its own, so a Ctrl+C typed in a terminal reaches only the program. Nothing elsewhere.
void prepareEncoderChild(QProcess &process);

// Opens `file` as a new file (write only) named `before` + six random letters and digits + `after`,
// which no file had: another name where one had it. False, `file` closed, when the folder refuses
// the file.
bool openNewFile(QFile &file, const QString &before, const QString &after);

// Renames `from` to `to`, replacing a file at `to` in one step (no moment without either).
bool replaceFile(const QString &from, const QString &to);

// Renames `from` to `to` only while nothing has the name `to`: false, and `from` left as it is,
// when a file is there (made by another program meanwhile) or the rename fails. The check and
// the rename are one step, on shared folders too.
bool moveFileNoReplace(const QString &from, const QString &to);

// The entries of `folder` whose names the system stores as bytes that are no text in its file name
// encoding (a byte 0xFF where names are UTF-8): no path the program can make names them, so a
// listing of the folder leaves them out. Each as far as it can be read, the bytes it cannot read
// replaced, a folder's with a trailing separator. None where names are always text.
QStringList undecodableNamesIn(const QString &folder);

// Whether `path` came from such a name: it holds the replacement character the decoding put in
// place of the bytes it could not read, and no file has that name.
bool isUndecodableName(const QString &path);

// A command as one line the system's shell runs as it was run: the program and every argument
// quoted, so that no character of them (a blank, a quote, "$", a leading dash) changes what it
// does. Single quotes here; double quotes, with backslashes doubled before a quote, on Windows.
QString shellLine(const QString &program, const QStringList &arguments);

// Name of the text codec of the settings file (GB18030, a superset of GBK).
const char *settingsCodecName();

// Whether a window program started with `arguments` (the program first) has no display to open
// a window on: here neither an X display (DISPLAY) nor a Wayland one (WAYLAND_DISPLAY) is named,
// and neither QT_QPA_PLATFORM nor a -platform argument chooses another (offscreen, vnc). Never
// on Windows and macOS, whose desktop is always there.
bool noDisplay(const QStringList &arguments);

} // namespace Platform
