#include "cli/CommandParts.h"

#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "core/encoder/EncoderProvisioner.h"
#include "core/platform/Console.h"
#include "core/platform/PathUtils.h"
#include "core/platform/TerminationSignals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace CommandParts
{

QString chooseEncoder(const QString &given, const QString &ownEncoder, const QString &workingFolder)
{
    if (!given.isEmpty()) {
        const QFileInfo file(QDir(workingFolder).absoluteFilePath(given));
        if (file.isFile())
            return QDir::toNativeSeparators(file.absoluteFilePath());
        // "--encoder ffmpeg-6" names a program on the PATH.
        if (!given.contains(QLatin1Char('/')) && !given.contains(QDir::separator()))
            return QStandardPaths::findExecutable(given);
        return {};
    }
    if (EncoderProvisioner::encoderPresent(ownEncoder))
        return ownEncoder;
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString encoderFor(const CliOptions::Run &run, const QString &ownEncoder, const QString &workingFolder,
                   const QString &usage, int &status)
{
    const QString encoder = chooseEncoder(run.encoder, ownEncoder, workingFolder);
    if (!encoder.isEmpty())
        return encoder;
    if (!run.encoder.isEmpty()) {
        status = CliOutput::usageError(CliTexts::EncoderMissing.arg(run.encoder), usage);
    } else {
        CliOutput::toStandardError(CliTexts::NoEncoder + QLatin1Char('\n'));
        status = 1;
    }
    return {};
}

QString readStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(in.readAll());
}

BatchView::Mode viewMode(bool quiet)
{
    if (quiet)
        return BatchView::Mode::Quiet;
    // A terminal that cannot move its cursor gets the plain lines too.
    if (!Console::standardErrorIsTerminal() || qgetenv("TERM") == "dumb")
        return BatchView::Mode::Plain;
    return BatchView::Mode::Terminal;
}

bool prepareOutputFolder(const QString &text, const QString &workingFolder)
{
    const QString folder = PathUtils::resolvedFolder(text, workingFolder);
    if (PathUtils::ensureFolder(folder))
        return true;
    CliOutput::toStandardError(CliTexts::OutputFolderUnusable.arg(folder) + QLatin1Char('\n'));
    return false;
}

StopRequests::StopRequests(std::function<void()> stopping, std::function<void()> ending)
    : m_signals(new TerminationSignals(this))
{
    connect(m_signals, &TerminationSignals::received, this,
            [this, stopping = std::move(stopping), ending = std::move(ending)](int signalNumber) {
                const Interrupts::Stage next = Interrupts::next(m_stage, signalNumber);
                if (next == m_stage)
                    return;
                m_stage = next;
                if (m_stage == Interrupts::Stage::Stopping)
                    stopping();
                else
                    ending();
            });
}

StopRequests::~StopRequests() = default;

} // namespace CommandParts
