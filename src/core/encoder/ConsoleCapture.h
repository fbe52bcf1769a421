#pragma once

#include "core/encoder/PositionReader.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

// What one run of the encoder printed, built read by read as the runner receives it. Keeps two
// texts of it:
//   - the Run output: every read normalised and followed by CR LF, the form progress handlers and
//     callers have always been given (a read boundary shows as a line end there);
//   - the console: the text exactly as the encoder wrote it, with no trace of the reads. Every
//     reader of facts and reports parses this one, so a boundary can never fall inside a word.
// Also the status of the latest read and the latest position of the status lines. A plain value,
// one per run, on the runner's thread.
class ConsoleCapture
{
public:
    // Takes one read. Returns false when nothing is left of it once normalised (an empty read, or
    // one that starts with a zero byte): such a read reports no progress.
    bool add(const QByteArray &read);

    const QString &output() const { return m_output; }
    // Decoded from all bytes at once: an undecodable byte at the end of a read cannot change the
    // text that follows it.
    QString console() const { return QString::fromUtf8(m_console); }
    QString status() const { return m_status; }
    // The first position completed in the latest read that had one ("H:MM:SS"); empty before.
    QString position() const { return m_position; }
    // The reader of the status lines, which knows the last position of all.
    const PositionReader &positions() const { return m_positions; }
    bool sawInputLoss() const { return m_inputLoss; }
    // Whether the console so far holds the whole description of the run's inputs: it has a line
    // that ends it (ConsoleReport::describesInputs, `names`, the command's files, masked), or a
    // status line. Cheap on a read that brings no line that could end the description; once true,
    // true for good.
    bool describedInputs(const QStringList &names);

private:
    // FFmpeg writes UTF-8; stateful decoders keep a character whose bytes straddle two reads.
    QStringDecoder m_chunkDecoder{QStringDecoder::Utf8};
    QStringDecoder m_pieceDecoder{QStringDecoder::Utf8};
    QString m_output;
    QByteArray m_console;
    QString m_status;
    PositionReader m_positions;
    QString m_position;
    bool m_inputLoss = false;
    qsizetype m_searched = 0; // bytes of the console searched for an end of the description
    bool m_described = false;
};
