#pragma once

#include "core/platform/Platform.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>

class IniFile;
class QNetworkReply;
struct AppPaths;

// What one provisioning works with, fixed before it starts.
struct ProvisioningPlan {
    QString encoder;     // <run dir>/bin/ffmpeg, or the system's encoder
    QString binFolder;   // <run dir>/bin; empty: the system's encoder is used, nothing is written
    QString packageFile; // <run dir>/video_setup.tar (a setup program on Windows); empty with binFolder
    Platform::EncoderPackage package = Platform::EncoderPackage::Archive;
    QUrl address;           // where the package is downloaded from when its file is missing
    QString sha256;         // hex digest the package must have; empty: never installed
    QStringList searchPath; // where a system encoder is looked for; empty: PATH

    // The package of this system with its address and digest from section "程序".
    static ProvisioningPlan fromSettings(const AppPaths &paths, const IniFile &settings);
};

// Makes sure the encoder exists, once per start: an encoder in place ends it at once; without a
// folder of its own for the encoder it only says that the system's encoder is missing; else a
// system encoder is linked into bin/ (with the system's ffprobe, when it has one); else the
// package is downloaded when its file is missing, verified against the configured SHA-256 digest
// (deleted on a mismatch) and installed (the archive unpacked into bin/, or the setup program
// started). run() blocks its thread (the download runs a local event loop), so it belongs on a
// worker thread; cancel() may come from any thread and ends a download or an unpacking early.
class EncoderProvisioner : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        EncoderPresent,
        SystemEncoderLinked,
        Installed,
        SetupStarted,
        NotConfigured,
        DownloadFailed,
        DigestMismatch,
        InstallFailed,
        Cancelled,
    };
    Q_ENUM(Outcome)

    explicit EncoderProvisioner(ProvisioningPlan plan, QObject *parent = nullptr);

    Outcome run();
    void cancel();

    // A file, or a link to an existing file, at the encoder path.
    static bool encoderPresent(const QString &encoder);

signals:
    // The initialising window is wanted (a download is needed, or nothing can be installed).
    // At most once per run.
    void windowRequested();
    // The line shown under the initialising window's text: progress, or why provisioning stopped.
    void statusChanged(const QString &line);
    // The provisioning stopped without an encoder: `failure` is the line statusChanged gave it,
    // `reason` why (empty where the failure says it all). Before finished().
    void failed(const QString &failure, const QString &reason);
    void finished(EncoderProvisioner::Outcome outcome);

private:
    Outcome provision();
    bool linkSystemEncoder();
    // The system's ffprobe goes with its encoder, so that media facts come from the same build.
    void linkSystemProber(const QString &systemEncoder);
    // False after setting `m_reason`.
    bool download();
    // The package's digest, hex; empty when it cannot be read.
    QString packageDigest() const;
    // Says the provisioning stopped, and why.
    void fail(const QString &failure, const QString &reason = {});
    Outcome install();
    void requestWindow();
    void reportProgress(qint64 received, qint64 total);

    const ProvisioningPlan m_plan;
    std::atomic_bool m_cancelled{false};
    bool m_windowRequested = false;
    QString m_lastProgress;
    QString m_reason; // why the download failed
    QPointer<QNetworkReply> m_reply; // the running download; touched on the run's thread only
};
