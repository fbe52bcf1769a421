/*
 * Turns settings into a provisioning plan and works through it until an encoder is in place or a
 * reason for stopping is known. run() wraps provision(), which tries the cheapest source first and
 * returns at the first step that settles the outcome. A package already on disk and a freshly
 * downloaded one pass the same digest check before install() touches them. Failures go out through
 * fail(), while a cancellation returns its outcome without one. The atomic cancel flag is shared
 * with the cancelling thread; the reply pointer and the reason text belong to the run's thread.
 */
#include "core/provisioning/EncoderProvisioner.h"

#include "core/encoder/Prober.h"
#include "core/platform/AppPaths.h"
#include "core/platform/PathUtils.h"
#include "core/provisioning/EncoderArchive.h"
#include "core/provisioning/ProvisioningTexts.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

namespace
{

// A stalled download gives up after this long without a byte.
constexpr int kTransferTimeoutMs = 60 * 1000;

// Besides the encoder, a package may bring the prober; it is installed with it.
const QString kProbeName = QStringLiteral("ffprobe");

// Holds the names of the settings entries, not their values; fromSettings() reads the values
// through them.
struct PackageKeys {
    QString url;
    QString sha256;
};

PackageKeys keysOf(Platform::EncoderPackage package)
{
    switch (package) {
    case Platform::EncoderPackage::Setup64:
        return {Settings::Key::EncoderSetup64Url, Settings::Key::EncoderSetup64Sha256};
    case Platform::EncoderPackage::Setup32:
        return {Settings::Key::EncoderSetup32Url, Settings::Key::EncoderSetup32Sha256};
    case Platform::EncoderPackage::Archive:
        // Leaves the switch for the return below it, which also gives a value outside the
        // enumeration a result.
        break;
    }
    return {Settings::Key::EncoderArchiveUrl, Settings::Key::EncoderArchiveSha256};
}

} // namespace

// The search path is left empty here, so system programs are looked for on PATH. Both settings are
// trimmed, so an entry of blanks counts as empty and a stray blank cannot spoil the digest
// comparison.
ProvisioningPlan ProvisioningPlan::fromSettings(const AppPaths &paths, const IniFile &settings)
{
    ProvisioningPlan plan;
    plan.encoder = paths.encoder;
    plan.binFolder = paths.encoderFolder;
    plan.package = Platform::encoderPackage();
    // The package lies beside the program, where the encoder folder is the program's own.
    if (!plan.binFolder.isEmpty())
        plan.packageFile =
            paths.runDir + Platform::separator() + Platform::encoderPackageFileName(plan.package);
    const PackageKeys keys = keysOf(plan.package);
    const QString address =
        settings.read(Settings::Section::Program, keys.url, Settings::Default::EncoderPackageUrl).trimmed();
    // Strict parsing makes a malformed address invalid instead of repairing it, and provision()
    // then treats it as no address.
    plan.address = QUrl(address, QUrl::StrictMode);
    plan.sha256 =
        settings.read(Settings::Section::Program, keys.sha256, Settings::Default::EncoderPackageSha256)
            .trimmed();
    return plan;
}

EncoderProvisioner::EncoderProvisioner(ProvisioningPlan plan, QObject *parent)
    : QObject(parent), m_plan(std::move(plan))
{
}

// The check follows links, so a link whose target is gone counts as absent and provisioning goes
// on to replace it.
bool EncoderProvisioner::encoderPresent(const QString &encoder)
{
    return QFileInfo(encoder).isFile();
}

EncoderProvisioner::Outcome EncoderProvisioner::run()
{
    const Outcome outcome = provision();
    emit finished(outcome);
    return outcome;
}

void EncoderProvisioner::cancel()
{
    // Set before the abort is queued, so a cancel that finds no reply yet is still seen by the
    // checks in provision() and download(). Nothing resets it: a cancelled object stays cancelled.
    m_cancelled = true;
    // The reply belongs to the run's thread; the abort is carried there.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_reply)
                m_reply->abort();
        },
        Qt::QueuedConnection);
}

EncoderProvisioner::Outcome EncoderProvisioner::provision()
{
    if (encoderPresent(m_plan.encoder))
        return Outcome::EncoderPresent;
    if (m_plan.binFolder.isEmpty()) {
        // The system's encoder is the only one: nothing is linked or installed for it.
        requestWindow();
        fail(ProvisioningTexts::noEncoderToLink());
        return Outcome::NotConfigured;
    }
    PathUtils::ensureFolder(m_plan.binFolder);
    if (linkSystemEncoder())
        return Outcome::SystemEncoderLinked;

    const bool packagePresent = QFileInfo(m_plan.packageFile).isFile();
    const bool canDownload = m_plan.address.isValid() && !m_plan.address.isEmpty();
    // Without a digest even a package already on disk is refused, since nothing could vouch for
    // its content.
    if (m_plan.sha256.isEmpty() || (!packagePresent && !canDownload)) {
        requestWindow();
        fail(m_plan.package == Platform::EncoderPackage::Archive ? ProvisioningTexts::noEncoderToLink()
                                                                 : ProvisioningTexts::noSetupProgram());
        return Outcome::NotConfigured;
    }
    if (!packagePresent) {
        requestWindow();
        if (!download()) {
            // download() returns false for a cancel too, so the flag is asked first to keep a
            // cancel from being reported as a failure.
            if (m_cancelled)
                return Outcome::Cancelled;
            fail(ProvisioningTexts::downloadFailed(), m_reason);
            return Outcome::DownloadFailed;
        }
    }
    if (m_cancelled)
        return Outcome::Cancelled;
    // An unreadable package gives an empty digest, which cannot equal the configured one (known to
    // be non-empty here), so it ends as a mismatch.
    const QString digest = packageDigest();
    if (digest.compare(m_plan.sha256, Qt::CaseInsensitive) != 0) {
        // Left in place, the file would be found again at the next start and fail the same way
        // instead of being downloaded anew.
        QFile::remove(m_plan.packageFile);
        fail(ProvisioningTexts::digestMismatch(),
             ProvisioningTexts::digestMismatchReason(m_plan.sha256.toLower(), digest));
        return Outcome::DigestMismatch;
    }
    return install();
}

bool EncoderProvisioner::linkSystemEncoder()
{
    const QString system = Platform::systemEncoder(m_plan.searchPath);
    if (system.isEmpty())
        return false;
    // A link left behind by an encoder that has since been removed is replaced.
    if (QFileInfo(m_plan.encoder).isSymLink())
        QFile::remove(m_plan.encoder);
    // QFile::link does not overwrite an existing name, hence the removal above. A failure here is
    // not final: provision() goes on to the package.
    if (!QFile::link(system, m_plan.encoder))
        return false;
    linkSystemProber(system);
    return true;
}

void EncoderProvisioner::linkSystemProber(const QString &systemEncoder)
{
    const QString system = Prober::locate(systemEncoder, m_plan.searchPath);
    const QFileInfo prober(QDir(m_plan.binFolder).filePath(kProbeName));
    // A prober of bin/'s own stays; a link to one that is gone does not.
    if (system.isEmpty() || (prober.exists() && !prober.isSymLink()))
        return;
    if (prober.isSymLink())
        QFile::remove(prober.filePath());
    // The result is ignored because a missing prober does not undo the encoder link already made.
    QFile::link(system, prober.filePath());
}

bool EncoderProvisioner::download()
{
    // The bytes go to a temporary file beside the package; only a complete download takes the
    // package's name.
    const QFileInfo package(m_plan.packageFile);
    // The temporary file deletes itself when it goes out of scope, so a download that fails or is
    // cancelled leaves no partial file.
    QTemporaryFile part(package.dir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(package.fileName())));
    if (!part.open()) {
        m_reason = ProvisioningTexts::downloadUnwritableReason(QDir::toNativeSeparators(part.fileName()));
        return false;
    }

    // Declared before the reply so that it is destroyed after it.
    QNetworkAccessManager network;
    QNetworkRequest request(m_plan.address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    m_reply = reply.get();

    bool written = true;
    // Runs for each arrival and once more after the loop. After a failed write `written` stays
    // false, so later calls neither write nor abort again.
    const auto save = [&] {
        if (!reply->isOpen()) // aborted
            return;
        const QByteArray bytes = reply->readAll();
        if (written && part.write(bytes) != bytes.size()) {
            written = false;
            reply->abort();
        }
    };
    connect(reply.get(), &QNetworkReply::readyRead, reply.get(), save);
    connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
            [this](qint64 received, qint64 total) { reportProgress(received, total); });
    reportProgress(0, -1);

    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Catches a cancel made before the request existed. The abort finishes the reply at once,
    // before the loop runs.
    if (m_cancelled)
        reply->abort();
    // A quit() sent before exec() is lost, so entering the loop with a finished reply would wait
    // for a signal that has already passed.
    if (!reply->isFinished())
        loop.exec();
    save();
    m_reply = nullptr;

    // Write trouble is judged first because save() aborts the reply on it, which would otherwise
    // look like a network error. The move comes last in the condition, so only a flushed,
    // error-free and uncancelled download gets the package's name.
    if (!written || !part.flush() || (reply->error() == QNetworkReply::NoError && !m_cancelled &&
                                      !PathUtils::moveIntoPlace(part, m_plan.packageFile))) {
        m_reason = ProvisioningTexts::downloadUnwritableReason(QDir::toNativeSeparators(m_plan.packageFile));
        return false;
    }
    if (m_cancelled || reply->error() != QNetworkReply::NoError) {
        m_reason = ProvisioningTexts::downloadFailedReason(m_plan.address.toDisplayString(), reply->errorString());
        return false;
    }
    return true;
}

// With 200 bytes in total, 50 and 51 received both give 25 %, so the second line is dropped. A
// total of -1 selects the megabyte form.
void EncoderProvisioner::reportProgress(qint64 received, qint64 total)
{
    // One line per percent (or per tenth of a megabyte), not one per network read.
    const QString line = ProvisioningTexts::downloading(received, total);
    if (line == m_lastProgress)
        return;
    m_lastProgress = line;
    emit statusChanged(line);
}

QString EncoderProvisioner::packageDigest() const
{
    QFile file(m_plan.packageFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is hashed from the device rather than loaded whole into memory.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

void EncoderProvisioner::fail(const QString &failure, const QString &reason)
{
    emit statusChanged(failure);
    emit failed(failure, reason);
}

EncoderProvisioner::Outcome EncoderProvisioner::install()
{
    if (m_plan.package != Platform::EncoderPackage::Archive) {
        if (Platform::startSetupProgram(m_plan.packageFile))
            return Outcome::SetupStarted;
        fail(ProvisioningTexts::installFailed(),
             ProvisioningTexts::setupNotStartedReason(QDir::toNativeSeparators(m_plan.packageFile)));
        return Outcome::InstallFailed;
    }
    emit statusChanged(ProvisioningTexts::installing());
    const QString encoderName = QFileInfo(m_plan.encoder).fileName();
    // The encoder comes last, so a prober from the package is already in place when
    // encoderPresent() turns true.
    const QStringList installed =
        EncoderArchive::unpack(m_plan.packageFile, m_plan.binFolder, {kProbeName, encoderName}, &m_cancelled);
    if (m_cancelled)
        return Outcome::Cancelled;
    // Only the encoder decides success; a package without a prober still counts as installed.
    if (!installed.contains(encoderName)) {
        fail(ProvisioningTexts::installFailed(),
             ProvisioningTexts::unpackFailedReason(QDir::toNativeSeparators(m_plan.packageFile), encoderName,
                                                   QDir::toNativeSeparators(m_plan.binFolder)));
        return Outcome::InstallFailed;
    }
    return Outcome::Installed;
}

void EncoderProvisioner::requestWindow()
{
    // The flag is not reset, so one object asks for the window once at most, even if run() is
    // called again.
    if (m_windowRequested)
        return;
    m_windowRequested = true;
    emit windowRequested();
}
