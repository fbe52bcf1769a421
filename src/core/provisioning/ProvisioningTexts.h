#pragma once

#include <QCoreApplication>
#include <QString>

// Texts of the encoder provisioning that reach the user: the initialising window and the line
// under it that tells how fetching and installing a missing encoder goes.
namespace ProvisioningTexts
{

// The initialising window, shown while a missing encoder is fetched.
inline QString initialisingTitle()
{
    return QCoreApplication::translate("ProvisioningTexts", "正在初始化程序");
}
inline QString initialisingText()
{
    return QCoreApplication::translate("ProvisioningTexts", "首次使用，正在初始化程序，请稍等……");
}
// One line under the text: how the provisioning goes, or why it stopped.
inline QString downloading(qint64 received, qint64 total)
{
    if (total > 0)
        return QCoreApplication::translate("ProvisioningTexts", "正在下载：%1 %").arg(received * 100 / total);
    return QCoreApplication::translate("ProvisioningTexts", "正在下载：%1 MB").arg(double(received) / (1024 * 1024), 0, 'f', 1);
}
inline QString downloadFailed()
{
    return QCoreApplication::translate("ProvisioningTexts", "下载失败");
}
inline QString digestMismatch()
{
    return QCoreApplication::translate("ProvisioningTexts", "校验失败");
}
inline QString installing()
{
    return QCoreApplication::translate("ProvisioningTexts", "正在安装");
}
inline QString installFailed()
{
    return QCoreApplication::translate("ProvisioningTexts", "安装失败");
}
// No encoder on the system and no package to fetch one from.
inline QString noEncoderToLink()
{
    return QCoreApplication::translate("ProvisioningTexts", "未找到 FFmpeg：请用系统的软件包管理器安装（例如 sudo apt install ffmpeg）后重新启动本程序");
}
inline QString noSetupProgram()
{
    return QCoreApplication::translate("ProvisioningTexts", "未配置 FFmpeg 安装包：请把 ffmpeg.exe 放进程序的 bin 文件夹后重新启动本程序");
}

} // namespace ProvisioningTexts
