#pragma once

#include <QMutex>
#include <QStringList>

// The options every encoder command begins with (" -threads N", " -hwaccel auto").
// Written by the window thread, read by job threads: a reader always sees one whole value.
class GlobalEncoderOptions
{
public:
    static QStringList build(bool threads, const QString &threadCount, bool gpu);

    void set(const QStringList &arguments);
    QStringList arguments() const;

private:
    mutable QMutex m_mutex;
    QStringList m_arguments;
};
