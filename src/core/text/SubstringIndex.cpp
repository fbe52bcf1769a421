/*
 * Turns the texts into one sequence of integers, sorts all its suffixes once, and then answers
 * each query by binary search: the suffixes that begin with a piece lie side by side, and the
 * lowest owner among them is the answer. The constructor's order matters, because symbolOf() reads
 * the bitmap and the rank table, and the minimum tree needs the finished suffix order. Input
 * beyond 32-bit positions skips all of this and is searched text by text. A stopped build leaves
 * no suffixes, so its queries find nothing.
 */
#include "core/text/SubstringIndex.h"

#include <QtAlgorithms>

#include <algorithm>
#include <limits>

namespace
{

using Symbols = std::vector<std::int32_t>;

// Asks the caller's stop function once every 65,536 steps, and remembers a yes.
class StopPoll
{
public:
    explicit StopPoll(const std::function<bool()> &stop) : m_stop(stop) {}
    bool operator()()
    {
        if (!m_stopped && m_stop && (++m_steps & 0xFFFF) == 0)
            m_stopped = m_stop();
        return m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    const std::function<bool()> &m_stop;
    std::uint32_t m_steps = 0;
    bool m_stopped = false;
};

// Suffix array by induced sorting (SA-IS): sort the LMS substrings by induction, name them, sort
// the reduced string recursively when names repeat, then induce the whole order from the sorted
// LMS suffixes. Symbols are 0..upper; no sentinel is needed. Returns nothing once `poll` says stop.
Symbols induceSort(const Symbols &s, std::int32_t upper, StopPoll &poll)
{
    const std::int32_t n = std::int32_t(s.size());
    if (n == 0)
        return {};
    if (n == 1)
        return {0};
    if (n == 2)
        return s[0] < s[1] ? Symbols{0, 1} : Symbols{1, 0};

    Symbols sa(n);
    // S-type: the suffix is smaller than the one after it. The last suffix is L-type.
    std::vector<bool> sType(n, false);
    for (std::int32_t i = n - 2; i >= 0; --i)
        sType[i] = s[i] == s[i + 1] ? sType[i + 1] : s[i] < s[i + 1];

    // Bucket starts: lStart[c] for the L-type part of bucket c, sStart[c] for its S-type part.
    Symbols lStart(upper + 1, 0), sStart(upper + 1, 0);
    // An S-type symbol is smaller than some later one, so it is below upper and the index s[i] + 1
    // stays in range. For 1 0 2 0 2 0 with upper 2 the sums below end as lStart 0, 3, 4 and sStart
    // 1, 4, 6.
    for (std::int32_t i = 0; i < n; ++i) {
        if (!sType[i])
            ++sStart[s[i]];
        else
            ++lStart[s[i] + 1];
    }
    for (std::int32_t c = 0; c <= upper; ++c) {
        sStart[c] += lStart[c];
        if (c < upper)
            lStart[c + 1] += sStart[c];
    }

    const auto induce = [&](const Symbols &lms) {
        std::fill(sa.begin(), sa.end(), -1);
        Symbols next(sStart);
        for (const std::int32_t d : lms) {
            if (d != n)
                sa[next[s[d]]++] = d;
        }
        next = lStart;
        // The last suffix has no suffix after it to place it, so it is put in by hand, at the
        // front of its bucket.
        sa[next[s[n - 1]]++] = n - 1;
        // An L-type suffix is larger than the one after it, so its slot lies to the right of the
        // scan and is filled before the scan gets there.
        for (std::int32_t i = 0; i < n && !poll(); ++i) {
            const std::int32_t v = sa[i];
            if (v >= 1 && !sType[v - 1])
                sa[next[s[v - 1]]++] = v - 1;
        }
        next = lStart;
        // The mirror image for S-type: slots are filled from the bucket's end downwards,
        // overwriting the LMS entries that seeded the first pass.
        for (std::int32_t i = n - 1; i >= 0 && !poll(); --i) {
            const std::int32_t v = sa[i];
            if (v >= 1 && sType[v - 1])
                sa[--next[s[v - 1] + 1]] = v - 1;
        }
    };

    Symbols lmsIndex(n + 1, -1);
    Symbols lms;
    for (std::int32_t i = 1; i < n; ++i) {
        if (!sType[i - 1] && sType[i]) {
            lmsIndex[i] = std::int32_t(lms.size());
            lms.push_back(i);
        }
    }
    const std::int32_t m = std::int32_t(lms.size());
    induce(lms);
    // A stopped pass may leave -1 in sa, which would become an index into lmsIndex below.
    if (poll.stopped())
        return {};
    if (m == 0)
        return sa;

    Symbols sortedLms;
    sortedLms.reserve(m);
    for (const std::int32_t v : sa) {
        if (lmsIndex[v] != -1)
            sortedLms.push_back(v);
    }
    // Name the LMS substrings in sorted order; equal substrings share a name.
    Symbols reduced(m);
    std::int32_t reducedUpper = 0;
    reduced[lmsIndex[sortedLms[0]]] = 0;
    for (std::int32_t i = 1; i < m; ++i) {
        std::int32_t l = sortedLms[i - 1];
        std::int32_t r = sortedLms[i];
        const std::int32_t endL = lmsIndex[l] + 1 < m ? lms[lmsIndex[l] + 1] : n;
        const std::int32_t endR = lmsIndex[r] + 1 < m ? lms[lmsIndex[r] + 1] : n;
        bool same = endL - l == endR - r;
        if (same) {
            while (l < endL && s[l] == s[r]) {
                ++l;
                ++r;
            }
            // Equal substrings must also agree in the symbol that closes them. The substring that
            // runs to the end has none, so l == n is tested first, before s[l] is read.
            if (l == n || s[l] != s[r])
                same = false;
        }
        if (!same)
            ++reducedUpper;
        reduced[lmsIndex[sortedLms[i]]] = reducedUpper;
    }
    // LMS positions are never neighbours, so each level has less than half the symbols of the one
    // above.
    const Symbols reducedSa = induceSort(reduced, reducedUpper, poll);
    if (poll.stopped())
        return {};
    for (std::int32_t i = 0; i < m; ++i)
        sortedLms[i] = lms[reducedSa[i]];
    induce(sortedLms);
    if (poll.stopped())
        return {};
    return sa;
}

} // namespace

std::vector<std::int32_t> SubstringIndex::suffixArray(const std::vector<std::int32_t> &symbols,
                                                      std::int32_t upper)
{
    const std::function<bool()> never;
    StopPoll poll(never);
    return induceSort(symbols, upper, poll);
}

SubstringIndex::SubstringIndex(const QStringList &texts, const std::function<bool()> &stop)
    : m_textCount(texts.size())
{
    qsizetype total = 0;
    for (const QString &text : texts) {
        total += text.size() + 1;
        for (const QChar c : text)
            m_present[c.unicode() >> 6] |= quint64(1) << (c.unicode() & 63);
    }
    // Only the characters that occur get a symbol: small alphabets keep the buckets small.
    std::int32_t distinct = 0;
    for (std::size_t word = 0; word < m_present.size(); ++word) {
        m_rankBefore[word] = distinct;
        distinct += std::int32_t(qPopulationCount(m_present[word]));
    }
    // Separators 0..count-1 sort before every character; the characters follow in code order.
    const qsizetype upper = m_textCount + std::max(distinct, 1) - 1;
    if (total + upper >= qsizetype(std::numeric_limits<std::int32_t>::max())) {
        // Beyond 32-bit positions (gigabytes of text): plain searches, slow but still right.
        m_plainTexts = texts;
        // m_complete stays true: the filled m_plainTexts sends each query to the plain search.
        return;
    }

    m_symbols.reserve(total);
    std::vector<std::int32_t> owner;
    owner.reserve(total);
    // "ab" and "b" give a = 2 and b = 3, hence the symbols 2 3 0 3 1 and the owners 0 0 0 1 1.
    for (qsizetype t = 0; t < m_textCount; ++t) {
        for (const QChar c : texts.at(t)) {
            m_symbols.push_back(symbolOf(c));
            owner.push_back(std::int32_t(t));
        }
        m_symbols.push_back(std::int32_t(t));
        owner.push_back(std::int32_t(t));
    }
    StopPoll poll(stop);
    m_suffixes = induceSort(m_symbols, std::int32_t(upper), poll);
    if (poll.stopped()) {
        m_complete = false;
        return;
    }

    const std::size_t n = m_suffixes.size();
    // Without this, n - 1 below would wrap around to a huge index.
    if (n == 0)
        return;
    // Leaves sit at n to 2n - 1 and node i covers nodes 2i and 2i + 1; slot 0 is unused.
    m_minTree.assign(2 * n, std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < n; ++i)
        m_minTree[n + i] = owner[m_suffixes[i]];
    for (std::size_t i = n - 1; i >= 1; --i)
        m_minTree[i] = std::min(m_minTree[2 * i], m_minTree[2 * i + 1]);
}

std::int32_t SubstringIndex::symbolOf(QChar c) const
{
    const char16_t code = c.unicode();
    const quint64 word = m_present[code >> 6];
    const quint64 bit = quint64(1) << (code & 63);
    if (!(word & bit))
        return -1;
    // The mask keeps the bits below this character's own. With one text holding a, b and c, c gets
    // 1 + 0 + 2 = 3.
    return std::int32_t(m_textCount) + m_rankBefore[code >> 6] +
           std::int32_t(qPopulationCount(word & (bit - 1)));
}

int SubstringIndex::compareAt(std::int32_t position, QStringView piece) const
{
    const std::size_t n = m_symbols.size();
    for (qsizetype k = 0; k < piece.size(); ++k) {
        const std::size_t at = std::size_t(position) + std::size_t(k);
        if (at >= n)
            return -1;
        // Separators are lower than all character symbols, so a suffix whose text ends inside the
        // piece sorts before it. The caller has to rule out characters of symbol -1, which would
        // sort below even the separators.
        const std::int32_t mine = m_symbols[at];
        const std::int32_t theirs = symbolOf(piece.at(k));
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return 0;
}

std::int32_t SubstringIndex::minOwner(std::int32_t from, std::int32_t to) const
{
    const std::int32_t n = std::int32_t(m_suffixes.size());
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    // Climbs from the leaves and takes a whole node where its parent would reach outside the
    // range: for n = 4 and the range 1 to 4 (end excluded) it reads leaf 5 and node 3, not three
    // leaves.
    for (std::int32_t l = from + n, r = to + n; l < r; l /= 2, r /= 2) {
        if (l & 1)
            best = std::min(best, m_minTree[l++]);
        if (r & 1)
            best = std::min(best, m_minTree[--r]);
    }
    return best;
}

qsizetype SubstringIndex::firstContaining(QStringView piece) const
{
    if (!m_plainTexts.isEmpty()) {
        for (qsizetype t = 0; t < m_plainTexts.size(); ++t) {
            if (m_plainTexts.at(t).contains(piece))
                return t;
        }
        return -1;
    }
    for (const QChar c : piece) {
        if (symbolOf(c) < 0)
            return -1; // a character no text holds
    }
    const auto begin = m_suffixes.begin();
    const auto end = m_suffixes.end();
    // An empty piece compares equal to each suffix, so its range is the whole order and the
    // minimum is text 0.
    const auto from =
        std::partition_point(begin, end, [&](std::int32_t p) { return compareAt(p, piece) < 0; });
    const auto to = std::partition_point(from, end, [&](std::int32_t p) { return compareAt(p, piece) == 0; });
    if (from == to)
        return -1;
    return minOwner(std::int32_t(from - begin), std::int32_t(to - begin));
}
