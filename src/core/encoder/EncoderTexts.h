#pragma once

#include <QString>

// Texts of the encoder engine that reach the user (status cells, the item progress label).
namespace EncoderTexts
{

// The texts marked for the translation tools also reach the command line's output, which gives them
// in the language of its messages.

inline QString statusDone()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "任务完成"));
}
inline QString statusRunning()
{
    return QStringLiteral("正常运行");
}
inline QString statusIoError()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "输入输出错误"));
}
inline QString statusNoFile()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("KorimboCore", "文件不存在"));
}
// Appended to the encoder path when the encoder program is missing.
inline QString missingSuffix()
{
    return QStringLiteral(" 不存在");
}
// "37 %": digits, one blank, the percent sign.
inline QString percentLabel(int percent)
{
    return QString::number(percent) + QStringLiteral(" %");
}

} // namespace EncoderTexts
