#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The settings file: an INI file read and written one key at a time, never held open.
// Section and key names compare without regard to ASCII case; keys are never deleted.
// Text is GB18030 (byte-identical to GBK for every GBK character), written without byte-order
// mark. A file an editor saved as UTF-8 is read as UTF-8: one that starts with a UTF-8 byte-order
// mark, or whose bytes are valid UTF-8 with characters beyond ASCII; the next write puts it back
// in the program's own encoding.
// Every value written reads back the same, blanks at its ends included, apart from line breaks,
// which become blanks.
// Writes replace the file atomically, under a lock file beside it ("config.ini.lock") so that
// several processes writing at once keep each other's keys. A missing or unreadable file reads as defaults; a
// failed write is silent. Safe to use from any thread (each call is one complete file operation).
class IniFile
{
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }

    // A key and its text: the default when reading, the value when writing.
    using Entry = QPair<QString, QString>;

    QString read(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // Returns whether the value reached the file; callers normally ignore it.
    bool write(const QString &section, const QString &key, const QString &value) const;

    // Several keys of one section in one file operation, with exactly the result of reading or
    // writing them one by one in the given order. A record of many keys is kept this way, so
    // that it costs one file replacement and no reader sees it half written.
    QStringList readMany(const QString &section, const QList<Entry> &keysAndDefaults) const;
    bool writeMany(const QString &section, const QList<Entry> &keysAndValues) const;

private:
    QString m_path;
};
