#pragma once

#include <QString>

// Reads from the encoder's console whether a run failed because the target container would not
// take what it was given, before the first packet was written: it could not write the header
// ("Could not find tag for codec flv1 … codec not currently supported in container", "Codec mpeg4
// is not supported in the official FLV …", "vp9 only supported in MP4", "Could not write header
// … Invalid argument"), or could not set up an output stream. Such a run can still succeed by
// re-encoding what it copied; any other failure (a missing file, damaged input) cannot.
namespace ContainerRefusal
{

// True when the run output says the container refused the run. The output may be cut into
// chunks at any byte, so a marker broken by a chunk boundary is still recognised.
bool refused(const QString &runOutput);

} // namespace ContainerRefusal
