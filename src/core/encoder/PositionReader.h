#pragma once

#include <QString>
#include <QStringView>

// Reads the encoder's progress position from its status lines, and from nothing else. A status
// line is made of key=value fields from its very start ("frame=   50 fps=0.0 q=-1.0 size=  43kB
// time=00:00:01.96 bitrate= 179.2kbits/s speed=46x"); a "time=" inside any other line (the name of
// an input in its header, an error message quoting a path) is not a position.
// The console is fed piece by piece, one read at a time. Whether the line under way is a status line
// is kept between pieces (a header cut by a read stays a header); each piece is otherwise read on
// its own, as the encoder's progress always has been: its first position is the one whose "time="
// lies in it whole, and a "time=" or its value cut by the read gives none. A plain value, one per
// run.
class PositionReader
{
public:
    // Reads the next piece of the console. Returns the first position completed in it ("H:MM:SS",
    // the hours whole, the fraction cut off), or an empty text when none was.
    QString feed(QStringView text);

    // The last position read so far; empty when none.
    QString last() const { return m_last; }
    // The last position in seconds, its fraction kept (as far as it has arrived); -1 when none.
    double lastSeconds() const;

private:
    // PieceStart and Skip: a piece that begins inside a status line (one that has had a whole
    // "key=") may begin inside a field cut by the read; what comes before its first whole "key="
    // is passed over. A line cut before its first "key=" is read on as one text.
    enum class State { LineStart, PieceStart, Key, AfterEquals, Value, Gap, Skip, NotStatus };

    void append(QChar c, QString &found);
    void fail(QChar c);

    State m_state = State::LineStart;
    QString m_key;
    QString m_value;
    bool m_inTime = false;       // the value being read is the position of its line
    bool m_tentative = false;    // before the first whole key of a piece that began inside a status line
    bool m_lineHasField = false; // the line under way has had a whole "key=": it is a status line so far
    bool m_keyInPiece = false;   // the key being read began in the current piece
    QString m_last;
    QString m_lastValue; // the whole value of the last position, with its fraction
};
