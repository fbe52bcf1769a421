#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One encoder command: the arguments after the program name. Each argument remembers whether
// the written form of the command quotes it. The process always receives the arguments
// themselves, so no character of a path can change what the encoder does.
class EncoderCommand
{
public:
    struct Arg {
        QString value;
        bool quoted = false;
    };

    EncoderCommand &add(const QString &value);
    EncoderCommand &addQuoted(const QString &value);
    EncoderCommand &addAll(const QStringList &plainValues);

    QStringList arguments() const;
    // The names of files the encoder prints in its console: every "-i" and "-attach" value and the last
    // argument (the output), those that are paths or addresses (hold a "/" or "\\"). The readers
    // of its report mask them (ConsoleReport).
    QStringList files() const;
    // The written form: every argument preceded by one blank, quoted ones in double quotes,
    // e.g. ` -threads 2 -i "a b.mp4" -y "out.mov"`.
    QString text() const;
    bool isEmpty() const { return m_args.isEmpty(); }

private:
    QVector<Arg> m_args;
};
