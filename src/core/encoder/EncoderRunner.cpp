#include "core/encoder/EncoderRunner.h"

#include "core/encoder/RunningChildren.h"

EncoderRunner::EncoderRunner(const QString &encoderPath, RunningChildren *children)
    : m_encoderPath(encoderPath), m_children(children)
{
}

RunResult EncoderRunner::run(const EncoderCommand &, const ProgressHandler &) const
{
    return {}; // not yet
}
