/*
 * Collects the encoder's output read by read. add() feeds the same bytes to the raw console, the
 * position reader and the normalised output; describedInputs() then parses the raw console.
 */
#include "core/encoder/ConsoleCapture.h"

#include "core/encoder/ConsoleReport.h"
#include "core/encoder/ProgressParser.h"

bool ConsoleCapture::add(const QByteArray &read)
{
    m_console += read;
    const QString position = m_positions.feed(QString(m_pieceDecoder.decode(read)));
    if (!position.isEmpty())
        m_position = position;

    // The raw bytes and the position are already recorded here, so a read that normalises to
    // nothing is still kept in the console.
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

bool ConsoleCapture::describedInputs(const QStringList &names)
{
    // A status line comes only once the encoder writes.
    if (m_described || !m_positions.last().isEmpty())
        return m_described = true;
    // A marker cut by the last read is searched again whole.
    const qsizetype from = qMax<qsizetype>(0, m_searched - 16);
    // Stepping back 16 bytes covers the longer marker, "Stream mapping:" with its 15.
    m_searched = m_console.size();
    if (m_console.indexOf("Output #", from) < 0 && m_console.indexOf("Stream mapping:", from) < 0)
        return false;
    // The byte search is only a cheap gate, as a file name may hold a marker too; the masked lines
    // decide.
    m_described = ConsoleReport::describesInputs(ConsoleReport::lines(console(), names));
    return m_described;
}
