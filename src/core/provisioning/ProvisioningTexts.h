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
// Why a provisioning stopped, below its failure in the initialising window. %1 the address, %2
// what the network said.
inline QString downloadFailedReason(const QString &address, const QString &error)
{
    return QCoreApplication::translate("ProvisioningTexts", "无法从 %1 下载安装包：%2").arg(address, error);
}
// %1 the file the download was written to.
inline QString downloadUnwritableReason(const QString &file)
{
    return QCoreApplication::translate("ProvisioningTexts", "无法写入 %1（磁盘已满或文件夹不可写）").arg(file);
}
// %1 the configured digest, %2 the package's.
inline QString digestMismatchReason(const QString &expected, const QString &found)
{
    return QCoreApplication::translate("ProvisioningTexts", "安装包的 SHA-256 校验值不符：应为 %1，实为 %2，安装包已删除")
        .arg(expected, found);
}
// %1 the package, %2 the encoder's file name, %3 the folder it goes to.
inline QString unpackFailedReason(const QString &package, const QString &encoder, const QString &folder)
{
    return QCoreApplication::translate("ProvisioningTexts", "无法从安装包 %1 中取出 %2 放进 %3：安装包已损坏、其中没有它，或文件夹不可写")
        .arg(package, encoder, folder);
}
// %1 the setup program.
inline QString setupNotStartedReason(const QString &program)
{
    return QCoreApplication::translate("ProvisioningTexts", "无法启动安装程序 %1").arg(program);
}
// The initialising window's button once the provisioning has failed.
inline QString closeButton()
{
    return QCoreApplication::translate("ProvisioningTexts", "关闭");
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
