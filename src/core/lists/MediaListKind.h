#pragma once

#include "core/text/UiText.h"

#include <QList>
#include <QString>
#include <QStringList>

// The four source lists of the window.
enum class MediaListKind { Convert, Merge1, Merge2, Clip };

// What differs between the four lists: columns, captions, dialog titles, lock messages and
// which intake features they have. Its texts are shown in the language the program runs in.
struct MediaListProfile {
    MediaListKind kind;
    QList<UiText> headers;
    QList<int> columnWidths;
    UiText heading;
    UiText dialogTitle;
    UiText folderTitle;
    int lastFolderIndex; // n of the settings key "打开位置n"
    UiText deleteCaption;
    UiText lockedDeleteMessage;
    UiText lockedClearMessage;
    bool probesDurations; // folder scans write the duration cell
    bool reorderable;     // rows can be dragged to a new place
    bool hasCountLabel;
    bool hasKeys;         // Delete and Ctrl+A of its own
    bool hasStreamButton; // "添加m3u8视频地址"

    static const MediaListProfile &of(MediaListKind kind);
};
