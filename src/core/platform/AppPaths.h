#pragma once

#include <QString>

// Where the program keeps its files. There are two layouts, and this is the only place that knows
// them; the rest of the program reads the fields.
//
// Portable (the run directory is the executable's folder and holds everything): settings in
// data/config.ini, the encoder in bin/ (provisioning links or unpacks it there), the default save
// folder "新媒体", the work area work/ beside the executable, the journals in data/. The build folder and the
// tests use it.
//
// Installed (the executable sits in an installed tree, or its folder cannot hold data/): nothing is
// written beside the executable. Settings in $XDG_CONFIG_HOME/korimbo/config.ini (same format and
// encoding), the system's encoder from the PATH (never linked), the default save folder "新媒体" in
// the user's videos folder, work areas and the journal in $XDG_CACHE_HOME/korimbo/, other kept
// files in $XDG_DATA_HOME/korimbo/, states of long-running commands in $XDG_STATE_HOME/korimbo/.
//
// Every path is in native form (backslashes on Windows); folders have no trailing separator except
// settingsFolder.
struct AppPaths {
    QString runDir;         // the executable's folder, no trailing separator
    QString settingsFolder; // holds the settings file; with trailing separator, created at start
    QString settingsFile;   // config.ini
    // The encoder every job runs. Installed: the one on the PATH at start; when there is none, the
    // place the system's package puts it, so messages name it.
    QString encoder;
    // Where provisioning may link or unpack the encoder (bin/); empty when the program uses the
    // system's encoder and writes nothing for it.
    QString encoderFolder;
    QString defaultSaveFolder; // "新媒体", the default of the three save locations
    // A relative save folder (or a relative source of the clip list) is taken against this folder:
    // the run directory when portable, the user's videos folder (which holds "新媒体") installed.
    QString relativeBase;
    // Batches make their private work folders in here; no save folder may be or lie inside it.
    QString workArea;
    QString journalFolder;      // the journal of temporary files and work folders lives here
    QString dataFolder;         // files the program keeps for itself besides its settings
    // What long-running commands remember between their runs (a watch folder's state): the data
    // folder when portable, $XDG_STATE_HOME/korimbo/ installed.
    QString stateFolder;
    QString translationsFolder; // the program's own translations (.qm)

    // The portable layout on `runDir`. Tests and benchmarks use it on a temporary folder.
    static AppPaths fromRunDir(const QString &runDir);
    // The installed layout for an executable in `programFolder`, from the XDG locations of the
    // environment (HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME, the user's videos folder).
    static AppPaths installed(const QString &programFolder);
    // The layout for an executable in `programFolder`: portable when that folder can keep the
    // settings (data/ there is, or can be made, a writable folder) and is not part of an installed
    // tree; installed otherwise.
    static AppPaths forExecutableFolder(const QString &programFolder);
    // forExecutableFolder() of the running program; called once by each main().
    static AppPaths forThisProgram();
};
