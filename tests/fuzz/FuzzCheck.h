#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target: when it does not hold, say which and stop, so that libFuzzer keeps
// the input as a crash.
#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "property broken: %s (%s)\n", what, #condition);                            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace FuzzCheck
{

// "H:MM:SS" with one or more hour digits.
inline bool isTime(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 1 || text.size() != colon + 6 || text.at(colon + 3) != QLatin1Char(':'))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != colon && i != colon + 3 && !text.at(i).isDigit())
            return false;
    }
    return true;
}

} // namespace FuzzCheck
