#pragma once

#include <QString>

// Texts of a watch folder that reach an item's line and the watch's state.
namespace WatchJobTexts
{

// The texts marked for the translation tools also reach the command line's output, which gives them
// in the language of its messages.

// Why a try of a source did not count: it will be taken again once it has settled.
inline const QString ReasonSourceChanged =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "转换期间原文件被改动，稳定后重新转换"));
// What became of a source after its verified output: %1 the folder it was moved into.
inline const QString SourceMoved = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "原文件已移到 %1"));
inline const QString SourceDeleted = QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "原文件已删除"));
// %1 the folder it was to go to.
inline const QString SourceNotMoved =
    QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "无法把原文件移到 %1"));

} // namespace WatchJobTexts
