/*
 * Extracts the family name from the bytes of a TrueType or OpenType font, going from the table
 * directory to the 'name' table and through its records to the best-ranked string. Numbers are
 * read through Reader, which yields nullopt outside the data, so a truncated file gives an empty
 * name or the best one found so far. Nothing is kept between calls.
 */
#include "core/platform/FontNameTable.h"

#include <optional>

namespace FontNameTable
{

namespace
{

// Big-endian reads that fail instead of running past the end of the file.
struct Reader {
    // Only a reference, so the byte array must outlive the reader.
    const QByteArray &bytes;

    std::optional<quint32> u(qint64 at, int size) const
    {
        // Positions are 64-bit, so sums of 32-bit offsets from the file cannot wrap around before
        // this check.
        if (at < 0 || at + size > bytes.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | quint8(bytes.at(int(at + i)));
        return value;
    }
    std::optional<quint32> u16(qint64 at) const { return u(at, 2); }
    std::optional<quint32> u32(qint64 at) const { return u(at, 4); }
};

// Offset of the table with this tag in the font that starts at fontStart; nullopt when absent.
std::optional<quint32> tableOffset(const Reader &r, quint32 fontStart, quint32 tag)
{
    const auto count = r.u16(qint64(fontStart) + 4);
    if (!count)
        return std::nullopt;
    for (quint32 i = 0; i < *count; ++i) {
        // Records of 16 bytes follow a 12-byte header, so record 2 starts at 44. The offset at its
        // byte 8 counts from the start of the file, also within a collection.
        const qint64 record = qint64(fontStart) + 12 + 16 * qint64(i);
        const auto t = r.u32(record);
        if (!t)
            return std::nullopt;
        if (*t == tag)
            return r.u32(record + 8);
    }
    return std::nullopt;
}

QString utf16be(const QByteArray &bytes)
{
    QString text;
    // An odd last byte is dropped.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(quint16(quint8(bytes.at(i)) << 8 | quint8(bytes.at(i + 1)))));
    return text;
}

} // namespace

QString familyName(const QByteArray &file, quint16 preferredLanguage)
{
    const Reader r{file};
    quint32 fontStart = 0;
    // In a collection the offset of the first font stands at byte 12; the other fonts are not
    // looked at.
    if (file.startsWith("ttcf")) {
        const auto first = r.u32(12);
        if (!first)
            return {};
        fontStart = *first;
    }
    const auto name = tableOffset(r, fontStart, 0x6E616D65); // 'name'
    if (!name)
        return {};
    const auto count = r.u16(qint64(*name) + 2);
    const auto strings = r.u16(qint64(*name) + 4);
    if (!count || !strings)
        return {};

    // Lower rank wins: the preferred language, US English, any Windows Unicode name, a Unicode
    // platform name, a Macintosh Roman name.
    int bestRank = 5;
    QString best;
    for (quint32 i = 0; i < *count; ++i) {
        const qint64 record = qint64(*name) + 6 + 12 * qint64(i);
        const auto platform = r.u16(record), encoding = r.u16(record + 2), language = r.u16(record + 4),
                   nameId = r.u16(record + 6), length = r.u16(record + 8), offset = r.u16(record + 10);
        // The offset is the record's last field, so when it can be read the five before it could
        // be too.
        if (!offset)
            return best;
        // Name id 1 is the font family.
        if (*nameId != 1)
            continue;
        int rank;
        if (*platform == 3 && (*encoding == 1 || *encoding == 10))
            rank = *language == preferredLanguage ? 0 : *language == 0x0409 ? 1 : 2;
        else if (*platform == 0)
            rank = 3;
        else if (*platform == 1 && *encoding == 0)
            rank = 4;
        else
            continue;
        const qint64 at = qint64(*name) + *strings + *offset;
        // Among equal ranks the first record wins. A string reaching past the file is skipped
        // without changing bestRank, so a worse-ranked name can still be taken.
        if (rank >= bestRank || at < 0 || at + *length > file.size())
            continue;
        const QByteArray raw = file.mid(int(at), int(*length));
        bestRank = rank;
        best = rank == 4 ? QString::fromLatin1(raw) : utf16be(raw);
    }
    return best;
}

} // namespace FontNameTable
