#pragma once

#include "core/encoder/MediaFacts.h"
#include "core/jobs/clip/ClipParameters.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// The files one row of a clip batch reads besides its source.
struct ClipRowResources {
    QString audio; // "合并音频文件": the file for this row (one file, or one drawn from the folder)
    QString background;   // "添加视频背景图片": the image for this row
    QSize backgroundSize; // its size as the encoder reports it
    QString watermark;
    QString upperImage;
    QString lowerImage;
    QString fontFile;   // the subtitle font's file
    QString textFile;   // a file that holds the subtitle text (never put into the graph itself)
    QString transition; // "随机转场": the transition drawn for this row (an xfade name)
};

// The filter graph of one row, built from the batch's parameters, what the encoder reports of the
// source and the row's files. Pure; the graph text is what "-filter_complex" receives.
//
// The video passes the ticked options in this fixed order, so that each works on the frame it is
// meant for:
//   1. "去除视频水印" delogo and 2. "画面裁切" crop, both in the source's own pixels;
//   3. "水平翻转" hflip, "垂直翻转" vflip; 4. "顺时90度"/"逆时90度" transpose;
//   5. "竖屏改横屏"/"横屏改竖屏": the frame of the other orientation (the sides swapped), the
//      video fitted in the middle over a blurred, enlarged copy of itself;
//   6. "虚化边框背景": the video shrunk over its own blurred full frame;
//   7. "修改视频尺寸" scale; 8. "添加视频背景图片": the video shrunk onto the image;
//   9. "播放倍速" setpts; 10. "帧速率" fps (the source's rate after a speed change);
//  11. "视频锐化" unsharp, "色彩变幻效果" (the hue swings ±40° over six seconds), "视频去色"
//      hue=s=0, "光晕效果" (a soft bloom: the blurred brightness screened over the picture),
//      "闪烁光晕" (the same bloom flashing up every 1.5 seconds);
//  12. "添加图片水印" overlay, "添加上下图片水印" two overlays scaled to the frame's width;
//  13. "添加滚动字幕" drawtext;
//  14. "渐入效果" fade in over the first second, "随机转场" an xfade from black over the first
//      second;
//  15. an odd width or height is cut to the even size the encoders need.
// The sound: "播放倍速" atempo (chained within its range), then "合并音频文件" (the new sound,
// looped, replaces a removed sound at full volume and is then cut at the new video's length, or is
// mixed lower under the original, whose length it then takes).
// Everything that depends on the frame size is computed here from the reported size.
class ClipGraph
{
public:
    // An input after the source (input 1, 2, …): its options, then "-i" and its path.
    struct Input {
        QStringList options;
        QString path;
    };

    ClipGraph(const ClipParameters &p, const MediaFacts &facts, const ClipRowResources &resources,
              double outputSeconds);

    const QVector<Input> &inputs() const { return m_inputs; }
    // Empty when neither the picture nor the sound is filtered.
    QString text() const { return m_statements.join(QLatin1Char(';')); }
    // What "-map" takes: "[v]" or the source's stream ("0:v:0").
    QString videoMap() const { return m_videoMap; }
    // Empty when the new video has no sound.
    QString audioMap() const { return m_audioMap; }
    // Options that had to be left out for this row (see ClipJobTexts).
    QStringList notes() const { return m_notes; }
    QSize frameSize() const { return m_size; }

    // The atempo filters that change the tempo by `factor`, each within 0.5 … 2.
    static QStringList tempoFilters(double factor);
    // A decimal without trailing zeros: 2.5 → "2.5", 3.0 → "3", 1/1.1 → "0.909091".
    static QString number(double value);

    class Chain;

private:
    void buildVideo(const ClipParameters &p, const MediaFacts &facts, const ClipRowResources &res,
                    double outputSeconds);
    void buildAudio(const ClipParameters &p, const MediaFacts &facts, const ClipRowResources &res,
                    double outputSeconds);
    QString addInput(const QString &path, const QStringList &options = {});
    QString fresh(const QString &kind);
    int statement(const QString &text);
    void fitOnto(Chain &video, const QString &background, QSize canvas, QSize fitted, QPoint at,
                 bool shortest = false);
    void bloom(Chain &video, int sigma, const QString &layerFilter, const QString &opacity);

    QVector<Input> m_inputs;
    QStringList m_statements;
    int m_count = 0;
    QString m_videoMap;
    QString m_audioMap;
    QStringList m_notes;
    QSize m_size;
};
