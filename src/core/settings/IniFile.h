#pragma once

#include <QString>

// The settings file: an INI file read and written one key at a time, never held open.
// Section and key names compare without regard to ASCII case; keys are never deleted.
// Text is GB18030 (byte-identical to GBK for every GBK character), without byte-order mark.
// Writes replace the file atomically. A missing or unreadable file reads as defaults; a failed
// write is silent. Safe to use from any thread (each call is one complete file operation).
class IniFile
{
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }

    QString read(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // Returns whether the value reached the file; callers normally ignore it.
    bool write(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};
