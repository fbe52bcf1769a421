#include "core/encoder/PositionReader.h"

namespace
{

// Keys and values of a status line are short; anything longer is no status line's.
constexpr int kMaxKey = 16;
constexpr int kMaxValue = 40;

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "H:MM:SS" exactly: one or more hour digits, then two digits each for minutes and seconds. A
// negative time, "N/A" or a value not complete yet is none.
bool isWholeTime(const QString &value)
{
    int i = 0;
    while (i < value.size() && isDigit(value.at(i)))
        ++i;
    return i > 0 && value.size() == i + 6 && value.at(i) == QLatin1Char(':') && isDigit(value.at(i + 1)) &&
           isDigit(value.at(i + 2)) && value.at(i + 3) == QLatin1Char(':') && isDigit(value.at(i + 4)) &&
           isDigit(value.at(i + 5));
}

} // namespace

QString PositionReader::feed(QStringView text)
{
    QString found;
    // A key cut by the previous read is not this piece's: a time it names is none.
    m_keyInPiece = false;
    if (m_lineHasField && m_state != State::LineStart && m_state != State::NotStatus) {
        m_state = State::PieceStart;
        m_tentative = true;
        m_inTime = false;
    }
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            m_state = State::LineStart;
            m_inTime = false;
            m_tentative = false;
            m_lineHasField = false;
            continue;
        }
        switch (m_state) {
        case State::NotStatus:
            break;
        case State::Skip:
            if (c == QLatin1Char(' '))
                m_state = State::Gap;
            break;
        case State::LineStart:
        case State::PieceStart:
        case State::Gap:
            if (c == QLatin1Char(' ') && m_state != State::LineStart)
                break;
            if (isLetter(c)) {
                m_key = c;
                m_keyInPiece = true;
                m_state = State::Key;
            } else {
                fail(c);
            }
            break;
        case State::Key:
            if (isLetter(c) && m_key.size() < kMaxKey) {
                m_key += c;
            } else if (c == QLatin1Char('=')) {
                m_value.clear();
                m_inTime = false;
                m_tentative = false;
                m_lineHasField = true;
                m_state = State::AfterEquals;
            } else {
                fail(c);
            }
            break;
        case State::AfterEquals:
        case State::Value:
            if (c == QLatin1Char(' ')) {
                if (m_state == State::Value) {
                    m_state = State::Gap;
                    m_inTime = false;
                }
            } else if (c == QLatin1Char('=')) {
                fail(c);
            } else {
                m_state = State::Value;
                append(c, found);
            }
            break;
        }
    }
    return found;
}

void PositionReader::fail(QChar c)
{
    // Until its first whole key, a piece may hold the rest of a field cut by the read: passed over
    // up to the next blank.
    m_state = !m_tentative ? State::NotStatus : c == QLatin1Char(' ') ? State::Gap : State::Skip;
    m_inTime = false;
}

void PositionReader::append(QChar c, QString &found)
{
    if (m_value.size() >= kMaxValue)
        return;
    m_value += c;
    if (m_inTime) {
        m_lastValue = m_value;
        return;
    }
    if (!m_keyInPiece || m_key != QLatin1String("time") || !isWholeTime(m_value))
        return;
    m_inTime = true;
    m_last = m_value;
    m_lastValue = m_value;
    if (found.isEmpty())
        found = m_value;
}

double PositionReader::lastSeconds() const
{
    if (m_last.isEmpty())
        return -1;
    const int colon = m_lastValue.indexOf(QLatin1Char(':'));
    const double hours = m_lastValue.left(colon).toDouble();
    const double minutes = m_lastValue.mid(colon + 1, 2).toDouble();
    // The fraction as far as it has come: "01.9" of "01.96" still reads, a lone "." does not add.
    QString seconds = m_lastValue.mid(colon + 4);
    int end = 0;
    while (end < seconds.size() &&
           (isDigit(seconds.at(end)) || (end == 2 && seconds.at(end) == QLatin1Char('.'))))
        ++end;
    seconds.truncate(end);
    return hours * 3600 + minutes * 60 + seconds.toDouble();
}
