/*
 * Keeps the records in memory by source path, with a second index from file identity to path, and
 * turns them into one JSON document and back. load() fills both maps through put(), and put(),
 * move() and prune() keep them in step. saveSoon() serializes on the calling thread and hands the
 * bytes to Writer, whose thread does the disk work; save() lets that thread run dry and then
 * writes by itself.
 */
#include "core/jobs/watch/WatchState.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{

const QString Kind = QStringLiteral("korimbo_watch");
constexpr int FormatVersion = 1;

// toJson() uses the enum value as index here and fromJson() casts the index back, so a new verdict
// needs its name at the same position.
const QStringList &verdictNames()
{
    // In the order of WatchRecord::Verdict.
    static const QStringList names{QStringLiteral("done"), QStringLiteral("skipped"), QStringLiteral("failed")};
    return names;
}

// Device and inode numbers as text: JSON numbers hold 53 bits only.
void putVersion(QJsonObject &object, const QString &prefix, const FileVersion &version)
{
    object.insert(prefix + QStringLiteral("device"), QString::number(version.identity.device));
    object.insert(prefix + QStringLiteral("inode"), QString::number(version.identity.file));
    object.insert(prefix + QStringLiteral("size"), version.size);
    object.insert(prefix + QStringLiteral("modified_ms"), version.modifiedMs);
}

// Absent or non-numeric text leaves the ok flags false, so a version without both identity numbers
// is refused, as is a negative size.
bool readVersion(const QJsonObject &object, const QString &prefix, FileVersion &version)
{
    bool deviceOk = false;
    bool fileOk = false;
    version.identity.device = object.value(prefix + QStringLiteral("device")).toString().toULongLong(&deviceOk);
    version.identity.file = object.value(prefix + QStringLiteral("inode")).toString().toULongLong(&fileOk);
    version.identity.valid = deviceOk && fileOk;
    const QJsonValue size = object.value(prefix + QStringLiteral("size"));
    const QJsonValue modified = object.value(prefix + QStringLiteral("modified_ms"));
    if (!size.isDouble() || !modified.isDouble())
        return false;
    version.size = qint64(size.toDouble());
    version.modifiedMs = qint64(modified.toDouble());
    return version.identity.valid && version.size >= 0;
}

QJsonObject toJson(const WatchRecord &r)
{
    QJsonObject object{{QStringLiteral("source"), r.source},
                       {QStringLiteral("verdict"), verdictNames().at(int(r.verdict))},
                       {QStringLiteral("status"), r.status},
                       {QStringLiteral("reason"), r.reason},
                       {QStringLiteral("output"), r.output},
                       {QStringLiteral("afterwards"), r.afterwards},
                       {QStringLiteral("at_ms"), r.atMs}};
    putVersion(object, QString(), r.version);
    // Left out when there is no output version; fromJson() takes the key "output_size" as the sign
    // that the group is there.
    if (r.outputVersion.exists())
        putVersion(object, QStringLiteral("output_"), r.outputVersion);
    return object;
}

// False for anything this program would not have written.
bool fromJson(const QJsonObject &object, WatchRecord &r)
{
    r.source = object.value(QStringLiteral("source")).toString();
    const QString verdict = object.value(QStringLiteral("verdict")).toString();
    // The verdict must be known before it is cast below: indexOf() gives -1 for a strange name,
    // which is no Verdict.
    if (r.source.isEmpty() || !QDir::isAbsolutePath(r.source) || !verdictNames().contains(verdict) ||
        !readVersion(object, QString(), r.version))
        return false;
    r.verdict = WatchRecord::Verdict(verdictNames().indexOf(verdict));
    r.status = object.value(QStringLiteral("status")).toString();
    r.reason = object.value(QStringLiteral("reason")).toString();
    r.output = object.value(QStringLiteral("output")).toString();
    r.afterwards = object.value(QStringLiteral("afterwards")).toString();
    r.atMs = qint64(object.value(QStringLiteral("at_ms")).toDouble());
    if (!r.output.isEmpty() && !QDir::isAbsolutePath(r.output))
        return false;
    if (object.contains(QStringLiteral("output_size")) &&
        !readVersion(object, QStringLiteral("output_"), r.outputVersion))
        return false;
    return true;
}

QJsonArray pathsOf(const QStringList &paths)
{
    return QJsonArray::fromStringList(paths);
}

} // namespace

// Writes what it is handed, the latest first, on a thread of its own.
class WatchState::Writer
{
public:
    explicit Writer(QString file) : m_file(std::move(file)), m_thread([this] { loop(); }) {}

    // A state handed over but not yet written still gets written: loop() looks at m_over only to
    // wake up and returns once nothing is pending.
    ~Writer()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_over = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // Replaces a state still pending. If A is being written while B and then C arrive, B is
    // dropped and C is written after A.
    void hand(QByteArray bytes)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending = std::move(bytes);
            m_hasPending = true;
        }
        m_wake.notify_one();
    }

    // Waits until nothing handed over is left unwritten.
    void drain()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Both flags are needed: loop() clears m_hasPending before it starts writing, and from
        // then on only m_writing shows that the disk is busy.
        m_idle.wait(lock, [this] { return !m_hasPending && !m_writing; });
    }

    bool failed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failed;
    }

    static bool write(const QString &file, const QByteArray &bytes)
    {
        QSaveFile out(file);
        // Without a successful commit() QSaveFile discards its temporary file, and the old state
        // file stays as it was.
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            // The condition is tested under the lock before sleeping, so a state handed over
            // before this thread got here is not missed.
            m_wake.wait(lock, [this] { return m_hasPending || m_over; });
            if (!m_hasPending)
                return;
            const QByteArray bytes = std::move(m_pending);
            m_hasPending = false;
            m_writing = true;
            // Written without the lock, so hand() and failed() do not wait for the disk. The bytes
            // were moved out, so a new hand() cannot touch them.
            lock.unlock();
            const bool ok = write(m_file, bytes);
            lock.lock();
            m_writing = false;
            // Set by each write, so a later success clears an earlier failure.
            m_failed = !ok;
            // If another state came in during the write, drain() has to go on waiting, and the
            // next round wakes it.
            if (!m_hasPending)
                m_idle.notify_all();
        }
    }

    const QString m_file;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    QByteArray m_pending;
    bool m_hasPending = false;
    bool m_writing = false;
    bool m_over = false;
    bool m_failed = false;
    // Declared last because members are built in this order: loop() may run at once and uses the
    // mutex, conditions and flags above.
    std::thread m_thread;
};

// The same folder and format give the same name each time: cleanPath() makes "/out/" and "/out"
// equal, and the line break keeps folder and format apart in the key. The 16 hex digits are 64
// bits of the hash; load() still compares folder and format with those in the file.
QString WatchState::fileFor(const QString &stateFolder, const QString &outputFolder, const QString &format)
{
    const QByteArray key = (QDir::cleanPath(outputFolder) + QLatin1Char('\n') + format).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(stateFolder).filePath(QStringLiteral("watch-%1.json").arg(QString::fromLatin1(hash)));
}

WatchState::WatchState(const QString &file, const QString &outputFolder, const QString &format)
    : m_file(file), m_outputFolder(QDir::cleanPath(outputFolder)), m_format(format)
{
}

WatchState::~WatchState()
{
    // Ends the thread, its last write included, while m_lock is still held, so a next watch cannot
    // take the lock in the middle of that write.
    m_writer.reset();
}

bool WatchState::lock(QString &holder)
{
    auto lock = std::make_unique<QLockFile>(m_file + QStringLiteral(".lock"));
    // A watch runs for days: only a dead owner makes its lock stale, never its age.
    lock->setStaleLockTime(0);
    // A timeout of 0 means one try without waiting. m_lock is set only on success and then keeps
    // the lock for the life of this object.
    if (!lock->tryLock(0)) {
        qint64 pid = 0;
        QString host;
        QString application;
        lock->getLockInfo(&pid, &host, &application);
        holder = QStringLiteral("%1@%2").arg(pid).arg(host);
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

bool WatchState::heldByOther(QString &holder) const
{
    QLockFile lock(m_file + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    // Finds out by trying: a lock that can be taken has no live holder, and it is given back at
    // once.
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // Taking the lock can also fail without a holder, as in a folder that cannot be written;
    // without lock details none is reported.
    if (!lock.getLockInfo(&pid, &host, &application))
        return false;
    holder = QStringLiteral("%1@%2").arg(pid).arg(host);
    return true;
}

// Starts from empty maps. After false, records read before a damaged one are still in them, so the
// content counts only after true.
bool WatchState::load()
{
    m_records.clear();
    m_byIdentity.clear();
    m_live = {};
    QFile in(m_file);
    if (!in.exists())
        return true;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(in.readAll(), &error).object();
    // After a parse error the root is an empty object. The value under Kind is the format version,
    // so this test covers both a foreign file and another format.
    if (error.error != QJsonParseError::NoError || root.value(Kind).toInt() != FormatVersion ||
        QDir::cleanPath(root.value(QStringLiteral("output_folder")).toString()) != m_outputFolder ||
        root.value(QStringLiteral("format")).toString() != m_format)
        return false;
    for (const QJsonValue &value : root.value(QStringLiteral("records")).toArray()) {
        WatchRecord record;
        if (!fromJson(value.toObject(), record))
            return false;
        // put() rather than a plain insert, so that the identity index is rebuilt too; the file
        // does not hold it.
        put(record);
    }
    for (const QJsonValue &value : root.value(QStringLiteral("waiting")).toArray())
        m_live.waiting << value.toString();
    for (const QJsonValue &value : root.value(QStringLiteral("queued")).toArray())
        m_live.queued << value.toString();
    for (const QJsonValue &value : root.value(QStringLiteral("running")).toArray()) {
        const QJsonObject item = value.toObject();
        m_live.running.append(
            {item.value(QStringLiteral("source")).toString(), item.value(QStringLiteral("output")).toString()});
    }
    return true;
}

const WatchRecord *WatchState::record(const QString &source) const
{
    const auto it = m_records.constFind(source);
    return it == m_records.cend() ? nullptr : &it.value();
}

const WatchRecord *WatchState::recordOf(const QString &source, const FileVersion &version) const
{
    if (const WatchRecord *r = record(source); r && r->version.sameContent(version))
        return r;
    const WatchRecord *renamed = record(m_byIdentity.value(version.identity));
    // Hard links share an identity. While a.mp4 is recorded and still in place, its link b.mp4 is
    // a second file and gets no record; once a.mp4 was renamed to b.mp4, the old path no longer
    // leads to that identity and the record holds.
    if (renamed && renamed->version == version && FileVersion::of(renamed->source).identity != version.identity)
        return renamed;
    return nullptr;
}

void WatchState::put(const WatchRecord &record)
{
    // The old identity is dropped only while it still points here. Say a.mp4 with inode 7 was
    // renamed and recorded as b.mp4, so 7 points to b.mp4: when a new a.mp4 with inode 9 is put,
    // the entry for 7 must stay.
    if (const WatchRecord *old = this->record(record.source);
        old && m_byIdentity.value(old->version.identity) == record.source)
        m_byIdentity.remove(old->version.identity);
    m_records.insert(record.source, record);
    if (record.version.exists())
        m_byIdentity.insert(record.version.identity, record.source);
}

void WatchState::move(const QString &from, const QString &to)
{
    auto it = m_records.find(from);
    if (it == m_records.end() || from == to)
        return;
    // Copied, because erase() destroys the entry. put() then points the identity at the new path
    // and replaces any record already held for it.
    WatchRecord record = it.value();
    m_records.erase(it);
    record.source = to;
    put(record);
}

QVector<WatchRecord> WatchState::records() const
{
    QVector<WatchRecord> all;
    all.reserve(m_records.size());
    for (const WatchRecord &record : m_records)
        all.append(record);
    // Hash order can differ between runs; sorting by path gives the saved file a steady order.
    std::sort(all.begin(), all.end(),
              [](const WatchRecord &a, const WatchRecord &b) { return a.source < b.source; });
    return all;
}

void WatchState::prune()
{
    QStringList gone;
    for (const WatchRecord &record : std::as_const(m_records)) {
        // A record outlives its source while its output exists. Without an output path the source
        // alone decides.
        if (!QFileInfo::exists(record.source) && (record.output.isEmpty() || !QFileInfo::exists(record.output)))
            gone << record.source;
    }
    // Removed in a second pass, since taking entries out during the loop above would invalidate
    // its iterator.
    for (const QString &source : std::as_const(gone)) {
        const WatchRecord record = m_records.take(source);
        // The identity may belong to another source by now, and that entry has to stay.
        if (m_byIdentity.value(record.version.identity) == source)
            m_byIdentity.remove(record.version.identity);
    }
}

QByteArray WatchState::serialized(bool withLive) const
{
    QJsonArray records;
    for (const WatchRecord &record : this->records())
        records.append(toJson(record));
    QJsonObject root{{Kind, FormatVersion},
                     {QStringLiteral("output_folder"), m_outputFolder},
                     {QStringLiteral("format"), m_format},
                     {QStringLiteral("records"), records}};
    // load() reads absent lists as empty, so a state saved without the live part comes back with
    // nothing waiting, queued or running.
    if (withLive) {
        QJsonArray running;
        for (const auto &item : m_live.running)
            running.append(QJsonObject{{QStringLiteral("source"), item.first}, {QStringLiteral("output"), item.second}});
        root.insert(QStringLiteral("waiting"), pathsOf(m_live.waiting));
        root.insert(QStringLiteral("queued"), pathsOf(m_live.queued));
        root.insert(QStringLiteral("running"), running);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}

void WatchState::saveSoon()
{
    if (!m_writer)
        m_writer = std::make_unique<Writer>(m_file);
    // The bytes are a finished snapshot made here, so the writing thread never reads the maps and
    // they need no lock.
    m_writer->hand(serialized(true));
}

bool WatchState::save(bool withLive)
{
    // Without this wait, an older state still on its way could be renamed over the newer one
    // written below.
    if (m_writer)
        m_writer->drain();
    return Writer::write(m_file, serialized(withLive));
}

bool WatchState::writeFailed() const
{
    // Covers the writes of saveSoon() only: false before its first call, and untouched by the
    // result of save(), which goes to the caller.
    return m_writer && m_writer->failed();
}
