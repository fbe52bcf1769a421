#include "core/clip/FontList.h"

#include <QFileInfo>

namespace FontList
{

QString entryText(const Platform::FontFile &font)
{
    // Only the last suffix is dropped: "a.b.ttf" gives "a.b".
    return font.family + QLatin1Char('(') + QFileInfo(font.path).completeBaseName() + QLatin1Char(')');
}

QStringList entries(const QList<Platform::FontFile> &fonts)
{
    QStringList list;
    for (const Platform::FontFile &font : fonts) {
        if (!font.family.isEmpty())
            list << entryText(font);
    }
    return list;
}

int pick(const QStringList &entries, const QString &wanted, const QString &standIn)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
    const int standInAt = standIn.isEmpty() ? -1 : int(entries.indexOf(standIn));
    if (standInAt >= 0)
        return standInAt;
    return entries.isEmpty() ? -1 : 0;
}

QString fileOf(const QList<Platform::FontFile> &fonts, const QString &entry)
{
    for (const Platform::FontFile &font : fonts) {
        if (!font.family.isEmpty() && entryText(font) == entry)
            return font.path;
    }
    return {};
}

QString entryOfFile(const QList<Platform::FontFile> &fonts, const QString &path)
{
    for (const Platform::FontFile &font : fonts) {
        if (!font.family.isEmpty() && !path.isEmpty() && font.path == path)
            return entryText(font);
    }
    return {};
}

Box box(const QList<Platform::FontFile> &fonts, const QString &wanted, const QString &chineseFontFile)
{
    Box box;
    box.entries = entries(fonts);
    box.selected = pick(box.entries, wanted, entryOfFile(fonts, chineseFontFile));
    return box;
}

} // namespace FontList
