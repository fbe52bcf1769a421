#include "gui/app/SingleInstance.h"

#include "core/platform/PathUtils.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace
{

const int HandOverMs = 5000;
// Sent back once the files arrived, so the later start ends only after its request was answered:
// taken, or not (the window is ending).
const char Taken = '+';
const char NotTaken = '-';
// A list of files far longer than any command line; anything bigger is not a start of ours.
const quint32 MaxRequestBytes = 64 * 1024 * 1024;

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_dataFolder(dataFolder)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &dataFolder)
{
    const QByteArray key = PathUtils::resolvedPath(dataFolder).toUtf8();
    return QStringLiteral("korimbo-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

PrivateSocket::Address SingleInstance::addressOf(const QString &dataFolder)
{
    return PrivateSocket::addressFor(serverName(dataFolder));
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

SingleInstance::Start SingleInstance::start(const QStringList &files)
{
    PathUtils::ensureFolder(m_dataFolder);
    auto lock = std::make_unique<QLockFile>(QDir(m_dataFolder).filePath(QStringLiteral("window.lock")));
    // Only a lock whose process is gone counts as stale, however long a window runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return handOver(files);
        // The folder holds no lock file at all (read-only): nothing can be told apart, run.
        return Start::First;
    }
    m_lock = std::move(lock);
    const PrivateSocket::Address address = addressOf(m_dataFolder);
    m_server = new QLocalServer(this);
    if (address.abstract) {
        m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    } else {
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket file left by a killed window would refuse the name; the lock says it is stale.
        QLocalServer::removeServer(address.name);
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    // Without the socket the window still runs; later starts find it unreachable and say so.
    m_server->listen(address.name);
    return Start::First;
}

SingleInstance::Start SingleInstance::handOver(const QStringList &files) const
{
    const PrivateSocket::Address address = addressOf(m_dataFolder);
    QByteArray request;
    QDataStream list(&request, QIODevice::WriteOnly);
    list << files;
    const QDeadlineTimer deadline(HandOverMs);
    // The window that holds the lock may not listen yet: try again until the time is up.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        if (address.abstract)
            socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(address.name);
        if (socket.waitForConnected(500)) {
            // A name anyone may take: the files go only to a window of this user's.
            if (!PrivateSocket::peerIsThisUser(socket.socketDescriptor()))
                return Start::AlreadyRunning;
            QDataStream out(&socket);
            out << quint32(request.size());
            socket.write(request);
            if (!socket.waitForBytesWritten(HandOverMs) ||
                (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(HandOverMs)))
                return Start::AlreadyRunning;
            const QByteArray answer = socket.read(1);
            return answer == QByteArray(1, Taken)      ? Start::HandedOver
                   : answer == QByteArray(1, NotTaken) ? Start::Refused
                                                       : Start::AlreadyRunning;
        }
        QThread::msleep(100);
    }
    return Start::AlreadyRunning;
}

void SingleInstance::readRequest()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Another user's process (the abstract namespace is open to all) hands nothing over.
        if (!PrivateSocket::peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // The request is its length, then the list; it may come in pieces.
            if (socket->bytesAvailable() < qint64(sizeof(quint32)))
                return;
            quint32 size = 0;
            QDataStream head(socket->peek(sizeof(quint32)));
            head >> size;
            if (size > MaxRequestBytes) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < qint64(sizeof(quint32)) + size)
                return;
            socket->read(sizeof(quint32));
            QStringList files;
            QDataStream list(socket->read(size));
            list >> files;
            const bool taken = m_receiver && m_receiver(files);
            socket->write(QByteArray(1, taken ? Taken : NotTaken));
            socket->flush();
        });
    }
}
