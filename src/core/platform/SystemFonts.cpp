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

QString chineseFontFile()
{
    return {};
}

QString charactersMissing(const QString &fontFile, const QString &text)
{
    Q_UNUSED(fontFile);
    Q_UNUSED(text);
    return {};
}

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

QString chineseFontFile()
{
    const auto *chinese = reinterpret_cast<const FcChar8 *>("zh-cn");
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, chinese);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString file;
    if (!match)
        return file;
    // A match is always found; only one whose languages include Chinese will do (a font made for
    // the Taiwanese or Hong Kong standard counts too).
    FcLangSet *languages = nullptr;
    FcChar8 *path = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, chinese) != FcLangDifferentLang &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char *>(path));
    FcPatternDestroy(match);
    return file;
}

QString charactersMissing(const QString &fontFile, const QString &text)
{
    const QByteArray file = fontFile.toUtf8();
    const auto *name = reinterpret_cast<const FcChar8 *>(file.constData());
    // The first font of the file, the one the encoder draws with: from fontconfig's cache when the
    // file is installed, else read from the file itself.
    FcPattern *face = nullptr;
    FcPattern *wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FILE, name);
    FcPatternAddInteger(wanted, FC_INDEX, 0);
    FcObjectSet *objects = FcObjectSetBuild(FC_CHARSET, nullptr);
    FcFontSet *listed = FcFontList(nullptr, wanted, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(wanted);
    if (listed && listed->nfont > 0) {
        face = listed->fonts[0];
        FcPatternReference(face);
    }
    if (listed)
        FcFontSetDestroy(listed);
    if (!face) {
        int count = 0;
        face = FcFreeTypeQuery(name, 0, nullptr, &count);
    }
    FcCharSet *drawn = nullptr;
    if (!face || FcPatternGetCharSet(face, FC_CHARSET, 0, &drawn) != FcResultMatch) {
        if (face)
            FcPatternDestroy(face);
        return {};
    }
    QList<uint> missing;
    for (const uint c : text.toUcs4()) {
        if (!QChar::isSpace(c) && !missing.contains(c) && !FcCharSetHasChar(drawn, c))
            missing.append(c);
    }
    FcPatternDestroy(face);
    return QString::fromUcs4(missing.constData(), missing.size());
}

#endif

} // namespace Platform
