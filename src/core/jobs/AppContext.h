#pragma once

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/GlobalEncoderOptions.h"
#include "core/encoder/RunningChildren.h"
#include "core/platform/AppPaths.h"
#include "core/settings/IniFile.h"

// What the application keeps process-wide, owned by main() (or by a test) and handed by reference
// to the window, the tabs and the jobs: the fixed paths, the settings file, the global encoder
// options and the set of running encoder children. Shutdown closes the children set; workers
// test isShuttingDown() between items and start no new encoder afterwards.
class AppContext
{
public:
    explicit AppContext(const QString &runDir)
        : paths(AppPaths::fromRunDir(runDir)), settings(paths.settingsFile)
    {
    }

    EncoderRunner runner() { return EncoderRunner(paths.encoder, &children); }
    bool isShuttingDown() const { return children.isClosed(); }

    const AppPaths paths;
    const IniFile settings;
    GlobalEncoderOptions options;
    RunningChildren children;
};
