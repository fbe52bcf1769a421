#pragma once

#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Answers "which is the first of these texts that contains this piece?" for many pieces at once,
// in time that grows with the total length of the texts (times a logarithm), where testing each
// piece against a joined text would grow with the square of the number of texts.
//
// Built once over a list of texts (a suffix array of all of them, each ended by a separator of its
// own, so that no match spans two texts) and then read only; it can be used from any one thread.
// Needs about 20 bytes per character of the texts while it lives.
class SubstringIndex
{
public:
    // `stop`, when given, is asked now and then while the index is built; once it says yes the
    // build ends early and the index is not complete.
    explicit SubstringIndex(const QStringList &texts, const std::function<bool()> &stop = {});

    bool isComplete() const { return m_complete; }

    // The lowest index of a text that contains `piece`, or -1 when none does (or when the index is
    // not complete). An empty piece is contained in every text.
    qsizetype firstContaining(QStringView piece) const;

    // The suffix array of a sequence of symbols from 0 to `upper` (induced sorting, linear time).
    // Exposed for its test.
    static std::vector<std::int32_t> suffixArray(const std::vector<std::int32_t> &symbols,
                                                 std::int32_t upper);

private:
    // <0, 0 or >0 as the suffix at `position`, cut to the piece's length, sorts before, equal to
    // or after the piece.
    int compareAt(std::int32_t position, QStringView piece) const;
    // The symbol of a character, or -1 when no text holds it.
    std::int32_t symbolOf(QChar c) const;
    std::int32_t minOwner(std::int32_t from, std::int32_t to) const;

    qsizetype m_textCount = 0;
    bool m_complete = true;
    std::array<quint64, 1024> m_present{}; // which UTF-16 code units occur, one bit each
    std::array<std::int32_t, 1024> m_rankBefore{};
    std::vector<std::int32_t> m_symbols;  // ranks of the characters, above the separators
    std::vector<std::int32_t> m_suffixes; // suffix array of m_symbols
    std::vector<std::int32_t> m_minTree;  // owner text of each suffix, in suffix order; minimum tree
    QStringList m_plainTexts;             // only for texts too long for 32-bit positions
};
