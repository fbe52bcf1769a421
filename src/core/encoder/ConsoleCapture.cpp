/*
 * Sends each read down two paths: raw bytes to the console and the position reader, normalised
 * bytes to the output, status and loss flag. Each path has its own decoder, as their bytes can
 * differ.
 */
#include "core/encoder/ConsoleCapture.h"

#include "core/encoder/ProgressParser.h"

bool ConsoleCapture::add(const QByteArray &read)
{
    m_console += read;
    const QString position = m_positions.feed(QString(m_pieceDecoder.decode(read)));
    if (!position.isEmpty())
        m_position = position;

    const QString chunk = m_chunkDecoder.decode(ProgressParser::normalizeChunk(read));
    if (chunk.isEmpty())
        return false;
    m_status = ProgressParser::statusOf(chunk);
    if (ProgressParser::reportsInputLoss(chunk))
        m_inputLoss = true;
    m_output += chunk;
    m_output += QLatin1String("\r\n");
    return true;
}
