/*
 * Looks up each caption at the moment of the call, under the context "StreamTexts" with the
 * Chinese text as key; where no installed translator knows the key, the Chinese text itself is
 * returned.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// Every text the address window shows.
namespace StreamTexts
{

inline QString windowTitle()
{
    return QCoreApplication::translate("StreamTexts", "m3u8视频地址批量复制");
}
inline QString addressLabel()
{
    return QCoreApplication::translate("StreamTexts", "m3u8地址：（一行一个m3u8网络视频地址）");
}
inline QString autoPaste()
{
    return QCoreApplication::translate("StreamTexts", "自动粘贴网址");
}
inline QString clearAll()
{
    return QCoreApplication::translate("StreamTexts", "清空所有网址");
}
inline QString filterDuplicates()
{
    return QCoreApplication::translate("StreamTexts", "确定时过滤重复地址");
}
inline QString ok()
{
    return QCoreApplication::translate("StreamTexts", "确定");
}

} // namespace StreamTexts
