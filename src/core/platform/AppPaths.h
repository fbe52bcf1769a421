#pragma once

#include <QString>

// The fixed paths of one installation, all derived from the folder that holds the executable.
// Every path is in native form (backslashes on Windows).
struct AppPaths {
    QString runDir;            // no trailing separator
    QString settingsFolder;    // <run dir>/data/ (with trailing separator)
    QString settingsFile;      // <run dir>/data/config.ini
    QString encoder;           // <run dir>/bin/ffmpeg (bin\ffmpeg.exe on Windows)
    QString defaultSaveFolder; // <run dir>/新媒体

    static AppPaths fromRunDir(const QString &runDir);
};
