<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DesktopTexts</name>
    <message>
        <source>完成后</source>
        <translation>When done</translation>
    </message>
    <message>
        <source>不做任何事</source>
        <translation>Do nothing</translation>
    </message>
    <message>
        <source>退出软件</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>睡眠</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Power off</translation>
    </message>
    <message>
        <source>批处理已完成，%1 秒后进入睡眠。</source>
        <translation>The batch is done. The computer suspends in %1 s.</translation>
    </message>
    <message>
        <source>批处理已完成，%1 秒后关机。</source>
        <translation>The batch is done. The computer powers off in %1 s.</translation>
    </message>
    <message>
        <source>批处理已完成，%1 秒后退出软件。</source>
        <translation>The batch is done. The program quits in %1 s.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在处理视频</source>
        <translation>Processing videos</translation>
    </message>
</context>
<context>
    <name>ShellTexts</name>
    <message>
        <source>程序已经在运行！</source>
        <translation>The program is already running.</translation>
    </message>
    <message>
        <source>批量转换视频</source>
        <translation>Convert videos</translation>
    </message>
    <message>
        <source>批量合并视频</source>
        <translation>Merge videos</translation>
    </message>
    <message>
        <source>批量剪辑视频</source>
        <translation>Clip videos</translation>
    </message>
    <message>
        <source>多线程</source>
        <translation>Threads</translation>
    </message>
    <message>
        <source>个线程</source>
        <translation>threads</translation>
    </message>
    <message>
        <source>GPU加速（用显卡解码）</source>
        <translation>GPU acceleration (decode on the graphics card)</translation>
    </message>
    <message>
        <source>同时处理</source>
        <translation>At once</translation>
    </message>
    <message>
        <source>个</source>
        <translation>items</translation>
    </message>
    <message>
        <source>用Nvidia显卡解码，未必会比CPU解码更快。</source>
        <translation>Decoding on an Nvidia card is not always faster than on the CPU.</translation>
    </message>
    <message>
        <source>视频转换</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>合并视频</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>剪辑视频</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>第三步：选择新媒体保存位置</source>
        <translation>Step 3: choose where the new media are saved</translation>
    </message>
    <message>
        <source>第四步：设置新视频保存位置</source>
        <translation>Step 4: choose where the new videos are saved</translation>
    </message>
    <message>
        <source>保存在原视频相同位置</source>
        <translation>Beside the source</translation>
    </message>
    <message>
        <source>指定位置</source>
        <translation>In this folder</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>打开文件夹</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>新媒体保存位置</source>
        <translation>Where new media are saved</translation>
    </message>
    <message>
        <source>新视频保存位置</source>
        <translation>Where new videos are saved</translation>
    </message>
    <message>
        <source>请选择一个文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>显示|隐藏</source>
        <translation>Show|Hide</translation>
    </message>
    <message>
        <source>软件官网</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>退出软件</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>友情提示：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>是否要退出软件？</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>上次没有正常退出，是否恢复列表？</source>
        <translation>The program did not end properly last time. Restore the lists?</translation>
    </message>
    <message>
        <source>用法：%1 [选项] [视频文件…]
打开窗口，并把给出的视频文件加入转换列表。

选项：
  -h, --help     显示帮助。
  -v, --version  显示版本号。
  --             其后的参数都是文件名。
</source>
        <translation>Usage: %1 [options] [video files…]
Opens the window and adds the video files given to the conversion list.

Options:
  -h, --help     Show this help.
  -v, --version  Show the version.
  --             Every argument after it is a file name.
</translation>
    </message>
    <message>
        <source>未知的选项：%1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>korimbo：没有可用的显示（DISPLAY 和 WAYLAND_DISPLAY 都未设置）；korimbo-cli 无需显示即可做同样的工作。</source>
        <translation>korimbo: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); korimbo-cli does the same work without one.</translation>
    </message>
    <message>
        <source>程序正在退出，没有接收这些文件：
%1</source>
        <translation>The program is quitting and did not take these files:
%1</translation>
    </message>
    <message>
        <source>korimbo：无法打开本地套接字，之后启动时给的文件不能交给这个窗口。</source>
        <translation>korimbo: cannot open its local socket; files given to later starts cannot reach this window.</translation>
    </message>
</context>
<context>
    <name>StreamTexts</name>
    <message>
        <source>m3u8视频地址批量复制</source>
        <translation>m3u8 addresses in bulk</translation>
    </message>
    <message>
        <source>m3u8地址：（一行一个m3u8网络视频地址）</source>
        <translation>m3u8 addresses (one network video address per line):</translation>
    </message>
    <message>
        <source>自动粘贴网址</source>
        <translation>Paste addresses automatically</translation>
    </message>
    <message>
        <source>清空所有网址</source>
        <translation>Clear all addresses</translation>
    </message>
    <message>
        <source>确定时过滤重复地址</source>
        <translation>Drop repeated addresses on OK</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
