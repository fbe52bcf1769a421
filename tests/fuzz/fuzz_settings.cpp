// The settings file: each input is a value (its first line, UTF-8) and a settings file (the rest,
// any bytes). Reads every known key, writes the value to one of them, and checks that the value
// reads back the same (line breaks become blanks), that no other key changed, and that writing
// the same value again leaves the file as it was.
#include "FuzzCheck.h"

#include "core/settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace
{

const QList<std::pair<QString, QString>> &names()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("批量转换视频"), QStringLiteral("保存位置")},
        {QStringLiteral("批量转换视频"), QStringLiteral("保存方式")},
        {QStringLiteral("原视频"), QStringLiteral("打开位置1")},
        {QStringLiteral("批量剪辑视频"), QStringLiteral("z1")},
        {QStringLiteral("A"), QStringLiteral("k")},
        {QStringLiteral("a"), QStringLiteral("K2")},
    };
    return list;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));

    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QString value = QString::fromUtf8(input.left(lineEnd < 0 ? input.size() : lineEnd));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the fixture file opens");
        file.write(lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1));
    }

    const IniFile ini(path);
    const QString none = QStringLiteral("\x01none");
    QStringList before;
    for (const auto &[section, key] : names())
        before += ini.read(section, key, none);

    const qsizetype chosen = value.size() % names().size();
    const auto &[section, key] = names().at(chosen);
    FUZZ_CHECK(ini.write(section, key, value), "the write reaches the file");
    QString expected = value;
    expected.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    FUZZ_CHECK(ini.read(section, key, none) == expected, "a value reads back as written");
    for (qsizetype i = 0; i < names().size(); ++i) {
        if (i != chosen && names().at(i).first.compare(section, Qt::CaseInsensitive) == 0 &&
            names().at(i).second.compare(key, Qt::CaseInsensitive) == 0)
            continue; // the same key under another spelling
        if (i != chosen)
            FUZZ_CHECK(ini.read(names().at(i).first, names().at(i).second, none) == before.at(i),
                       "a write leaves the other keys alone");
    }

    const QByteArray once = bytesOf(path);
    FUZZ_CHECK(ini.write(section, key, value), "the second write reaches the file");
    FUZZ_CHECK(bytesOf(path) == once, "writing the same value again changes nothing");
    return 0;
}
