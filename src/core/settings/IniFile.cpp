#include "core/settings/IniFile.h"

#include "core/platform/Platform.h"
#include "core/text/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace
{

// Writes take milliseconds; a holder that keeps the lock longer is stuck.
const int LockWaitMs = 10000;

// One lock for every settings file of the process: a write is read-modify-replace.
QMutex &fileMutex()
{
    static QMutex m;
    return m;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A byte-order mark says how the file was saved: an editor that adds one writes UTF-8.
const QByteArray &utf8Bom()
{
    static const QByteArray bom("\xEF\xBB\xBF");
    return bom;
}

// The text of bytes an editor saved as UTF-8 without a mark: UTF-8 through and through, with
// characters beyond ASCII. Text in the system's code page with a Chinese character in it is almost
// never that (its bytes break UTF-8's rules within a few characters); pure ASCII reads alike
// either way. Nothing for other bytes.
std::optional<QString> utf8Text(const QByteArray &bytes)
{
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; }))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString textOf(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith(utf8Bom())) {
        text = QString::fromUtf8(bytes.constData() + utf8Bom().size(), bytes.size() - utf8Bom().size());
    } else if (std::optional<QString> utf8 = utf8Text(bytes)) {
        text = *utf8;
    } else {
        QStringDecoder decode(Platform::settingsCodecName());
        text = decode.decode(bytes);
    }
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    return text;
}

// The file's bytes for `text`: the system's code page, which the platform's own reader expects,
// unless those bytes would read back as other text. They can pass for UTF-8 when the text is
// itself UTF-8 that was read in the code page (a UTF-8 file with one broken byte); then UTF-8
// with its mark, so that every key reads back as it was and the next write changes nothing.
QByteArray bytesOf(const QString &text)
{
    QStringEncoder encode(Platform::settingsCodecName());
    const QByteArray bytes = encode.encode(text);
    if (textOf(bytes) == text)
        return bytes;
    return utf8Bom() + text.toUtf8();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[name]" -> name.
bool sectionOf(QStringView line, QStringView *name)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

// A value is written in double quotes when the reader would otherwise lose part of it: blanks
// at either end, or quotes around the whole value (which the reader takes off, as the platform's
// own INI reader does).
bool isQuoted(QStringView t)
{
    return t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'));
}

QString storedForm(const QString &value)
{
    if (value.isEmpty())
        return value;
    if (value.front().isSpace() || value.back().isSpace() || isQuoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool keyValueOf(QStringView line, QStringView *key, QStringView *value)
{
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    if (isQuoted(*value))
        *value = value->mid(1, value->size() - 2);
    return true;
}

// The values of keys of one section in the text of a file, as read() finds each: the first
// matching line of any section of that name, else the default. One pass over views into the
// text, so a big file costs no copy per line and no pass per key.
QStringList valuesIn(QStringView text, const QString &section, const QList<IniFile::Entry> &keysAndDefaults)
{
    QStringList values;
    QHash<QString, QList<qsizetype>> wanted; // folded key -> indexes in keysAndDefaults
    for (qsizetype i = 0; i < keysAndDefaults.size(); ++i) {
        values << keysAndDefaults.at(i).second;
        wanted[keysAndDefaults.at(i).first.toCaseFolded()] << i;
    }
    bool inSection = false;
    qsizetype missing = wanted.size();
    TextLines::forEachLine(text, [&](QStringView line) {
        QStringView name, k, v;
        if (sectionOf(line, &name)) {
            inSection = sameName(name, section);
            return true;
        }
        if (!inSection || !keyValueOf(line, &k, &v))
            return true;
        const auto found = wanted.find(k.toString().toCaseFolded());
        if (found == wanted.end())
            return true;
        for (const qsizetype i : found.value())
            values[i] = v.toString();
        wanted.erase(found);
        return --missing > 0;
    });
    return values;
}

// Sets a key in the lines of a file, as write() stores it.
void setValueIn(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    // A line break cannot be stored in one INI value.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    clean = storedForm(clean);

    int sectionLine = -1;
    int insertAt = -1; // after the last non-empty line of the section
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QStringView name, k, v;
        if (sectionOf(lines[i], &name)) {
            if (inSection)
                break; // the first matching section is the one that counts
            inSection = sameName(name, section);
            if (inSection) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (keyValueOf(lines[i], &k, &v) && sameName(k, key)) {
            lines[i] = k.toString() + QLatin1Char('=') + clean;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (sectionLine < 0)
        lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + clean;
    else
        lines.insert(insertAt, key + QLatin1Char('=') + clean);
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

QString IniFile::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    return readMany(section, {{key, defaultValue}}).constFirst();
}

QStringList IniFile::readMany(const QString &section, const QList<Entry> &keysAndDefaults) const
{
    QMutexLocker lock(&fileMutex());
    return valuesIn(textOf(readBytes(m_path)), section, keysAndDefaults);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value) const
{
    return writeMany(section, {{key, value}});
}

bool IniFile::writeMany(const QString &section, const QList<Entry> &keysAndValues) const
{
    QMutexLocker lock(&fileMutex());
    // Other processes (the window beside korimbo-cli) write the same file: without the lock
    // file, each would replace the file with its own reading and lose the other's keys. A lock
    // that cannot be had in time (a folder that takes no lock file) does not keep the value from
    // being written.
    QLockFile between(m_path + QStringLiteral(".lock"));
    between.setStaleLockTime(0);
    between.tryLock(LockWaitMs);
    // A file without any write permission bit is read-only even for a user the system would let
    // through (root): the rename below would otherwise replace it regardless.
    const QFileInfo info(m_path);
    const QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        return false;

    const QByteArray before = readBytes(m_path);
    QStringList lines = TextLines::split(textOf(before));
    for (const Entry &entry : keysAndValues)
        setValueIn(lines, section, entry.first, entry.second);
    const QByteArray bytes = bytesOf(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    // The file already says exactly this: replacing it (and waiting for the disk) changes nothing.
    if (bytes == before && info.exists())
        return true;

    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size())
        return false;
    return out.commit();
}
