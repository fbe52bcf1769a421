#pragma once

#include <QString>

// Everything that differs between operating systems lives behind these functions.
namespace Platform {

// The native path separator as text ("/" here, "\" on Windows).
QString separator();

// "bin/ffmpeg" or "bin\ffmpeg.exe".
QString encoderRelativePath();

// The blank-free short (8.3) form where the file system has one; the input unchanged elsewhere.
QString shortPathForm(const QString &path);

// Ends a process at once. Used by the shutdown sweep of running encoders.
bool killProcess(qint64 pid);

// Name of the text codec of the settings file (GB18030, a superset of GBK).
const char *settingsCodecName();

} // namespace Platform
