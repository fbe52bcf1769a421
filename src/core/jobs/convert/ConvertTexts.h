#pragma once

#include <QString>

// Status texts the conversion job writes into the rows of the conversion list. The texts the
// encoder itself reports ("任务完成", "文件不存在", "输入输出错误") are in EncoderTexts.
namespace ConvertTexts {

inline QString statusConverting() { return QStringLiteral("正在转换"); }
inline QString statusFailed() { return QStringLiteral("转换失败"); }

} // namespace ConvertTexts
