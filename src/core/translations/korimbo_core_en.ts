<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ClipJobTexts</name>
    <message>
        <source>开始剪辑</source>
        <translation>Start clipping</translation>
    </message>
    <message>
        <source>停止剪辑</source>
        <translation>Stop clipping</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <source>友情提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>请先选择新视频的保存位置！</source>
        <translation>Please choose where the new videos are saved first.</translation>
    </message>
    <message>
        <source>%1填写的数值不正确，请重新填写！</source>
        <translation>%1 holds a number that is not valid; please enter it again.</translation>
    </message>
    <message>
        <source>%1还没有选择文件，请先选择！</source>
        <translation>%1 has no file chosen yet; please choose one first.</translation>
    </message>
    <message>
        <source>%1所选的文件不存在，请重新选择！</source>
        <translation>%1: the chosen file does not exist; please choose again.</translation>
    </message>
    <message>
        <source>%1所选的文件夹中没有可用的文件，请重新选择！</source>
        <translation>%1: the chosen folder holds no usable file; please choose again.</translation>
    </message>
    <message>
        <source>%1请先填写字幕文字！</source>
        <translation>%1 please enter the subtitle text first.</translation>
    </message>
    <message>
        <source>字体列表还在加载，请稍后再开始剪辑！</source>
        <translation>The font list is still loading; please start the clipping in a moment.</translation>
    </message>
    <message>
        <source>%1找不到所选字体的文件，请换一个字体！</source>
        <translation>%1 the file of the chosen font cannot be found; please choose another font.</translation>
    </message>
    <message>
        <source>%1所选字体“%2”不能显示字幕中的“%3”，请换一个字体！</source>
        <translation>%1 the chosen font &quot;%2&quot; cannot show &quot;%3&quot; of the subtitle; please choose another font.</translation>
    </message>
    <message>
        <source>%1自定义命令中的引号没有成对，请检查！</source>
        <translation>%1 the quotes of the custom command are not paired; please check it.</translation>
    </message>
</context>
<context>
    <name>ClipTexts</name>
    <message>
        <source>第二步：设置新视频选项</source>
        <translation>Step 2: set the new videos&apos; options</translation>
    </message>
    <message>
        <source>第三步：选择新视频格式</source>
        <translation>Step 3: choose the new videos&apos; format</translation>
    </message>
    <message>
        <source>开始剪辑</source>
        <translation>Start clipping</translation>
    </message>
    <message>
        <source>片头减时：</source>
        <translation>Cut from start:</translation>
    </message>
    <message>
        <source>片尾减时：</source>
        <translation>Cut from end:</translation>
    </message>
    <message>
        <source>帧速率：</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>视频锐化</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>视频去色</source>
        <translation>Greyscale</translation>
    </message>
    <message>
        <source>去除视频声音</source>
        <translation>Remove sound</translation>
    </message>
    <message>
        <source>闪烁光晕</source>
        <translation>Flicker</translation>
    </message>
    <message>
        <source>竖屏改横屏</source>
        <translation>To landscape</translation>
    </message>
    <message>
        <source>横屏改竖屏</source>
        <translation>To portrait</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>垂直翻转</source>
        <translation>Upside down</translation>
    </message>
    <message>
        <source>顺时90度</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>逆时90度</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <source>随机转场</source>
        <translation>Random transition</translation>
    </message>
    <message>
        <source>渐入效果</source>
        <translation>Fade in</translation>
    </message>
    <message>
        <source>色彩变幻效果</source>
        <translation>Colour shift</translation>
    </message>
    <message>
        <source>光晕效果</source>
        <translation>Glow</translation>
    </message>
    <message>
        <source>播放倍速：</source>
        <translation>Speed factor:</translation>
    </message>
    <message>
        <source>音频采样率：</source>
        <translation>Sample rate:</translation>
    </message>
    <message>
        <source>添加滚动字幕：</source>
        <translation>Add scrolling subtitle:</translation>
    </message>
    <message>
        <source>合并音频文件：</source>
        <translation>Mix in audio file:</translation>
    </message>
    <message>
        <source>去除视频水印，左距：</source>
        <translation>Remove watermark, left:</translation>
    </message>
    <message>
        <source>添加图片水印：</source>
        <translation>Add image watermark:</translation>
    </message>
    <message>
        <source>虚化边框背景，将原视频缩小到：</source>
        <translation>Blurred border, shrink the video to:</translation>
    </message>
    <message>
        <source>添加上下图片水印：</source>
        <translation>Add images above and below:</translation>
    </message>
    <message>
        <source>修改视频尺寸，宽度：</source>
        <translation>Resize video, width:</translation>
    </message>
    <message>
        <source>添加视频背景图片：</source>
        <translation>Add background image:</translation>
    </message>
    <message>
        <source>画面裁切为宽度：</source>
        <translation>Crop picture to width:</translation>
    </message>
    <message>
        <source>压缩视频容量</source>
        <translation>Compress video</translation>
    </message>
    <message>
        <source>高级自定义</source>
        <translation>Advanced custom command</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>帧/秒</source>
        <translation>fps</translation>
    </message>
    <message>
        <source>字体：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>字号：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>方向：</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>阴影：</source>
        <translation>Shadow:</translation>
    </message>
    <message>
        <source>底距：</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>左距：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>顶距：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source> × 高度：</source>
        <translation> × height:</translation>
    </message>
    <message>
        <source>新视频尺寸：</source>
        <translation>New video size:</translation>
    </message>
    <message>
        <source>缩小原视频到：</source>
        <translation>Shrink the video to:</translation>
    </message>
    <message>
        <source>原视频位置：</source>
        <translation>Video position:</translation>
    </message>
    <message>
        <source>保留区域的左距：</source>
        <translation>Kept area, left:</translation>
    </message>
    <message>
        <source>力度： 小</source>
        <translation>Strength: low</translation>
    </message>
    <message>
        <source>大</source>
        <translation>high</translation>
    </message>
    <message>
        <source>文字颠倒</source>
        <translation>Reverse text</translation>
    </message>
    <message>
        <source>单个音频</source>
        <translation>One audio file</translation>
    </message>
    <message>
        <source>随机音频</source>
        <translation>Random audio</translation>
    </message>
    <message>
        <source>智能编辑水印位置</source>
        <translation>Edit watermark area</translation>
    </message>
    <message>
        <source>选择水印图片</source>
        <translation>Choose watermark image</translation>
    </message>
    <message>
        <source>智能编辑图片位置</source>
        <translation>Edit image position</translation>
    </message>
    <message>
        <source>选择上图</source>
        <translation>Choose upper image</translation>
    </message>
    <message>
        <source>选择下图</source>
        <translation>Choose lower image</translation>
    </message>
    <message>
        <source>单图</source>
        <translation>One image</translation>
    </message>
    <message>
        <source>随机图</source>
        <translation>Random image</translation>
    </message>
    <message>
        <source>智能编辑裁切区域</source>
        <translation>Edit crop area</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>在选项前执行</source>
        <translation>Before the options</translation>
    </message>
    <message>
        <source>在选项后执行</source>
        <translation>After the options</translation>
    </message>
    <message>
        <source>向左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>向右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>背景图</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>原视频</source>
        <translation>Source video</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>模式一</source>
        <translation>Mode 1</translation>
    </message>
    <message>
        <source>模式二</source>
        <translation>Mode 2</translation>
    </message>
    <message>
        <source>某种程度上提高视频画面的清晰度。</source>
        <translation>Makes the picture somewhat sharper.</translation>
    </message>
    <message>
        <source>如果字幕【向右】滚动的话，建议把文字顺序颠倒一下。
如果字幕【向左】滚动的话，文字的顺序建议不要颠倒。</source>
        <translation>When the subtitle scrolls [Right], reversing the order of its text is advisable.
When it scrolls [Left], better leave the order as it is.</translation>
    </message>
    <message>
        <source>如果选择【去除视频声音】，再选择合并新的音频，新音频的音量不变，也就是替换原音频。
如果没有选择【去除视频声音】，再选择合并新的音频，新音频的音量会降低，旧声音音量不变，也就是添加背景音频。</source>
        <translation>With [Remove sound] ticked, the new audio keeps its volume: it replaces the video&apos;s sound.
Without it, the new audio is made quieter and the video&apos;s sound stays as it was: it becomes background audio.</translation>
    </message>
    <message>
        <source>可以添加png透明图片。
也可以添加gif动图。</source>
        <translation>Transparent PNG images can be added.
Animated GIFs too.</translation>
    </message>
    <message>
        <source>将指定区域打成马赛克。建议先拿一个比较短的视频来调试水印的位置。
成功后，再批量操作相同尺寸并且相同水印位置的视频。</source>
        <translation>Pixelates the given area. Try the watermark&apos;s position on a short video first;
then process videos of the same size with the watermark in the same place.</translation>
    </message>
    <message>
        <source>背景图片请用PS等软件设计成新视频的大小。
比如：1280*720或720*1280等视频常规尺寸
如果背景图尺寸小于原视频的话，可能导致视频变形。</source>
        <translation>Make the background image the size of the new video in an image editor,
for example a usual video size such as 1280*720 or 720*1280.
A background smaller than the video may distort the video.</translation>
    </message>
    <message>
        <source>如果视频画面不符合裁切条件，会裁切失败！
批量裁切视频前，请选择尺寸完全一致的视频。
如果不满足裁切条件，将会跳过裁切步骤，继续保存新视频。</source>
        <translation>Cropping fails where the picture does not allow it.
Before cropping a batch, choose videos of exactly the same size.
Where the crop is not possible it is skipped and the new video is still saved.</translation>
    </message>
    <message>
        <source>模式一为有损压缩，模式二为无损压缩。
推荐用模式二无损压缩视频，清晰度看不出变化。
模式一力度越大，压缩越多，画面越不清晰。</source>
        <translation>Mode 1 compresses with loss, mode 2 without visible loss.
Mode 2 is recommended: the picture looks the same.
The higher the strength of mode 1, the smaller the file and the less sharp the picture.</translation>
    </message>
    <message>
        <source>倍速数值越大，播放速度越慢。大于1为慢速度，小于1为快速。
比如：一个视频有10分钟，设置为0.5，这个视频就变成5分钟的。</source>
        <translation>The larger the factor, the slower the playback: above 1 is slower, below 1 faster.
For example, a 10-minute video set to 0.5 becomes a 5-minute video.</translation>
    </message>
    <message>
        <source>自定义程序命令，老手专用，新手可以忽略本功能。
用一个ffmpeg命令，来批量完成视频剪辑工作。</source>
        <translation>A custom command, for experienced users; newcomers can ignore it.
One ffmpeg command does the clipping of the whole batch.</translation>
    </message>
    <message>
        <source>在所有选项后面，压缩视频选项的前面执行。</source>
        <translation>Runs after all options, before the compression.</translation>
    </message>
    <message>
        <source>数值越大，视频越流畅。通常设置为30~60左右。</source>
        <translation>The higher the number, the smoother the video; usually 30 to 60.</translation>
    </message>
    <message>
        <source>音频文件 (*.mp3 *.wav *.aac)</source>
        <translation>Audio files (*.mp3 *.wav *.aac)</translation>
    </message>
    <message>
        <source>图片文件 (*.jpg *.gif *.png *.jpeg)</source>
        <translation>Image files (*.jpg *.gif *.png *.jpeg)</translation>
    </message>
    <message>
        <source>选择音频文件所在的文件夹</source>
        <translation>Choose the folder of the audio files</translation>
    </message>
    <message>
        <source>选择背景图片所在的文件夹</source>
        <translation>Choose the folder of the background images</translation>
    </message>
</context>
<context>
    <name>ConvertTexts</name>
    <message>
        <source>第二步：选择目标媒体格式</source>
        <translation>Step 2: choose the target format</translation>
    </message>
    <message>
        <source>MP4视频</source>
        <translation>MP4 video</translation>
    </message>
    <message>
        <source>FLV视频</source>
        <translation>FLV video</translation>
    </message>
    <message>
        <source>MOV视频</source>
        <translation>MOV video</translation>
    </message>
    <message>
        <source>MKV视频</source>
        <translation>MKV video</translation>
    </message>
    <message>
        <source>TS视频</source>
        <translation>TS video</translation>
    </message>
    <message>
        <source>WMV视频</source>
        <translation>WMV video</translation>
    </message>
    <message>
        <source>MP3音频</source>
        <translation>MP3 audio</translation>
    </message>
    <message>
        <source>转换成功后，删除原视频文件（删除后的文件不能恢复）</source>
        <translation>Delete each source after its conversion succeeded (deleted files cannot be recovered)</translation>
    </message>
    <message>
        <source>友情提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>请先选择新视频的保存位置！</source>
        <translation>Please choose where the new videos are saved first.</translation>
    </message>
    <message>
        <source>开始转换</source>
        <translation>Start converting</translation>
    </message>
    <message>
        <source>停止转换</source>
        <translation>Stop converting</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>Stopping</translation>
    </message>
</context>
<context>
    <name>JobTexts</name>
    <message>
        <source>剩余 </source>
        <translation>Left </translation>
    </message>
    <message>
        <source>转换完成：成功 %1 个，失败 %2 个</source>
        <translation>Conversion done: %1 succeeded, %2 failed</translation>
    </message>
    <message>
        <source>转换已停止：成功 %1 个，失败 %2 个，未转换 %3 个</source>
        <translation>Conversion stopped: %1 succeeded, %2 failed, %3 not converted</translation>
    </message>
    <message>
        <source>合并完成：成功 %1 个，失败 %2 个</source>
        <translation>Merge done: %1 succeeded, %2 failed</translation>
    </message>
    <message>
        <source>合并已停止：成功 %1 个，失败 %2 个，未合并 %3 个</source>
        <translation>Merge stopped: %1 succeeded, %2 failed, %3 not merged</translation>
    </message>
    <message>
        <source>剪辑完成：成功 %1 个，失败 %2 个</source>
        <translation>Clipping done: %1 succeeded, %2 failed</translation>
    </message>
    <message>
        <source>剪辑已停止：成功 %1 个，失败 %2 个，未剪辑 %3 个</source>
        <translation>Clipping stopped: %1 succeeded, %2 failed, %3 not clipped</translation>
    </message>
    <message>
        <source>，跳过已完成 %1 个</source>
        <translation>, %1 done before skipped</translation>
    </message>
    <message>
        <source>共 %1 个视频，其中 %2 个转换失败：</source>
        <translation>%2 of %1 videos failed to convert:</translation>
    </message>
    <message>
        <source>共 %1 个新视频，其中 %2 个合并失败：</source>
        <translation>%2 of %1 new videos failed to merge:</translation>
    </message>
    <message>
        <source>共 %1 个视频，其中 %2 个剪辑失败：</source>
        <translation>%2 of %1 videos failed to clip:</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>未保留：%1</source>
        <translation>Left out: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 #%2（%3）</source>
        <translation>%1 #%2 (%3)</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>video</translation>
    </message>
    <message>
        <source>音轨</source>
        <translation>sound track</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>subtitle</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>cover</translation>
    </message>
    <message>
        <source>附件</source>
        <translation>attached file</translation>
    </message>
    <message>
        <source>章节</source>
        <translation>chapters</translation>
    </message>
    <message>
        <source>检查 %1：应为 %2，实为 %3 —— %4</source>
        <translation>check %1: expected %2, found %3 — %4</translation>
    </message>
    <message>
        <source>通过</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>未通过</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>有</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>写入错误</source>
        <translation>write errors</translation>
    </message>
    <message>
        <source>被存为私有数据的流</source>
        <translation>streams stored as private data</translation>
    </message>
    <message>
        <source>写入的内容</source>
        <translation>something written</translation>
    </message>
    <message>
        <source>可读的流</source>
        <translation>readable streams</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>sound</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>length</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 秒（允许相差 %2 秒）</source>
        <translation>%1 s (within %2 s)</translation>
    </message>
    <message>
        <source>运行报告没有说明写出了什么，改为检查写出的文件</source>
        <translation>the run&apos;s report does not tell what it wrote: the written file is checked instead</translation>
    </message>
    <message>
        <source>项目：%1</source>
        <translation>Item: %1</translation>
    </message>
    <message>
        <source>输出文件：%1</source>
        <translation>Output: %1</translation>
    </message>
    <message>
        <source>结果：%1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <source>原因：%1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>详情：%1</source>
        <translation>Detail: %1</translation>
    </message>
    <message>
        <source>命令 %1：</source>
        <translation>Command %1:</translation>
    </message>
    <message>
        <source>（没有运行任何命令）</source>
        <translation>(no command was run)</translation>
    </message>
    <message>
        <source>退出状态 %1，用时 %2 秒</source>
        <translation>exit status %1, %2 s</translation>
    </message>
    <message>
        <source>没有启动</source>
        <translation>not started</translation>
    </message>
    <message>
        <source>被信号结束，用时 %1 秒</source>
        <translation>ended by a signal, %1 s</translation>
    </message>
    <message>
        <source>长时间没有输出，被结束，用时 %1 秒</source>
        <translation>silent too long and ended, %1 s</translation>
    </message>
    <message>
        <source>超出预计时长，被结束，用时 %1 秒</source>
        <translation>ran past its expected length and ended, %1 s</translation>
    </message>
    <message>
        <source>……（中间省略 %1 个字符）……</source>
        <translation>… (%1 characters left out) …</translation>
    </message>
    <message>
        <source>轨道数</source>
        <translation>tracks</translation>
    </message>
    <message>
        <source>画面方向</source>
        <translation>picture&apos;s turn</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>读完输入的说明后被结束，改用为其内容规划的命令，用时 %1 秒</source>
        <translation>ended once its input was described, for the commands made for what it holds, %1 s</translation>
    </message>
</context>
<context>
    <name>KorimboCore</name>
    <message>
        <source>任务完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>输入输出错误</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>写入失败：%1</source>
        <translation>write failed: %1</translation>
    </message>
    <message>
        <source>目标格式无法容纳该视频流：%1</source>
        <translation>the target format cannot hold this video stream: %1</translation>
    </message>
    <message>
        <source>没有写入任何内容</source>
        <translation>nothing was written</translation>
    </message>
    <message>
        <source>输出文件没有视频</source>
        <translation>the output has no video</translation>
    </message>
    <message>
        <source>输出文件没有声音</source>
        <translation>the output has no sound</translation>
    </message>
    <message>
        <source>输出时长 %1 秒，应为 %2 秒</source>
        <translation>the output lasts %1 s instead of %2 s</translation>
    </message>
    <message>
        <source>输出文件无法读取</source>
        <translation>the output cannot be read</translation>
    </message>
    <message>
        <source>编码超出预计时长 %1 秒，已结束</source>
        <translation>the encoder ran past the expected %1 s and was ended</translation>
    </message>
    <message>
        <source>编码器没有启动</source>
        <translation>the encoder did not start</translation>
    </message>
    <message>
        <source>编码器退出状态 %1</source>
        <translation>the encoder exited with status %1</translation>
    </message>
    <message>
        <source>编码器长时间没有输出，已结束</source>
        <translation>the encoder was silent too long and was ended</translation>
    </message>
    <message>
        <source>无法给输出文件改名</source>
        <translation>cannot rename the output</translation>
    </message>
    <message>
        <source>正在转换</source>
        <translation>Converting</translation>
    </message>
    <message>
        <source>转换失败</source>
        <translation>Conversion failed</translation>
    </message>
    <message>
        <source>已存在，跳过</source>
        <translation>Exists, skipped</translation>
    </message>
    <message>
        <source>任务完成（已重新编码）</source>
        <translation>Done (re-encoded)</translation>
    </message>
    <message>
        <source>合并完成</source>
        <translation>Merged</translation>
    </message>
    <message>
        <source>合并失败</source>
        <translation>Merge failed</translation>
    </message>
    <message>
        <source>根目录应写成 名称=绝对路径，而不是 “%1”</source>
        <translation>a root is NAME=ABSOLUTE-PATH, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法读取批处理计划：%1</source>
        <translation>cannot read the batch plan: %1</translation>
    </message>
    <message>
        <source>批处理计划 %1 第 %2 行无法识别</source>
        <translation>batch plan %1: line %2 cannot be read</translation>
    </message>
    <message>
        <source>%1 不是批处理计划</source>
        <translation>%1 is not a batch plan</translation>
    </message>
    <message>
        <source>批处理计划由版本 %1 生成，本程序是版本 %2：请用同一版本运行</source>
        <translation>the batch plan was made by version %1, this is version %2: run it with the same version</translation>
    </message>
    <message>
        <source>无法写入批处理计划：%1</source>
        <translation>cannot write the batch plan: %1</translation>
    </message>
    <message>
        <source>无法使用状态文件夹：%1</source>
        <translation>cannot use the state folder: %1</translation>
    </message>
    <message numerus="yes">
        <source>计划中没有项目 %1（共 %2 个，编号从 0 开始）</source>
        <translation>
            <numerusform>the plan has no item %1 (%2 item, counted from 0)</numerusform>
            <numerusform>the plan has no item %1 (%2 items, counted from 0)</numerusform>
        </translation>
    </message>
    <message>
        <source>已完成，跳过</source>
        <translation>Done before, skipped</translation>
    </message>
    <message>
        <source>正在由 %1 处理，跳过</source>
        <translation>Held by %1, skipped</translation>
    </message>
    <message>
        <source>未运行</source>
        <translation>Not run</translation>
    </message>
    <message>
        <source>结果未记下</source>
        <translation>Not recorded</translation>
    </message>
    <message>
        <source>根目录 %1 在本机没有对应的文件夹（--root %1=…）</source>
        <translation>root %1 has no folder on this machine (--root %1=…)</translation>
    </message>
    <message>
        <source>无法读取源文件：%1（共享文件夹未挂载？）</source>
        <translation>cannot read the source: %1 (shared folder not mounted?)</translation>
    </message>
    <message>
        <source>无法写入输出文件夹：%1（共享文件夹未挂载？）</source>
        <translation>cannot write into the output folder: %1 (shared folder not mounted?)</translation>
    </message>
    <message>
        <source>无法在状态文件夹中认领项目：%1</source>
        <translation>cannot claim the item in the state folder: %1</translation>
    </message>
    <message>
        <source>无法在状态文件夹中记下项目的结果：%1（输出已保留，源文件未删除）</source>
        <translation>cannot record the item's result in the state folder: %1 (its output is kept, and its sources too)</translation>
    </message>
    <message>
        <source>认领已过期，项目已由 %1 接手：本次结果作废，输出未改名</source>
        <translation>the claim ran out and %1 took the item over: this result is void, the output was not renamed</translation>
    </message>
    <message>
        <source>上次失败且不会重试：%1</source>
        <translation>failed before and is not retried: %1</translation>
    </message>
    <message>
        <source>已尝试 %1 次，不再重试：%2</source>
        <translation>tried %1 times, not retried: %2</translation>
    </message>
    <message>
        <source>程序被要求结束，项目中断</source>
        <translation>the program was asked to end; the item was interrupted</translation>
    </message>
    <message>
        <source>处理它的进程每次都中断了</source>
        <translation>every process that ran it was interrupted</translation>
    </message>
    <message>
        <source>连续 %1 个项目失败，本进程不再领取新项目</source>
        <translation>%1 items failed in a row: this process takes no more items</translation>
    </message>
    <message numerus="yes">
        <source>共 %1 个项目：完成 %2 个，失败 %3 个，正在处理 %4 个，未开始 %5 个</source>
        <translation>
            <numerusform>%1 item: %2 done, %3 failed, %4 running, %5 not started</numerusform>
            <numerusform>%1 items: %2 done, %3 failed, %4 running, %5 not started</numerusform>
        </translation>
    </message>
    <message>
        <source>失败 #%1 %2（%3，第 %4 次）：%5</source>
        <translation>failed #%1 %2 (%3, attempt %4): %5</translation>
    </message>
    <message>
        <source>处理中 #%1 %2：%3，进程 %4，心跳 %5 秒前</source>
        <translation>running #%1 %2: %3, process %4, heartbeat %5 s ago</translation>
    </message>
    <message>
        <source>已失联 #%1 %2：%3，进程 %4，租约已过期 %5 秒</source>
        <translation>lost #%1 %2: %3, process %4, lease ran out %5 s ago</translation>
    </message>
    <message>
        <source>正在剪辑</source>
        <translation>Clipping</translation>
    </message>
    <message>
        <source>剪辑失败</source>
        <translation>Clip failed</translation>
    </message>
    <message>
        <source>不是视频文件</source>
        <translation>Not a video file</translation>
    </message>
    <message>
        <source>视频太短，不够减去片头片尾</source>
        <translation>Video too short to cut its opening and ending</translation>
    </message>
    <message>
        <source>背景图片无法读取</source>
        <translation>Background image unreadable</translation>
    </message>
    <message>
        <source>读不到视频时长，无法减时</source>
        <translation>Video length unknown, cannot cut time</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>画面太小，未裁切</source>
        <translation>picture too small, not cropped</translation>
    </message>
    <message>
        <source>水印区域在画面外，未去水印</source>
        <translation>watermark area outside the picture, not removed</translation>
    </message>
    <message>
        <source>处理期间出现了同名文件，没有覆盖</source>
        <translation>a file of that name appeared meanwhile; it was not replaced</translation>
    </message>
    <message>
        <source>已存在同名文件，但它不是有效的视频，没有覆盖</source>
        <translation>a file of that name exists but is not a valid video; it was not replaced</translation>
    </message>
    <message>
        <source>已存在同名文件，但它不是有效的音频，没有覆盖</source>
        <translation>a file of that name exists but is not valid sound; it was not replaced</translation>
    </message>
    <message>
        <source>文件名含有系统编码无法表示的字节，无法打开，请先给它改名</source>
        <translation>the file name holds bytes that are not valid in the system&apos;s encoding, so it cannot be opened; rename it first</translation>
    </message>
    <message>
        <source>转换期间原文件被改动，稳定后重新转换</source>
        <translation>the source changed while it was converted; it is converted again once complete</translation>
    </message>
    <message>
        <source>原文件已移到 %1</source>
        <translation>source moved to %1</translation>
    </message>
    <message>
        <source>原文件已删除</source>
        <translation>source deleted</translation>
    </message>
    <message>
        <source>无法把原文件移到 %1</source>
        <translation>cannot move the source into %1</translation>
    </message>
    <message>
        <source>批处理计划 %1 的项目 %2 不是本程序写的样子，什么也没有运行：%3</source>
        <translation>item %2 of the batch plan %1 is not as this program writes it, nothing was run: %3</translation>
    </message>
    <message>
        <source>未知的任务 “%1”（可选 convert、merge、clip）</source>
        <translation>unknown job &quot;%1&quot; (convert, merge or clip)</translation>
    </message>
    <message>
        <source>路径 “%1” 不是本程序写的形式</source>
        <translation>the path &quot;%1&quot; is not in a form this program writes</translation>
    </message>
    <message>
        <source>输出 “%1” 不在计划的输出文件夹 %2 中</source>
        <translation>the output &quot;%1&quot; is not in the plan&apos;s output folder %2</translation>
    </message>
    <message>
        <source>编码器选项 “%1” 不是本程序写的形式（只有 -threads N 和 -hwaccel auto）</source>
        <translation>the encoder options &quot;%1&quot; are not in a form this program writes (only -threads N and -hwaccel auto)</translation>
    </message>
    <message>
        <source>选项 %1 的值 “%2” 无效</source>
        <translation>the value &quot;%2&quot; of the option %1 is not valid</translation>
    </message>
    <message>
        <source>要删除的文件 “%1” 不是该项目的源文件</source>
        <translation>the file to delete &quot;%1&quot; is not a source of the item</translation>
    </message>
    <message>
        <source>编码器被中途停止</source>
        <translation>the encoder was stopped</translation>
    </message>
    <message>
        <source>磁盘空间不足，无法写入“%1”</source>
        <translation>no space left on the disk of “%1”</translation>
    </message>
    <message>
        <source>文件超出了“%1”所在磁盘允许的大小</source>
        <translation>the file is larger than the disk of “%1” allows</translation>
    </message>
    <message>
        <source>无法写入文件夹“%1”</source>
        <translation>cannot write to the folder “%1”</translation>
    </message>
    <message>
        <source>写入输出文件失败</source>
        <translation>writing the output failed</translation>
    </message>
    <message>
        <source>源文件不存在</source>
        <translation>the source does not exist</translation>
    </message>
    <message>
        <source>无法读取源文件</source>
        <translation>the source cannot be read</translation>
    </message>
    <message>
        <source>源文件已损坏或不是视频文件</source>
        <translation>the source is damaged or not a video</translation>
    </message>
    <message>
        <source>网络地址没有应答</source>
        <translation>the address did not answer</translation>
    </message>
    <message>
        <source>网络地址无法打开</source>
        <translation>the address could not be opened</translation>
    </message>
    <message>
        <source>播放列表缺少片段</source>
        <translation>a segment of the playlist is missing</translation>
    </message>
    <message>
        <source>源文件没有声音</source>
        <translation>the source has no sound</translation>
    </message>
    <message>
        <source>源文件没有画面</source>
        <translation>the source has no picture</translation>
    </message>
    <message>
        <source>目标格式无法容纳原视频的编码</source>
        <translation>the target format cannot hold the source&apos;s codec</translation>
    </message>
    <message>
        <source>目标格式无法直接容纳原视频的编码，已重新编码</source>
        <translation>the target format cannot hold the source&apos;s codec as it is: encoded again</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>输出文件缺少轨道：写入 %1 条，应为 %2 条</source>
        <translation>The output lacks tracks: %1 written, %2 planned</translation>
    </message>
    <message>
        <source>输出文件没有章节</source>
        <translation>The output has no chapters</translation>
    </message>
    <message>
        <source>输出文件的画面方向与原视频不同</source>
        <translation>The output&apos;s picture is not turned as the source&apos;s</translation>
    </message>
    <message>
        <source>时长超出目标格式时钟的范围（%3 小时），输出时长 %1 秒，应为 %2 秒</source>
        <translation>The length passes the range of the format&apos;s clock (%3 hours): the output lasts %1 s, not %2 s</translation>
    </message>
    <message>
        <source>目标格式无法记录画面的旋转，已重新编码为正向画面</source>
        <translation>The format cannot record the picture&apos;s turn: it was encoded again standing upright</translation>
    </message>
</context>
<context>
    <name>ListTexts</name>
    <message>
        <source>添加视频</source>
        <translation>Add videos</translation>
    </message>
    <message>
        <source>添加视频文件夹</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>添加m3u8视频地址</source>
        <translation>Add m3u8 addresses</translation>
    </message>
    <message>
        <source>清空表格</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>播放原视频</source>
        <translation>Play source</translation>
    </message>
    <message>
        <source>打开原视频文件夹</source>
        <translation>Open source folder</translation>
    </message>
    <message>
        <source>删除已选择</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>友情提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>视频文件 (*.mp4 *.wmv *.flv *.ts *.mov *.mkv *.avi);;所有格式 (*)</source>
        <translation>Video files (*.mp4 *.wmv *.flv *.ts *.mov *.mkv *.avi);;All files (*)</translation>
    </message>
    <message>
        <source>合并所有原视频１</source>
        <translation>Join all videos 1</translation>
    </message>
    <message>
        <source>合并所有原视频２</source>
        <translation>Join all videos 2</translation>
    </message>
    <message>
        <source>开始合并</source>
        <translation>Start merging</translation>
    </message>
    <message>
        <source>可生成              个新视频</source>
        <translation>Makes              new videos</translation>
    </message>
    <message>
        <source>可生成</source>
        <translation>Makes</translation>
    </message>
    <message numerus="yes">
        <source>共 %n 个视频</source>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>有 %n 个文件或文件夹的名称含有系统编码无法表示的字节，无法加入列表，请先给它们改名。</source>
        <translation>
            <numerusform>%n file or folder could not be added to the list: its name holds bytes that are not valid in the system&apos;s encoding. Rename it first.</numerusform>
            <numerusform>%n files or folders could not be added to the list: their names hold bytes that are not valid in the system&apos;s encoding. Rename them first.</numerusform>
        </translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>Show log</translation>
    </message>
    <message>
        <source>日志 - %1</source>
        <translation>Log - %1</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>这个日志已不在了：%1</source>
        <translation>This log is gone: %1</translation>
    </message>
</context>
<context>
    <name>MediaListTexts</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>原视频地址</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>第一步：添加原视频</source>
        <translation>Step 1: add source videos</translation>
    </message>
    <message>
        <source>请选择要转换的视频</source>
        <translation>Choose the videos to convert</translation>
    </message>
    <message>
        <source>请选择视频所在的文件夹</source>
        <translation>Choose the folder of the videos</translation>
    </message>
    <message>
        <source>删除已选择的原视频地址</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>正在转换视频，请勿删除！</source>
        <translation>Videos are being converted; do not delete now.</translation>
    </message>
    <message>
        <source>正在转换视频，请勿清空！</source>
        <translation>Videos are being converted; do not clear now.</translation>
    </message>
    <message>
        <source>原视频１的地址</source>
        <translation>Video 1</translation>
    </message>
    <message>
        <source>视频时长</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>第一步：添加原视频１</source>
        <translation>Step 1: add videos 1</translation>
    </message>
    <message>
        <source>请选择要合并的原视频１</source>
        <translation>Choose videos 1 to merge</translation>
    </message>
    <message>
        <source>请选择原视频１所在的文件夹</source>
        <translation>Choose the folder of videos 1</translation>
    </message>
    <message>
        <source>删除已选择的原视频１地址</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>正在合并视频，请勿删除！</source>
        <translation>Videos are being merged; do not delete now.</translation>
    </message>
    <message>
        <source>正在合并视频，请勿清空！</source>
        <translation>Videos are being merged; do not clear now.</translation>
    </message>
    <message>
        <source>原视频２的地址</source>
        <translation>Video 2</translation>
    </message>
    <message>
        <source>第二步：添加原视频２</source>
        <translation>Step 2: add videos 2</translation>
    </message>
    <message>
        <source>请选择要合并的原视频２</source>
        <translation>Choose videos 2 to merge</translation>
    </message>
    <message>
        <source>请选择原视频２所在的文件夹</source>
        <translation>Choose the folder of videos 2</translation>
    </message>
    <message>
        <source>删除已选择的原视频２地址</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>请选择要剪辑的原视频１</source>
        <translation>Choose the videos to clip</translation>
    </message>
    <message>
        <source>请选择原视频所在的文件夹</source>
        <translation>Choose the folder of the videos</translation>
    </message>
    <message>
        <source>正在剪辑视频，请勿删除！</source>
        <translation>Videos are being clipped; do not delete now.</translation>
    </message>
    <message>
        <source>正在剪辑视频，请勿清空！</source>
        <translation>Videos are being clipped; do not clear now.</translation>
    </message>
</context>
<context>
    <name>MergeTexts</name>
    <message>
        <source>第三步：选择新视频格式</source>
        <translation>Step 3: choose the new videos&apos; format</translation>
    </message>
    <message>
        <source>添加转场特效：</source>
        <translation>Add transition:</translation>
    </message>
    <message>
        <source>随机特效</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>以原视频１为新标题</source>
        <translation>Title from video 1</translation>
    </message>
    <message>
        <source>以原视频２为新标题</source>
        <translation>Title from video 2</translation>
    </message>
    <message>
        <source>开始合并</source>
        <translation>Start merging</translation>
    </message>
    <message>
        <source>停止合并</source>
        <translation>Stop merging</translation>
    </message>
    <message>
        <source>正在停止</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <source>友情提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>请先选择新视频的保存位置！</source>
        <translation>Please choose where the new videos are saved first.</translation>
    </message>
    <message>
        <source>新视频不能保存在程序的工作文件夹（%1）中，请另选保存位置！</source>
        <translation>New videos cannot be saved in the program&apos;s work folder (%1); please choose another place.</translation>
    </message>
    <message>
        <source>各新视频的转场特效：</source>
        <translation>The transition of each new video:</translation>
    </message>
    <message>
        <source>无（片段太短，直接拼接）</source>
        <translation>none (a part too short: joined plainly)</translation>
    </message>
</context>
<context>
    <name>ProvisioningTexts</name>
    <message>
        <source>正在初始化程序</source>
        <translation>Setting up the program</translation>
    </message>
    <message>
        <source>首次使用，正在初始化程序，请稍等……</source>
        <translation>First start: setting up the program, please wait…</translation>
    </message>
    <message>
        <source>正在下载：%1 %</source>
        <translation>Downloading: %1 %</translation>
    </message>
    <message>
        <source>正在下载：%1 MB</source>
        <translation>Downloading: %1 MB</translation>
    </message>
    <message>
        <source>下载失败</source>
        <translation>Download failed</translation>
    </message>
    <message>
        <source>校验失败</source>
        <translation>Check failed</translation>
    </message>
    <message>
        <source>正在安装</source>
        <translation>Installing</translation>
    </message>
    <message>
        <source>安装失败</source>
        <translation>Installation failed</translation>
    </message>
    <message>
        <source>未找到 FFmpeg：请用系统的软件包管理器安装（例如 sudo apt install ffmpeg）后重新启动本程序</source>
        <translation>FFmpeg not found: install it with the system&apos;s package manager (for example sudo apt install ffmpeg), then start the program again</translation>
    </message>
    <message>
        <source>未配置 FFmpeg 安装包：请把 ffmpeg.exe 放进程序的 bin 文件夹后重新启动本程序</source>
        <translation>No FFmpeg package configured: put ffmpeg.exe in the program&apos;s bin folder, then start the program again</translation>
    </message>
    <message>
        <source>无法从 %1 下载安装包：%2</source>
        <translation>The package could not be downloaded from %1: %2</translation>
    </message>
    <message>
        <source>无法写入 %1（磁盘已满或文件夹不可写）</source>
        <translation>%1 could not be written (the disk is full or the folder is not writable)</translation>
    </message>
    <message>
        <source>安装包的 SHA-256 校验值不符：应为 %1，实为 %2，安装包已删除</source>
        <translation>The package&apos;s SHA-256 digest is %2, not %1: the package was deleted</translation>
    </message>
    <message>
        <source>无法从安装包 %1 中取出 %2 放进 %3：安装包已损坏、其中没有它，或文件夹不可写</source>
        <translation>%2 could not be taken from the package %1 into %3: the package is damaged, does not hold it, or the folder is not writable</translation>
    </message>
    <message>
        <source>无法启动安装程序 %1</source>
        <translation>The setup program %1 could not be started</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished">Close</translation>
    </message>
</context>
<context>
    <name>Transitions</name>
    <message>
        <source>渐变渐入</source>
        <translation>Fade</translation>
    </message>
    <message>
        <source>渐黑切换</source>
        <translation>Fade through black</translation>
    </message>
    <message>
        <source>渐白切换</source>
        <translation>Fade through white</translation>
    </message>
    <message>
        <source>溶入切换</source>
        <translation>Distance blend</translation>
    </message>
    <message>
        <source>向左擦入</source>
        <translation>Wipe left</translation>
    </message>
    <message>
        <source>向右擦入</source>
        <translation>Wipe right</translation>
    </message>
    <message>
        <source>向上擦入</source>
        <translation>Wipe up</translation>
    </message>
    <message>
        <source>向下擦入</source>
        <translation>Wipe down</translation>
    </message>
    <message>
        <source>向左滑动</source>
        <translation>Slide left</translation>
    </message>
    <message>
        <source>向右滑动</source>
        <translation>Slide right</translation>
    </message>
    <message>
        <source>向上滑动</source>
        <translation>Slide up</translation>
    </message>
    <message>
        <source>向下滑动</source>
        <translation>Slide down</translation>
    </message>
    <message>
        <source>向左渐入</source>
        <translation>Smooth left</translation>
    </message>
    <message>
        <source>向右渐入</source>
        <translation>Smooth right</translation>
    </message>
    <message>
        <source>向上渐入</source>
        <translation>Smooth up</translation>
    </message>
    <message>
        <source>向下渐入</source>
        <translation>Smooth down</translation>
    </message>
    <message>
        <source>圆形扩展</source>
        <translation>Circle crop</translation>
    </message>
    <message>
        <source>方形扩展</source>
        <translation>Rectangle crop</translation>
    </message>
    <message>
        <source>圆形渐入</source>
        <translation>Circle close</translation>
    </message>
    <message>
        <source>圆形渐出</source>
        <translation>Circle open</translation>
    </message>
    <message>
        <source>水平渐入</source>
        <translation>Horizontal close</translation>
    </message>
    <message>
        <source>水平渐出</source>
        <translation>Horizontal open</translation>
    </message>
    <message>
        <source>垂直渐入</source>
        <translation>Vertical close</translation>
    </message>
    <message>
        <source>垂直渐出</source>
        <translation>Vertical open</translation>
    </message>
    <message>
        <source>右上渐入</source>
        <translation>Diagonal from bottom left</translation>
    </message>
    <message>
        <source>左上渐入</source>
        <translation>Diagonal from bottom right</translation>
    </message>
    <message>
        <source>右下渐入</source>
        <translation>Diagonal from top left</translation>
    </message>
    <message>
        <source>左下渐入</source>
        <translation>Diagonal from top right</translation>
    </message>
    <message>
        <source>溶解切换</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>像素化</source>
        <translation>Pixelize</translation>
    </message>
    <message>
        <source>指针效果</source>
        <translation>Radial</translation>
    </message>
</context>
</TS>
