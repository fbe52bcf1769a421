#!/bin/sh
# Writes the seed inputs of one fuzz target family into a folder: hand-written texts of the kinds
# the parsers meet and, for the console, the real output of the installed FFmpeg.
# Usage: make_seeds.sh console|settings|addresses|rows FOLDER
set -e
family=$1
out=$2
mkdir -p "$out"
n=0
r=$(printf '\001') # a read boundary of the console target
seed() { # seed TEXT (printf format, escapes allowed)
    n=$((n + 1))
    printf "$1" >"$out/seed$n"
}

case "$family" in
console)
    seed 'Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '"'"'a.mp4'"'"':\n  Duration: 00:03:07.52, start: 0.000000, bitrate: 90 kb/s\n'
    seed 'Input #0, hls, from '"'"'http://h/live.m3u8'"'"':\n  Duration: N/A, start: 1.433000, bitrate: N/A\n'
    seed '  Duration: N/A, start: -1.400000, bitrate: N/A\nframe=   10 fps=0.0 q=-0.0 size=       1kB time=00:00:01.00 bitrate=   8.2kbits/s speed=2x    \r'
    seed '  Duration: 100:00:00.00, start: 0.000000, bitrate: 1 kb/s\nsize=1kB time=123:45:07.00 bitrate=1\r'
    seed 'frame=    1 fps=0.0 q=0.0 size=0kB time=-577014:32:22.77 bitrate=N/A speed=N/A    \r'
    seed "frame=   99 fps=50 q=28.0 size=  256kB time=00:4${r}0:03.96 bitrate= 529.4kbits/s speed=2.01x    \\r"
    seed "Dura${r}tion: 00:0${r}3:07.52, start\\n"
    seed 'x.mp4: No such file or directory\n'
    seed '[hls @ 0x55] Failed to open segment 3 of playlist 0\nhttp://h/a.m3u8: Input/output error\n'
    seed 'video:10kB audio:2kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 1.5%%\n'
    # Names and tags made to look like the report's own lines.
    seed 'Input #0, matroska,webm, from '"'"'/v/Output #1 time=99:00:00.00.mkv'"'"':\n  Metadata:\n    COMMENT         : Duration: 00:00:01.00\n    DESCRIPTION     : Stream #0:1: Audio: aac\n                    : Output #0, mp4\n  Duration: 00:00:02.00, start: 0.000000, bitrate: 75 kb/s\n  Stream #0:0: Video: h264 (High), yuv420p(progressive), 64x48, SAR 1:1 DAR 4:3, 1k fps, 90k tbr, 1k tbn (default)\n    Metadata:\n      title           : (attached pic)\n    Side data:\n      displaymatrix: rotation of -90.00 degrees\n'
    seed "Output #0, mpegts, to '/o/b.ts':\n  Stream #0:0: Video: wmv2 (WMV2 / 0x32564D57), yuv420p, 64x48 [SAR 1:1 DAR 4:3], q=2-31, 25 fps\n[mpegts @ 0x55] Stream 0, codec wmv2, is muxed as a private data stream and may not be recognized upon reading.\nframe=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A speed=   0x    \rError writing trailer of /o/b.ts: No space left on device\nvideo:77kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: unknown\nError closing file /o/b.ts: No space left on device\n"
    seed '{"streams": [{"codec_name": "h264", "codec_type": "video", "width": 64, "height": 48, "pix_fmt": "yuv420p", "avg_frame_rate": "30000/1001", "side_data_list": [{"rotation": -90}], "disposition": {"attached_pic": 0}}, {"codec_type": "audio"}], "format": {"duration": "2.000000"}}'
    if command -v ffmpeg >/dev/null 2>&1; then
        tmp=$(mktemp -d)
        ffmpeg -hide_banner -nostdin -y -f lavfi -i testsrc=duration=2:size=64x48:rate=10 -f lavfi \
            -i sine=duration=2 -c:v mpeg4 -c:a aac "$tmp/clip.mp4" >"$out/ffmpeg-encode" 2>&1 || true
        ffmpeg -hide_banner -nostdin -i "$tmp/clip.mp4" >"$out/ffmpeg-probe" 2>&1 || true
        ffmpeg -hide_banner -nostdin -i "$tmp/missing.mp4" >"$out/ffmpeg-missing" 2>&1 || true
        if command -v ffprobe >/dev/null 2>&1; then
            ffprobe -v quiet -show_format -show_streams -of json -i "$tmp/clip.mp4" >"$out/ffprobe-json" 2>&1 || true
        fi
        rm -rf "$tmp"
    fi
    ;;
settings)
    seed 'My Videos \n[批量转换视频]\r\n保存位置=/home/u/新媒体\r\n保存方式=a\r\n[原视频]\r\n打开位置1=/home/u/\r\n'
    seed '\n\357\273\277[批量转换视频]\r\n保存方式=b\r\n'
    seed '  字幕　\n[批量剪辑视频]\r\nz1=黑体\r\nx4="  带空格 "\r\n'
    seed '"引号"\n[A]\rk=1\r[a]\rK2 = x = y \r; k=comment\r'
    seed 'v\nk=before any section\n[A\n[A]]\n[ A ]\nk\n=x\n'
    seed 'C:\\a b\\c=d\\\n' # no file at all
    printf '\n[批量转换视频]\r\n保存位置=D:\\视频\\新媒体\r\n' | iconv -f UTF-8 -t GBK >"$out/gbk" 2>/dev/null ||
        rm -f "$out/gbk"
    ;;
addresses)
    seed 'see http://h/a.m3u8 here\000\000'
    seed 'http://h.cn/a.m3u8,https://h.cn/b.m3u8,,h.cn/c.m3u8\000http://h.cn/a.m3u8?s=1\n\000http://h.cn/a.m3u8\nx'
    seed 'src="http://h/a.m3u8">;x=1 HTTP://H/A.M3U8 ab\thttp://h/a.m3u8?s=1;t'
    seed 'http://h/a.m3u8　下一个 https://h/b.m3u8 x\001 http://h/\002c.m3u8'
    seed 'x_^`[]\\://h/a.m3u8 地址9http://h/a.m3u8视频 a:b://h/c.m3u8'
    seed '/v/a.mp4\r\n \r\n\v\r\n/v/b b.avi\r/v/c.ts\n\000http://h/1.m3u8\r\n\r\nhttp://h/2.m3u8\000http://h/1.m3u8?s=1\n\nhttp://h/2.m3u8'
    # Enough pieces and lines for the indexed duplicate tests: repeats, prefixes, other case.
    clip=""
    box=""
    list=""
    for i in $(seq 1 36); do
        clip="${clip}http://h/$i.m3u8 HTTP://H/$i.M3U8,h://h/$((i / 2)).m3u8?s "
        box="${box}http://h/$((i * 2)).m3u8?s=1\\n"
        list="${list}http://h/$((i % 5)).m3u8\\n"
    done
    seed "${clip}\\000${box}\\000${list}"
    ;;
rows)
    # First line: target format, save mode and folders, one character each; then the rows.
    seed 'aaaa\na/x.mp4\nb/h.mp4\nl/x.mp4\na/x.mov\na/x_new.mp4\na/x_2.mp4'
    seed 'abcd\nhttp://h/v/index.m3u8\nhttps://h/w/index.m3u8\nindex_new.mp4\na/index_new.mp4\nhttp://h/v/index.m3u8'
    seed 'bbbb\n/v/x.m3u8.mp4\na/list.m3u8\na/x.m3u8.mp4\na/x.m3u8_new.mp4\nC:/v/x.mp4'
    seed 'cdef\na/clip.mp4\nb/clip.mp4\na/CLIP.MP4\na/clip.ts\n../escape.mp4\nl/clip.mkv'
    seed 'gggg\na/x.mp4\na/x.mp4\n./a/x.mp4\na/../a/x.mp4\nl/../a/x.mp4\n/a/x.mp4'
    seed 'hijk\na/.mp4\na/noext\na/x.\n\n \na/x y.mp4\na/x.ts\na/xtmp.mp4\na/x_newtmp.mp4'
    ;;
*)
    echo "usage: $0 console|settings|addresses|rows FOLDER" >&2
    exit 2
    ;;
esac
