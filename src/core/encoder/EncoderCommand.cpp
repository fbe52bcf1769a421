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
