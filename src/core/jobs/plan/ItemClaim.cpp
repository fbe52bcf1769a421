#include "core/jobs/plan/ItemClaim.h"

#include "core/jobs/plan/WholeFile.h"
#include "core/platform/ProcessIdentity.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

namespace
{

const QString OwnerFile = QStringLiteral("owner.json");
const QString LeaseFile = QStringLiteral("lease.json");
const QString ReleasedFile = QStringLiteral("released");
const QString FilesFile = QStringLiteral("files.json");
// A commit needs this much lease left, so that a rename never crosses the moment another worker
// may take over.
const qint64 CommitMarginMs = 500;

// A missing, unreadable or broken file gives an empty object. latest then reads zeros and empty
// texts, and takes a lease end of zero as a claim that was never filled.
QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A claim's files are not waited for on the disk: they serve while their worker lives, and a
// machine that lost its power lost its worker too (a claim found empty counts from its folder's
// time).
bool writeObject(const QString &path, const QJsonObject &object)
{
    return WholeFile::replace(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// A lease shorter than one second is raised to one. The value is widened before it is multiplied:
// 3,000,000 seconds are 3,000,000,000 ms, more than an int holds.
ItemClaim::ItemClaim(const QString &stateFolder, int item, int leaseSeconds)
    : m_stateFolder(stateFolder), m_item(item),
      m_itemFolder(QDir(stateFolder).filePath(QStringLiteral("claims/%1").arg(item))),
      m_leaseMs(qint64(qMax(1, leaseSeconds)) * 1000)
{
}

ItemClaim::~ItemClaim()
{
    // The thread uses this object's members and must have ended before they go; destroying a
    // std::thread that is still joinable would also end the program.
    stopHeartbeat();
}

QString ItemClaim::hostName()
{
    static const QString host = [] {
        const QString name = QSysInfo::machineHostName();
        return name.isEmpty() ? QStringLiteral("localhost") : name;
    }();
    return host;
}

qint64 ItemClaim::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString ItemClaim::generationFolder(int generation) const
{
    return QDir(m_itemFolder).filePath(QStringLiteral("g%1").arg(generation));
}

ItemClaim::Holder ItemClaim::latest(const QString &stateFolder, int item)
{
    const QDir folder(QDir(stateFolder).filePath(QStringLiteral("claims/%1").arg(item)));
    Holder h;
    for (const QString &name : folder.entryList({QStringLiteral("g*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const int generation = name.mid(1).toInt(&ok);
        if (ok && generation > h.generation) {
            h.exists = true;
            h.generation = generation;
        }
    }
    if (!h.exists)
        return h;
    const QString own = folder.filePath(QStringLiteral("g%1").arg(h.generation));
    const QJsonObject owner = readObject(QDir(own).filePath(OwnerFile));
    const QJsonObject lease = readObject(QDir(own).filePath(LeaseFile));
    h.host = owner.value(QStringLiteral("host")).toString();
    h.pid = owner.value(QStringLiteral("pid")).toInteger();
    h.startedMs = owner.value(QStringLiteral("started_ms")).toInteger();
    // The owner holds the first lease; the heartbeat writes the later ones beside it.
    const QJsonObject &current = lease.isEmpty() ? owner : lease;
    h.heartbeatMs = current.value(QStringLiteral("heartbeat_ms")).toInteger();
    h.leaseUntilMs = current.value(QStringLiteral("lease_until_ms")).toInteger();
    if (h.leaseUntilMs == 0) {
        // Made but never filled: its maker ended right after the mkdir. The folder's own time
        // stands in for its start, with the lease that was asked for, or a minute.
        const qint64 made = QFileInfo(own).lastModified().toMSecsSinceEpoch();
        h.leaseUntilMs = made + owner.value(QStringLiteral("lease_ms")).toInteger(60000);
    }
    h.released = QFileInfo::exists(QDir(own).filePath(ReleasedFile));
    if (!h.released && h.host == hostName()) {
        const QString boot = owner.value(QStringLiteral("boot")).toString();
        const QString stamp = owner.value(QStringLiteral("stamp")).toString();
        const QString now = ProcessIdentity::stampOf(h.pid);
        h.gone = (!boot.isEmpty() && boot != ProcessIdentity::bootId()) || now.isEmpty() ||
                 (!stamp.isEmpty() && now != stamp);
        // Owner not written yet: the maker may be between its mkdir and its first write.
        h.gone = h.gone && h.pid > 0;
    }
    return h;
}

ItemClaim::Take ItemClaim::take()
{
    if (!QDir().mkpath(m_itemFolder))
        return Take::Failed;
    m_holder = latest(m_stateFolder, m_item);
    if (m_holder.isLive(nowMs()))
        return Take::Held;
    const int generation = m_holder.generation + 1;
    // The one step that decides between workers: only one mkdir of this name succeeds.
    if (!QDir().mkdir(generationFolder(generation))) {
        m_holder = latest(m_stateFolder, m_item);
        return m_holder.exists && m_holder.generation >= generation ? Take::Held : Take::Failed;
    }
    m_generation = generation;
    const qint64 now = nowMs();
    const QJsonObject owner{
        {QStringLiteral("host"), hostName()},
        {QStringLiteral("pid"), double(QCoreApplication::applicationPid())},
        {QStringLiteral("started_ms"), double(now)},
        {QStringLiteral("lease_ms"), double(m_leaseMs)},
        {QStringLiteral("boot"), ProcessIdentity::bootId()},
        {QStringLiteral("stamp"), ProcessIdentity::stampOf(QCoreApplication::applicationPid())},
        {QStringLiteral("generation"), generation},
        {QStringLiteral("heartbeat_ms"), double(now)},
        {QStringLiteral("lease_until_ms"), double(now + m_leaseMs)}};
    m_leaseUntilMs = now + m_leaseMs;
    if (!writeObject(QDir(generationFolder(generation)).filePath(OwnerFile), owner)) {
        m_lost = true;
        return Take::Failed;
    }
    m_holder =
        Holder{true, generation, hostName(), QCoreApplication::applicationPid(), now, now, now + m_leaseMs};
    return Take::Taken;
}

bool ItemClaim::writeLease(qint64 now)
{
    const QJsonObject lease{{QStringLiteral("heartbeat_ms"), double(now)},
                            {QStringLiteral("lease_until_ms"), double(now + m_leaseMs)}};
    if (!writeObject(QDir(generationFolder(m_generation)).filePath(LeaseFile), lease))
        return false;
    // Moved on only after the file is written, so this worker does not count on a longer lease
    // than the others can read.
    m_leaseUntilMs = now + m_leaseMs;
    return true;
}

bool ItemClaim::renew()
{
    if (m_generation == 0 || m_lost)
        return false;
    const qint64 now = nowMs();
    // A lease that ran out is gone for good: another worker may be taking the item right now.
    if (now >= m_leaseUntilMs.load() || QFileInfo::exists(generationFolder(m_generation + 1))) {
        m_lost = true;
        return false;
    }
    // A failed write leaves the lease as it was; the next beat tries again.
    writeLease(now);
    return true;
}

void ItemClaim::startHeartbeat()
{
    // An earlier thread must be joined first, since assigning to a joinable std::thread ends the
    // program. With no thread running, the flag below can be reset without the lock.
    stopHeartbeat();
    m_stopping = false;
    m_heartbeat = std::thread([this] {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Four beats fit into a lease: with 60 seconds it is renewed every 15, so a single failed
        // write does not cost the claim.
        const auto beat = std::chrono::milliseconds(qMax<qint64>(100, m_leaseMs / 4));
        // wait_for returns the flag: false after a full beat, which renews, and true once a stop
        // is asked for, which ends the thread without waiting out the beat.
        while (!m_wake.wait_for(lock, beat, [this] { return m_stopping; })) {
            if (!renew())
                return;
        }
    });
}

void ItemClaim::stopHeartbeat()
{
    if (!m_heartbeat.joinable())
        return;
    {
        // Setting the flag under the mutex keeps the thread from missing it between its test and
        // its sleep. The lock must be given up before join, because the thread needs it to wake.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_heartbeat.join();
}

bool ItemClaim::stillOwner() const
{
    // With a lease ending at 10,000 ms the answer is still true at 9,499 and false from 9,500 on.
    return m_generation > 0 && !m_lost && nowMs() + CommitMarginMs < m_leaseUntilMs.load() &&
           QFileInfo::exists(generationFolder(m_generation)) &&
           !QFileInfo::exists(generationFolder(m_generation + 1));
}

void ItemClaim::release()
{
    // Stopped first, so that no beat renews the lease while the claim is being released.
    stopHeartbeat();
    if (m_generation == 0 || !stillOwner())
        return;
    // The marker stays empty; latest only looks whether it exists.
    QFile marker(QDir(generationFolder(m_generation)).filePath(ReleasedFile));
    if (marker.open(QIODevice::WriteOnly))
        marker.close();
}

bool ItemClaim::noteFile(const QString &path)
{
    if (m_generation == 0 || m_files.contains(path))
        return false;
    m_files << path;
    return writeFiles();
}

bool ItemClaim::writeFiles()
{
    return writeObject(QDir(generationFolder(m_generation)).filePath(FilesFile),
                       QJsonObject{{QStringLiteral("files"), QJsonArray::fromStringList(m_files)}});
}

QStringList ItemClaim::filesOfLostClaims() const
{
    QStringList files;
    for (int g = 1; g < m_generation; ++g) {
        const QString folder = generationFolder(g);
        if (QFileInfo::exists(QDir(folder).filePath(ReleasedFile)))
            continue;
        for (const QJsonValue &v :
             readObject(QDir(folder).filePath(FilesFile)).value(QStringLiteral("files")).toArray())
            files << v.toString();
    }
    return files;
}
