#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>

// The rounds of a benchmark program that runs its sides itself: how many (KORIMBO_BENCH_ROUNDS,
// never fewer than three, as bench/common.sh counts them), and the median and spread of a figure
// measured once a round.
namespace Rounds
{

inline int count(int fallback = 3)
{
    const int asked = qEnvironmentVariableIntValue("KORIMBO_BENCH_ROUNDS");
    return std::max(3, asked > 0 ? asked : fallback);
}

struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
    int rounds = 0;

    // "1.234 ms (spread 1.100-1.400 over 3 rounds)", with the given number of decimals and unit.
    QByteArray text(int decimals = 3, const char *unit = "") const
    {
        return QByteArray::number(median, 'f', decimals) + unit + " (spread " +
               QByteArray::number(low, 'f', decimals) + '-' + QByteArray::number(high, 'f', decimals) +
               " over " + QByteArray::number(rounds) + " rounds)";
    }
};

inline Spread of(QList<double> values)
{
    Spread spread;
    spread.rounds = int(values.size());
    if (values.isEmpty())
        return spread;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    spread.median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    spread.low = values.first();
    spread.high = values.last();
    return spread;
}

// The ratio of two figures round by round.
inline QList<double> ratios(const QList<double> &numerators, const QList<double> &denominators)
{
    QList<double> result;
    for (qsizetype i = 0; i < std::min(numerators.size(), denominators.size()); ++i)
        result << (denominators.at(i) > 0 ? numerators.at(i) / denominators.at(i) : 0);
    return result;
}

} // namespace Rounds
