#include "core/clip/FontList.h"

#include <QFileInfo>

namespace FontList
{

QString entryText(const Platform::FontFile &font)
{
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

int pick(const QStringList &entries, const QString &wanted)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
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

} // namespace FontList
