/*
 * Keeps the arguments in the order they were added, each with its quoted flag, and derives the
 * process's list, the file names and the written text from them on request; the flag affects
 * text() alone.
 */
#include "core/encoder/EncoderCommand.h"

EncoderCommand &EncoderCommand::add(const QString &value)
{
    m_args.append({value, false});
    return *this;
}

EncoderCommand &EncoderCommand::addQuoted(const QString &value)
{
    m_args.append({value, true});
    return *this;
}

EncoderCommand &EncoderCommand::addAll(const QStringList &plainValues)
{
    for (const QString &v : plainValues)
        add(v);
    return *this;
}

QStringList EncoderCommand::arguments() const
{
    QStringList out;
    out.reserve(m_args.size());
    for (const Arg &a : m_args)
        out.append(a.value);
    return out;
}

QStringList EncoderCommand::files() const
{
    QStringList out;
    const auto named = [&out](const QString &value) {
        if ((value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\'))) && !out.contains(value))
            out.append(value);
    };
    // Stops one short of the end so that at(i + 1) exists; an empty or one-argument command skips
    // the loop.
    for (int i = 0; i + 1 < m_args.size(); ++i) {
        if (m_args.at(i).value == QLatin1String("-i") || m_args.at(i).value == QLatin1String("-attach"))
            named(m_args.at(i + 1).value);
    }
    // In `-i a/b.mp4` the last argument is the input again, and named() drops the repeat.
    if (!m_args.isEmpty())
        named(m_args.last().value);
    return out;
}

QString EncoderCommand::text() const
{
    QString out;
    for (const Arg &a : m_args) {
        out += QLatin1Char(' ');
        if (a.quoted)
            out += QLatin1Char('"') + a.value + QLatin1Char('"');
        else
            out += a.value;
    }
    return out;
}
