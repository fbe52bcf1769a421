#pragma once

#include "core/settings/IniFile.h"

#include <QString>

// Every option of the clip tab as a plain value: what the panel shows, what the settings file
// section "批量剪辑视频" keeps (keys x4 … x36) and what a clip job reads. A default-constructed
// record holds what loading a section without any of these keys gives.
//
// Texts are kept as the controls show them; drop-down choices as their item text. The record
// knows nothing of widgets and may be copied to any thread.
struct ClipOptionsRecord {
    bool trimHead = false;
    QString trimHeadSeconds = QStringLiteral("3");
    bool trimTail = false;
    QString trimTailSeconds = QStringLiteral("2");
    bool frameRate = false;
    QString frameRateValue = QStringLiteral("25");
    bool sharpen = false;
    bool decolour = false;
    bool removeSound = false;
    bool flashGlow = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool rotateClockwise = false;
    bool rotateCounterClockwise = false;
    bool fadeIn = false;
    bool colourShift = false;
    bool glow = false;

    bool subtitle = false;
    QString subtitleText;
    // The font box's entry, "family(file name)"; see FontList for the font file it names.
    QString subtitleFont = QStringLiteral("黑体");
    QString fontSize = QStringLiteral("35");
    QString scrollDirection = QStringLiteral("向左");
    QString shadow = QStringLiteral("0");
    QString scrollSpeed = QStringLiteral("2");
    // red + 256 × green + 65536 × blue
    int textColour = 65535;
    QString bottomDistance = QStringLiteral("30");

    bool mergeAudio = false;
    // One audio file, or a folder of them ending with a separator.
    QString audioPath;

    bool imageWatermark = false;
    QString watermarkPath;
    QString watermarkLeft = QStringLiteral("10");
    QString watermarkTop = QStringLiteral("10");

    bool removeWatermark = false;
    QString removeLeft = QStringLiteral("10");
    QString removeTop = QStringLiteral("10");
    QString removeWidth = QStringLiteral("100");
    QString removeHeight = QStringLiteral("50");

    bool resize = false;
    QString resizeWidth = QStringLiteral("1280");
    QString resizeHeight = QStringLiteral("720");

    bool blurBorder = false;
    QString blurShrink = QStringLiteral("90%");

    bool upperLowerImages = false;
    QString upperImagePath;
    QString lowerImagePath;

    bool portraitToLandscape = false;
    bool landscapeToPortrait = false;

    bool background = false;
    // One image, or a folder of them ending with a separator.
    QString backgroundPath;
    QString newSize = QStringLiteral("背景图");
    QString shrink = QStringLiteral("95%");
    QString position = QStringLiteral("居中");
    QString positionLeft = QStringLiteral("0");
    QString positionTop = QStringLiteral("0");

    bool crop = false;
    QString cropWidth = QStringLiteral("640");
    QString cropHeight = QStringLiteral("360");
    QString cropLeft = QStringLiteral("0");
    QString cropTop = QStringLiteral("0");

    bool compress = false;
    QString compressMode = QStringLiteral("模式二");
    int compressStrength = 10; // 1 … 20

    bool playbackSpeed = false;
    QString speedFactor = QStringLiteral("1.1");

    // The main window's encoder options, kept with the clip options.
    bool threads = false;
    QString threadCount = QStringLiteral("2");
    bool gpu = false;

    bool advanced = false;
    // "在选项前执行" rather than "在选项后执行".
    bool advancedBeforeOptions = false;
    bool sampleRate = false;
    QString sampleRateValue = QStringLiteral("48");
    bool randomTransition = false;

    // The stored form: the 72 keys x4 … x36 with their texts, in the section's order.
    QList<IniFile::Entry> toValues() const;

    // The record a section holding these values loads as: a missing key takes its default and
    // every value is normalised as the controls would take it (see the .cpp). Key names compare
    // without regard to case. Applying it to toValues() gives the same record back.
    static ClipOptionsRecord fromValues(const QList<IniFile::Entry> &stored);

    // The 72 keys in the section's order, each with the default a load uses.
    static QList<IniFile::Entry> keysAndDefaults();

    // Reads and writes the section of the settings file in one file operation each.
    static ClipOptionsRecord load(const IniFile &settings);
    void save(const IniFile &settings) const;

    // Any of the 30 option check boxes ticked (not the encoder options).
    bool anyOptionTicked() const;

    bool operator==(const ClipOptionsRecord &other) const { return toValues() == other.toValues(); }
    bool operator!=(const ClipOptionsRecord &other) const { return !(*this == other); }
};
