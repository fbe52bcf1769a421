#include "core/platform/SystemFonts.h"

#include <QSet>

#ifdef Q_OS_WIN
#include "core/platform/FontNameTable.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <windows.h>
#else
#include <fontconfig/fontconfig.h>
#endif

namespace Platform
{

#ifdef Q_OS_WIN

QList<FontFile> systemFonts()
{
    wchar_t windows[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return {};
    const QDir fonts(QString::fromWCharArray(windows, int(n)) + QStringLiteral("\\Fonts"));
    QList<FontFile> list;
    // The folder's own order, as the system lists it.
    for (const QString &name : fonts.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QString path = QDir::toNativeSeparators(fonts.filePath(name));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > INT_MAX)
            continue;
        // Mapped, not read: only the table directory and the name table are touched.
        const uchar *bytes = file.map(0, file.size());
        if (!bytes)
            continue;
        const QByteArray data =
            QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), int(file.size()));
        list.append({FontNameTable::familyName(data, quint16(GetUserDefaultUILanguage())), path});
    }
    return list;
}

#else

QList<FontFile> systemFonts()
{
    QList<FontFile> list;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    if (set) {
        QSet<QString> seen;
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8 *file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
            // One entry per file, named after the first font the file holds (a collection
            // lists one pattern per face, a variable font one per named instance).
            int index = 0;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            if (index != 0 || seen.contains(path))
                continue;
            seen.insert(path);
            FcChar8 *family = nullptr;
            const bool named = FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch;
            list.append(
                {named ? QString::fromUtf8(reinterpret_cast<const char *>(family)) : QString(), path});
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return list;
}

#endif

} // namespace Platform
