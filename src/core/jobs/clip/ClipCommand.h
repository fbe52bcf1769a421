#pragma once

#include "core/encoder/EncoderCommand.h"
#include "core/encoder/MediaFacts.h"
#include "core/jobs/clip/ClipGraph.h"
#include "core/jobs/clip/ClipParameters.h"

#include <QString>
#include <QStringList>

// The one encoder command that makes a row's new video:
//   {global options} [-ss H] [-t L] -i {source} {inputs of the images and the sound}
//   [custom arguments "在选项前执行"] [-filter_complex {graph}] -map {video} (-map {sound} | -an)
//   [-ar N] [-shortest] [custom arguments "在选项后执行"] {codecs and compression} -y {output}
// Trimming seeks in the source (-ss) and limits what is read of it (-t), so that the speed
// change applies to what is left. The custom arguments after the options still come before the
// compression, as the option's tip says. Pure.
namespace ClipCommand
{

struct Plan {
    EncoderCommand command;    // empty when the row cannot be made
    QString failure;           // the row's status then
    QStringList notes;         // options left out for this row
    double outputSeconds = -1; // the new video's expected length; -1 when unknown
    bool withSound = false;    // the new video has a sound
};

Plan build(const ClipParameters &p, const QStringList &globalOptions, const QString &targetExtension,
           const QString &source, const MediaFacts &facts, const ClipRowResources &resources,
           const QString &output);

// The formats of "第三步：选择新视频格式", in the order of its buttons.
const QStringList &targetExtensions();

// The codec and compression arguments of a target: H.264 and AAC, or the Windows Media codecs
// for "wmv". "压缩视频容量" sets the quality: "模式一" from the strength (stronger, smaller and
// less sharp), "模式二" visually lossless.
QStringList encoding(const QString &targetExtension, const ClipOptionsRecord &options, bool withSound);

} // namespace ClipCommand
