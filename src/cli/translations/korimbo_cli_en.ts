<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CliTexts</name>
    <message>
        <source>批量转换视频的命令行工具，与窗口程序使用同样的转换任务。</source>
        <translation>Batch video conversion from the command line, with the same jobs as the window.</translation>
    </message>
    <message>
        <source>子命令：</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>把文件、文件夹或 m3u8 地址转换成一种目标格式</source>
        <translation>Convert files, folders or m3u8 addresses to one target format</translation>
    </message>
    <message>
        <source>把两组视频两两合并成新视频</source>
        <translation>Merge two lists of videos pair by pair into new videos</translation>
    </message>
    <message>
        <source>运行批处理计划中的项目</source>
        <translation>Run items of a batch plan</translation>
    </message>
    <message>
        <source>查看批处理计划的进度</source>
        <translation>Show the progress of a batch plan</translation>
    </message>
    <message>
        <source>用 “%1 &lt;子命令&gt; --help” 查看子命令的选项。</source>
        <translation>Run &quot;%1 &lt;command&gt; --help&quot; for the options of a command.</translation>
    </message>
    <message>
        <source>显示帮助。</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>显示版本号。</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>子命令。</source>
        <translation>The command.</translation>
    </message>
    <message>
        <source>目标格式：mp4、flv、mov、mkv、ts、wmv 或 mp3。</source>
        <translation>Target format: mp4, flv, mov, mkv, ts, wmv or mp3.</translation>
    </message>
    <message>
        <source>保存到此文件夹（默认：当前文件夹）。</source>
        <translation>Save into this folder (default: the current folder).</translation>
    </message>
    <message>
        <source>保存在原视频相同位置（文件名加 _new）。</source>
        <translation>Save beside each source (the name gets _new).</translation>
    </message>
    <message>
        <source>转换成功后，删除原视频文件（删除后的文件不能恢复）。</source>
        <translation>Delete each source after its successful conversion (it cannot be recovered).</translation>
    </message>
    <message>
        <source>输出文件已存在时：skip 跳过该项目（默认），number 另存为 name_2 等新名字，replace 转换成功后替换它。</source>
        <translation>When an output exists already: skip leaves it and skips the item (default), number saves under a new name such as name_2, replace replaces it after a successful conversion.</translation>
    </message>
    <message>
        <source>编码器使用 N 个线程（-threads N）。</source>
        <translation>Let the encoder use N threads (-threads N).</translation>
    </message>
    <message>
        <source>让编码器使用硬件加速（-hwaccel auto）。</source>
        <translation>Let the encoder use hardware acceleration (-hwaccel auto).</translation>
    </message>
    <message>
        <source>同时转换 N 个项目（默认 1）。</source>
        <translation>Convert N items at once (default 1).</translation>
    </message>
    <message>
        <source>不显示进度和结果，只显示错误。</source>
        <translation>Show no progress and no results, only errors.</translation>
    </message>
    <message>
        <source>在标准输出上为每个项目打印一行 JSON。</source>
        <translation>Print one JSON line per item on standard output.</translation>
    </message>
    <message>
        <source>使用此 FFmpeg 程序。</source>
        <translation>Use this FFmpeg program.</translation>
    </message>
    <message>
        <source>只列出每个项目的原文件和输出文件，不启动编码器，不写入任何文件。</source>
        <translation>Only list every item&apos;s sources and output: start no encoder, write nothing.</translation>
    </message>
    <message>
        <source>退出状态：</source>
        <translation>Exit status:</translation>
    </message>
    <message>
        <source>所有项目都已完成</source>
        <translation>every item is done</translation>
    </message>
    <message>
        <source>有项目失败、被停止或没有开始</source>
        <translation>an item failed, was stopped or never started</translation>
    </message>
    <message>
        <source>命令行有误，没有开始任何项目</source>
        <translation>the command line is wrong; no item was started</translation>
    </message>
    <message>
        <source>输出的读取方已关闭（如 “| head -1”），批处理已结束</source>
        <translation>the reader of the output went away (as with &quot;| head -1&quot;); the batch was ended</translation>
    </message>
    <message>
        <source>视频文件、文件夹（包括子文件夹里的视频；目标格式为 mp3 时也包括 mp3、m4a、aac、wav、flac 音频文件）或 m3u8 地址；“-” 从标准输入逐行读取。</source>
        <translation>Video files, folders (with the videos of their subfolders; for an mp3 target also mp3, m4a, aac, wav and flac sound files) or m3u8 addresses; &quot;-&quot; reads them from standard input, one per line.</translation>
    </message>
    <message>
        <source>原视频１：文件、文件夹或 m3u8 地址，直到下一个选项（“-” 从标准输入逐行读取）。</source>
        <translation>Source videos 1: files, folders or m3u8 addresses, up to the next option (&quot;-&quot; reads them from standard input, one per line).</translation>
    </message>
    <message>
        <source>原视频２：同上。每个原视频１与每个原视频２合并成一个新视频。</source>
        <translation>Source videos 2: the same. Each source video 1 is merged with each source video 2 into a new video.</translation>
    </message>
    <message>
        <source>合并所有原视频１：先把原视频１连成一个。</source>
        <translation>Join all source videos 1 into one first.</translation>
    </message>
    <message>
        <source>合并所有原视频２：先把原视频２连成一个。</source>
        <translation>Join all source videos 2 into one first.</translation>
    </message>
    <message>
        <source>转场特效：none（不加，默认）、random（每个新视频随机一个）或特效名（如 fade、slideleft，也可用窗口里的名称）。</source>
        <translation>Transition: none (default), random (one drawn for every new video) or a transition&apos;s name (such as fade or slideleft, or the name the window shows).</translation>
    </message>
    <message>
        <source>新视频的标题取自原视频１（first，默认）或原视频２（second）。</source>
        <translation>Title the new videos after source video 1 (first, default) or source video 2 (second).</translation>
    </message>
    <message>
        <source>新视频格式：mp4、flv、mov、mkv、ts 或 wmv。</source>
        <translation>Format of the new videos: mp4, flv, mov, mkv, ts or wmv.</translation>
    </message>
    <message>
        <source>新视频保存到此文件夹。</source>
        <translation>Save the new videos into this folder.</translation>
    </message>
    <message>
        <source>缺少子命令</source>
        <translation>missing command</translation>
    </message>
    <message>
        <source>未知的子命令：%1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>未知的选项：%1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>缺少目标格式（-f）</source>
        <translation>missing target format (-f)</translation>
    </message>
    <message>
        <source>不支持的目标格式：%1（可选 %2）</source>
        <translation>unsupported target format: %1 (choose %2)</translation>
    </message>
    <message>
        <source>-o 需要一个文件夹</source>
        <translation>-o needs a folder</translation>
    </message>
    <message>
        <source>-o 和 --beside 只能选一个</source>
        <translation>-o and --beside exclude each other</translation>
    </message>
    <message>
        <source>%1 需要一个正整数，而不是 “%2”</source>
        <translation>%1 needs a positive whole number, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>缺少要转换的文件、文件夹或地址</source>
        <translation>missing files, folders or addresses to convert</translation>
    </message>
    <message>
        <source>缺少新视频的保存位置（-o）</source>
        <translation>missing folder for the new videos (-o)</translation>
    </message>
    <message>
        <source>未知的转场特效：%1</source>
        <translation>unknown transition: %1</translation>
    </message>
    <message>
        <source>--title 只能是 first 或 second，而不是 “%1”</source>
        <translation>--title takes first or second, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>缺少原视频１（--first）</source>
        <translation>missing source videos 1 (--first)</translation>
    </message>
    <message>
        <source>缺少原视频２（--second）</source>
        <translation>missing source videos 2 (--second)</translation>
    </message>
    <message>
        <source>--existing 只能是 skip、number 或 replace，而不是 “%1”</source>
        <translation>--existing takes skip, number or replace, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>编码器不存在：%1</source>
        <translation>no such encoder: %1</translation>
    </message>
    <message>
        <source>未找到 FFmpeg：请把 ffmpeg 放进程序的 bin 文件夹或安装到 PATH 中，或用 --encoder 指定</source>
        <translation>FFmpeg not found: put ffmpeg into the program&apos;s bin folder or on the PATH, or name it with --encoder</translation>
    </message>
    <message>
        <source>无法创建输出文件夹：%1</source>
        <translation>cannot create the output folder: %1</translation>
    </message>
    <message>
        <source>没有找到要转换的视频</source>
        <translation>no videos found to convert</translation>
    </message>
    <message>
        <source>原视频１或原视频２中没有视频，没有要合并的新视频</source>
        <translation>source videos 1 or 2 hold no video: there is no new video to merge</translation>
    </message>
    <message>
        <source>%1 等 %2 个</source>
        <translation>%1 and others, %2 in all</translation>
    </message>
    <message>
        <source>无法在 %1 中创建临时文件夹</source>
        <translation>cannot create a temporary folder in %1</translation>
    </message>
    <message>
        <source>输出文件夹 %1 在程序的工作文件夹 %2 中，请另选一个</source>
        <translation>the output folder %1 lies in the program&apos;s work folder %2: choose another</translation>
    </message>
    <message>
        <source>正在停止：不再开始新的项目，正在进行的项目完成后结束（再按一次 Ctrl+C 立即停止）</source>
        <translation>Stopping: no new item starts; the batch ends once the running items finish (press Ctrl+C again to stop at once)</translation>
    </message>
    <message>
        <source>正在结束：停止所有编码器，删除未完成的输出</source>
        <translation>Ending: stopping every encoder, removing unfinished outputs</translation>
    </message>
    <message>
        <source>成功 %1 个，失败 %2 个</source>
        <translation>%1 succeeded, %2 failed</translation>
    </message>
    <message>
        <source>，未转换 %1 个</source>
        <translation>, %1 not run</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>未开始</source>
        <translation>Not started</translation>
    </message>
    <message>
        <source>已存在，跳过</source>
        <translation>Exists, skipped</translation>
    </message>
    <message>
        <source>已存在，成功后替换</source>
        <translation>Exists, replaced after success</translation>
    </message>
    <message>
        <source>（没有可写入的文件夹）</source>
        <translation>(no folder to write into)</translation>
    </message>
    <message>
        <source>plan 不运行任何项目，不能与 --dry-run 一起使用</source>
        <translation>plan runs no item and takes no --dry-run</translation>
    </message>
    <message>
        <source>转场特效 %1</source>
        <translation>transition %1</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>为多台机器生成批处理计划（convert、merge 或 clip）</source>
        <translation>Plan a batch for many machines (convert, merge or clip)</translation>
    </message>
    <message>
        <source>显示子命令的帮助（“help convert” 即 “convert --help”）</source>
        <translation>Show a command&apos;s help (&quot;help convert&quot; is &quot;convert --help&quot;)</translation>
    </message>
    <message>
        <source>“-” 从标准输入读取以 NUL 字符分隔的输入（如 find -print0 的输出），而不是逐行读取。</source>
        <translation>&quot;-&quot; reads INPUTs separated by NUL characters from standard input (as find -print0 writes them) instead of one a line.</translation>
    </message>
    <message>
        <source>用 “%1 --help” 查看用法。</source>
        <translation>Try &apos;%1 --help&apos;.</translation>
    </message>
    <message numerus="yes">
        <source>（其中已存在、跳过 %n 个）</source>
        <translation>
            <numerusform> (of which %n existed and was skipped)</numerusform>
            <numerusform> (of which %n existed and were skipped)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>试运行：共 %n 个项目，没有启动编码器，没有写入文件</source>
        <translation>
            <numerusform>Dry run: %n item; no encoder was started, nothing was written</numerusform>
            <numerusform>Dry run: %n items; no encoder was started, nothing was written</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>；%n 个项目的原文件不存在</source>
        <translation>
            <numerusform>; %n item has no source file</numerusform>
            <numerusform>; %n items have no source file</numerusform>
        </translation>
    </message>
    <message>
        <source>新视频的文件已存在时：skip 跳过该视频（默认），number 另存为 name_2 等新名字，replace 合并成功后替换它。</source>
        <translation>When a new video&apos;s file exists already: skip leaves it and skips the video (default), number saves under a new name such as name_2, replace replaces it after a successful merge.</translation>
    </message>
    <message numerus="yes">
        <source>%1 中有 %n 个文件或文件夹的名称含有系统编码无法表示的字节，没有加入，请先给它们改名</source>
        <translation>
            <numerusform>In %1, %n file or folder was left out: its name holds bytes that are not valid in the system&apos;s encoding; rename it first</numerusform>
            <numerusform>In %1, %n files or folders were left out: their names hold bytes that are not valid in the system&apos;s encoding; rename them first</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，%n 个正由其他进程处理</source>
        <translation>
            <numerusform>, %n held by another process</numerusform>
            <numerusform>, %n held by other processes</numerusform>
        </translation>
    </message>
    <message>
        <source>每个项目结束时，在标准错误上打印它运行的命令（可粘贴到 shell 中）和 FFmpeg 的输出。</source>
        <translation>Print each item&apos;s commands (ready to paste into a shell) and FFmpeg&apos;s output on standard error once it is over.</translation>
    </message>
    <message>
        <source>在文件夹 DIR 中为每个项目写一个日志文件（命令、FFmpeg 的输出、检查结果）。</source>
        <translation>Write one log file per item (commands, FFmpeg&apos;s output, checks) into the folder DIR.</translation>
    </message>
    <message>
        <source>无法创建日志文件夹：%1</source>
        <translation>cannot create the log folder: %1</translation>
    </message>
    <message>
        <source>plan 不运行任何项目：--verbose 和 --log 请用在 run 上</source>
        <translation>plan runs no item: give --verbose and --log to run</translation>
    </message>
</context>
<context>
    <name>ClipCliTexts</name>
    <message>
        <source>按窗口程序里设置好的剪辑选项批量剪辑视频</source>
        <translation>Clip videos in a batch with the clip options set in the window</translation>
    </message>
    <message>
        <source>剪辑选项所在的设置文件（与窗口程序的config.ini同一格式：[批量剪辑视频]一节，GBK编码），默认为窗口程序自己的设置文件；其中的相对路径从该文件所在的文件夹算起。</source>
        <translation>Settings file holding the clip options (the window&apos;s config.ini format: section [批量剪辑视频], GBK encoding); default: the window&apos;s own settings file. Relative paths in it are taken from its folder.</translation>
    </message>
    <message>
        <source>新视频格式：mp4、flv、mov、mkv、ts 或 wmv。</source>
        <translation>Format of the new videos: mp4, flv, mov, mkv, ts or wmv.</translation>
    </message>
    <message>
        <source>新视频保存到此文件夹（默认：当前文件夹）。</source>
        <translation>Save the new videos in this folder (default: the current folder).</translation>
    </message>
    <message>
        <source>新视频的文件已存在时：skip 跳过该视频（默认），number 另存为 name_2 等新名字，replace 剪辑成功后替换它。</source>
        <translation>When a new video&apos;s file exists: skip leaves it and skips the video (default), number saves under a new name such as name_2, replace replaces it once the clip succeeded.</translation>
    </message>
    <message>
        <source>同时剪辑 N 个视频（默认 1）。</source>
        <translation>Clip N videos at once (default 1).</translation>
    </message>
    <message>
        <source>视频文件或文件夹（包括子文件夹里的视频）；“-” 从标准输入逐行读取。</source>
        <translation>Video files or folders (videos in subfolders included); &quot;-&quot; reads them line by line from standard input.</translation>
    </message>
    <message>
        <source>缺少要剪辑的视频文件或文件夹</source>
        <translation>missing video files or folders to clip</translation>
    </message>
    <message>
        <source>--options 需要一个文件</source>
        <translation>--options needs a file</translation>
    </message>
    <message>
        <source>无法读取剪辑选项文件：%1</source>
        <translation>cannot read the clip options file: %1</translation>
    </message>
    <message>
        <source>剪辑选项文件 %1 的 [批量剪辑视频] 一节中没有勾选任何剪辑选项</source>
        <translation>no clip option is ticked in section [批量剪辑视频] of the clip options file %1</translation>
    </message>
    <message>
        <source>剪辑选项文件 %1：%2</source>
        <translation>clip options file %1: %2</translation>
    </message>
    <message>
        <source>没有找到要剪辑的视频</source>
        <translation>no videos found to clip</translation>
    </message>
</context>
<context>
    <name>PlanCliTexts</name>
    <message>
        <source>运行批处理计划中的项目（可在多台机器上同时运行）</source>
        <translation>Run items of a batch plan (on many machines at once if need be)</translation>
    </message>
    <message>
        <source>汇总批处理计划的进度：完成、失败、正在处理、未开始</source>
        <translation>Sum up a batch plan&apos;s progress: done, failed, running, not started</translation>
    </message>
    <message>
        <source>根目录 NAME=DIR：计划里 DIR 下的路径记为相对它的路径；运行时用本机的挂载位置替换（可重复）。</source>
        <translation>Root NAME=DIR: paths under DIR are planned relative to it, and each machine gives its own place for it when it runs (repeatable).</translation>
    </message>
    <message>
        <source>批处理计划文件。</source>
        <translation>The batch plan file.</translation>
    </message>
    <message>
        <source>运行第 N 个项目（从 0 开始，可重复）。</source>
        <translation>Run item N (counted from 0, repeatable).</translation>
    </message>
    <message>
        <source>运行第 A 到第 B 个项目（含两端）。</source>
        <translation>Run items A to B (both included).</translation>
    </message>
    <message>
        <source>运行编号除以 M 余 K 的项目（K 从 0 开始），M 个进程分完整个计划。</source>
        <translation>Run the items whose number leaves K when divided by M (K counted from 0), so that M processes share the whole plan.</translation>
    </message>
    <message>
        <source>状态文件夹（默认：计划文件名加 .state，与计划在同一共享文件夹）。</source>
        <translation>State folder (default: the plan&apos;s name with .state, beside the plan on the shared folder).</translation>
    </message>
    <message>
        <source>认领的租约秒数（默认 60）：进程失联这么久后，别的进程可以接手它的项目。</source>
        <translation>Seconds a claim&apos;s lease lasts (default 60): once a process has been silent that long, another may take over its item.</translation>
    </message>
    <message>
        <source>同时运行 N 个项目（默认 1）。</source>
        <translation>Run N items at once (default 1).</translation>
    </message>
    <message>
        <source>以一个 JSON 对象输出。</source>
        <translation>Print one JSON object.</translation>
    </message>
    <message>
        <source>缺少批处理计划文件</source>
        <translation>missing batch plan file</translation>
    </message>
    <message>
        <source>%1 需要项目编号，而不是 “%2”</source>
        <translation>%1 needs item numbers, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--worker 应写成 K/M（0 ≤ K &lt; M），而不是 “%1”</source>
        <translation>--worker takes K/M (0 ≤ K &lt; M), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>没有要计划的项目</source>
        <translation>nothing to plan</translation>
    </message>
    <message>
        <source>项目没有输出位置：%1</source>
        <translation>item without an output folder: %1</translation>
    </message>
    <message>
        <source>为 convert、merge 或 clip 生成批处理计划（每个项目一行 JSON，写到标准输出），供多台机器运行</source>
        <translation>Plan a convert, merge or clip batch for many machines (one JSON line per item, on standard output)</translation>
    </message>
    <message>
        <source>convert、merge 或 clip，后面是该子命令的输入和选项。</source>
        <translation>convert, merge or clip, followed by that command&apos;s inputs and options.</translation>
    </message>
    <message>
        <source>缺少要计划的子命令（convert、merge 或 clip）</source>
        <translation>missing command to plan (convert, merge or clip)</translation>
    </message>
    <message>
        <source>不能计划的子命令：%1（可选 convert、merge、clip）</source>
        <translation>command that cannot be planned: %1 (choose convert, merge or clip)</translation>
    </message>
    <message>
        <source>所选项目都已完成（在本机、之前，或由其他进程）</source>
        <translation>every item chosen is done (here, before, or by another process)</translation>
    </message>
    <message>
        <source>有项目失败、无法在本机运行或没有开始</source>
        <translation>an item failed, could not run here or never started</translation>
    </message>
    <message>
        <source>命令行有误，或批处理计划无法读取、不是本程序写的样子：什么也没有运行</source>
        <translation>the command line was wrong, or the batch plan cannot be read or is not as this program writes it: nothing was run</translation>
    </message>
    <message>
        <source>没有失败，但有项目正由别的仍在运行的进程处理（稍后再运行一次）</source>
        <translation>nothing failed, but another process that is still running holds an item (run it again later)</translation>
    </message>
    <message>
        <source>有项目失败或已失联</source>
        <translation>an item failed or was lost</translation>
    </message>
    <message>
        <source>没有失败，但还有项目正在处理或没有开始</source>
        <translation>nothing failed, but items are still running or not started</translation>
    </message>
</context>
<context>
    <name>WatchCliTexts</name>
    <message>
        <source>监视文件夹：转换放进来的每个视频（写完之后），直到被停止</source>
        <translation>Watch folders: convert every video that arrives in them (once it is complete), until stopped</translation>
    </message>
    <message>
        <source>要监视的文件夹（包括子文件夹；文件类型与 convert 的文件夹相同）。</source>
        <translation>Folders to watch (with their subfolders; the same files as a folder given to convert).</translation>
    </message>
    <message>
        <source>保存到此文件夹（必须给出）。</source>
        <translation>Save into this folder (required).</translation>
    </message>
    <message>
        <source>文件写完（关闭或移入）且大小和修改时间保持 SECONDS 秒不变后才转换（默认 10）。</source>
        <translation>Convert a file once it was closed or moved in and its size and time stayed the same for SECONDS seconds (default 10).</translation>
    </message>
    <message>
        <source>输出通过检查后原文件怎么办：keep 保留（默认），delete 删除，move DIR 移到文件夹 DIR（保留子文件夹）。</source>
        <translation>What becomes of a source once its output passed its checks: keep it (default), delete it, or move DIR: move it into the folder DIR (its subfolders kept).</translation>
    </message>
    <message>
        <source>同 --then delete。</source>
        <translation>The same as --then delete.</translation>
    </message>
    <message>
        <source>再试一次以前失败、之后没有改动过的文件。</source>
        <translation>Try once more the files that failed before and have not changed since.</translation>
    </message>
    <message>
        <source>显示这个监视（-o 和 -f 相同）的状态：等待写完、排队、正在转换、已完成和失败的文件。</source>
        <translation>Show the state of this watch (the same -o and -f): the files waiting to be complete, queued, converting, done and failed.</translation>
    </message>
    <message>
        <source>从 FILE 读取更多参数，每行一个（空行和以 # 开头的行除外），放在命令行的参数之前。</source>
        <translation>Read more arguments from FILE, one a line (blank lines and lines starting with # left out), before those of the command line.</translation>
    </message>
    <message>
        <source>缺少要监视的文件夹</source>
        <translation>missing folders to watch</translation>
    </message>
    <message>
        <source>--settle 需要 0 到 86400 之间的秒数，而不是 “%1”</source>
        <translation>--settle needs seconds from 0 to 86400, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--then 只能是 keep、delete 或 move DIR，而不是 “%1”</source>
        <translation>--then takes keep, delete or move DIR, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--then move 后面需要一个文件夹</source>
        <translation>--then move needs a folder after it</translation>
    </message>
    <message>
        <source>--delete-source 不能与 --then %1 一起使用</source>
        <translation>--delete-source and --then %1 exclude each other</translation>
    </message>
    <message>
        <source>参数文件里不能再有 --arguments</source>
        <translation>an arguments file cannot hold --arguments</translation>
    </message>
    <message>
        <source>无法读取参数文件：%1</source>
        <translation>cannot read the arguments file: %1</translation>
    </message>
    <message>
        <source>要监视的文件夹不存在：%1</source>
        <translation>no such folder to watch: %1</translation>
    </message>
    <message>
        <source>保存位置不能是被监视的文件夹：%1</source>
        <translation>the output folder cannot be a watched folder: %1</translation>
    </message>
    <message>
        <source>--then move 的文件夹不能是被监视的文件夹或保存位置：%1</source>
        <translation>the folder of --then move cannot be a watched folder or the output folder: %1</translation>
    </message>
    <message>
        <source>无法使用 --then move 的文件夹：%1</source>
        <translation>cannot use the folder of --then move: %1</translation>
    </message>
    <message>
        <source>无法读取监视状态文件 %1（它不是这个监视的状态文件，或已损坏）；把它移走就会重新开始</source>
        <translation>cannot read the watch state file %1 (it is not this watch&apos;s state, or it is damaged); move it away to start afresh</translation>
    </message>
    <message>
        <source>无法写入监视状态文件：%1</source>
        <translation>cannot write the watch state file: %1</translation>
    </message>
    <message>
        <source>另一个监视（进程 %1）已在把 %2 格式保存到 %3</source>
        <translation>another watch (process %1) is already saving %2 into %3</translation>
    </message>
    <message>
        <source>正在监视 %1，保存到 %2（按 Ctrl+C 停止）</source>
        <translation>Watching %1, saving into %2 (Ctrl+C stops)</translation>
    </message>
    <message>
        <source>等待写完：%1</source>
        <translation>Waiting to be complete: %1</translation>
    </message>
    <message>
        <source>被监视的文件夹不见了：%1（它回来后继续监视）</source>
        <translation>A watched folder is gone: %1 (it is watched again once it is back)</translation>
    </message>
    <message>
        <source>被监视的文件夹又出现了：%1</source>
        <translation>A watched folder is back: %1</translation>
    </message>
    <message>
        <source>无法写入监视状态文件 %1，下次改动时再试</source>
        <translation>cannot write the watch state file %1; tried again at the next change</translation>
    </message>
    <message>
        <source>正在监视（进程 %1）</source>
        <translation>Watching (process %1)</translation>
    </message>
    <message>
        <source>没有在监视</source>
        <translation>Not watching</translation>
    </message>
    <message>
        <source>这个监视还没有任何记录：%1</source>
        <translation>Nothing recorded for this watch yet: %1</translation>
    </message>
    <message>
        <source>%1：%2 个</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>等待写完</source>
        <translation>Waiting to be complete</translation>
    </message>
    <message>
        <source>排队</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>正在转换</source>
        <translation>Converting</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>已存在，跳过</source>
        <translation>Exists, skipped</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>在标准输出上打印 JSON 行：文件开始等待、开始转换和有结果时各一行。</source>
        <translation>Print JSON lines on standard output: one when a file starts waiting, one when it starts converting and one when it is over.</translation>
    </message>
    <message>
        <source>被 Ctrl+C、SIGTERM 或 SIGHUP 停止（无论各文件的结果如何）</source>
        <translation>stopped by Ctrl+C, SIGTERM or SIGHUP (whatever its files came to)</translation>
    </message>
    <message>
        <source>无法开始监视（文件夹不存在、编码器不存在、状态文件不可用或已有同样的监视）</source>
        <translation>it could not start watching (a missing folder or encoder, an unusable state file, the same watch already running)</translation>
    </message>
    <message>
        <source>每隔几秒重新读取文件夹，即使系统会报告它的改动（用于程序认不出的网络共享）。</source>
        <translation>Read the folders again every few seconds even where the system reports their changes (for a network share the program does not recognise as one).</translation>
    </message>
    <message>
        <source>每 %2 秒重新读取一次 %1（系统不报告它的改动，如网络共享；或给出了 --poll）</source>
        <translation>%1 is read again every %2 s (the system does not report its changes, as for a network share, or --poll was given)</translation>
    </message>
</context>
</TS>
