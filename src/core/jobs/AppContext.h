#pragma once

#include "core/encoder/EncoderRunner.h"
#include "core/encoder/GlobalEncoderOptions.h"
#include "core/encoder/MediaProbe.h"
#include "core/encoder/Prober.h"
#include "core/encoder/RunningChildren.h"
#include "core/jobs/batch/LeftoverJournal.h"
#include "core/platform/AppPaths.h"
#include "core/platform/FileIdentity.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"

#include <QMutex>
#include <QMutexLocker>
#include <functional>

// What the application keeps process-wide, owned by main() (or by a test) and handed by reference
// to the window, the tabs and the jobs: the fixed paths, the settings file, the global encoder
// options, the set of running encoder children and the journal of this process's temporary files
// and work folders. Shutdown closes the children set; workers
// test isShuttingDown() between items and start no new encoder afterwards.
class AppContext
{
public:
    // The program's own layout (AppPaths::forThisProgram() in main()).
    explicit AppContext(const AppPaths &paths)
        : paths(paths), settings(paths.settingsFile), encoder(paths.encoder), workDir(paths.workArea),
          journal(paths.journalFolder)
    {
    }
    // The portable layout on `runDir` (tests and benchmarks on a temporary folder).
    explicit AppContext(const QString &runDir) : AppContext(AppPaths::fromRunDir(runDir)) {}

    // A runner of `encoder` with the idle limit of the settings file as it stands, and the ffprobe
    // that belongs to the encoder for media facts: looked for afresh by every runner, when it first
    // needs it, since provisioning may install both while the program runs.
    EncoderRunner runner()
    {
        if (!factsFromProber)
            return EncoderRunner(encoder, &children, encoderIdleLimitMs());
        return EncoderRunner(encoder, &children, encoderIdleLimitMs(),
                             [encoder = encoder] { return Prober::locate(encoder); });
    }
    // Read again only once the settings file changed: most runners find it as the last one did.
    int encoderIdleLimitMs() const
    {
        const FileStamp stamp = FileStamp::of(settings.path());
        QMutexLocker lock(&m_idleLimitMutex);
        // A missing file has an invalid stamp, equal to no other: unchanged while it stays missing.
        const bool unchanged = stamp.valid() ? stamp == m_idleLimitStamp : !m_idleLimitStamp.valid();
        if (m_idleLimitMs == 0 || !unchanged) {
            bool ok = false;
            const int seconds = settings.read(Settings::Section::Program, Settings::Key::EncoderIdleSeconds)
                                    .trimmed()
                                    .toInt(&ok);
            // A missing, unreadable or non-positive value means the default; the cap keeps ms in range.
            m_idleLimitMs =
                (ok && seconds > 0 ? qMin(seconds, 24 * 3600) : Settings::Default::EncoderIdleSeconds) * 1000;
            m_idleLimitStamp = stamp;
        }
        return m_idleLimitMs;
    }
    bool isShuttingDown() const { return children.isClosed(); }
    // A source's duration ("HH:MM:SS") by the encoder, with the global options as they are at
    // each call; for the lists, which know nothing of the context.
    std::function<QString(const QString &path)> durationProbe()
    {
        return
            [this](const QString &path) { return MediaProbe::duration(runner(), options.arguments(), path); };
    }
    std::function<bool()> shutdownTest() const
    {
        return [this] { return isShuttingDown(); };
    }

    const AppPaths paths;
    const IniFile settings;
    // The encoder the jobs run and the folder that holds their work folders: those of the paths,
    // unless a front end chooses others before it starts a job.
    QString encoder;
    QString workDir;
    // False: media facts come from the encoder's own report even where an ffprobe exists (a test
    // that scripts the encoder's whole console).
    bool factsFromProber = true;
    GlobalEncoderOptions options;
    RunningChildren children;
    LeftoverJournal journal;

private:
    mutable QMutex m_idleLimitMutex;
    mutable FileStamp m_idleLimitStamp;
    mutable int m_idleLimitMs = 0;
};
