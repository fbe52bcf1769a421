#pragma once

#include <QString>

// Reads from the encoder's console whether a run failed because the target container cannot hold
// the video codec it was asked to copy ("Could not find tag for codec flv1 … codec not currently
// supported in container", "Codec mpeg4 is not supported in the official FLV …",
// "Video codec wmv2 not compatible with flv"). Such a copy can still succeed by re-encoding the
// video; any other failure (a missing file, damaged input) cannot. Meant for runs that copy the
// video and encode everything else, so a codec the container refuses is the video's; where FLV
// says the refused codec is audio, the answer is no.
namespace ContainerRefusal
{

// True when the run output says the container refused the video codec. The output may be cut
// into chunks at any byte, so a marker broken by a chunk boundary is still recognised.
bool refusedVideoCodec(const QString &runOutput);

} // namespace ContainerRefusal
