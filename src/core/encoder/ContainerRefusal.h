#pragma once

#include <QString>

// Reads from the encoder's console whether a run failed because the target container would not
// take what it was given, before the first packet was written. Such a run can still succeed by
// re-encoding what it copied; any other failure (a missing file, damaged input) cannot.
namespace ContainerRefusal
{

// The container named a codec it cannot hold ("Could not find tag for codec flv1 … codec not
// currently supported in container", "Codec mpeg4 is not supported in the official FLV …",
// "Video codec wmv2 not compatible with flv", "Audio codec opus not compatible with flv",
// "VP8 muxing is currently not supported", "vp9 only supported in MP4").
bool refusedCodec(const QString &runOutput);

// Any refusal of the container before the first packet: one that names a codec, or a header it
// could not write, or an output stream it could not set up, whatever the words before it.
bool refused(const QString &runOutput);

// Both take the output cut into chunks at any byte: a marker broken by a chunk boundary is still
// recognised.

} // namespace ContainerRefusal
