#include "cli/ProgressBoard.h"

#include "cli/ItemLines.h"

namespace
{
const QString Escape = QStringLiteral("\x1b[");
} // namespace

void ProgressBoard::setRunning(int key, const QString &line)
{
    auto it = m_running.find(key);
    if (it != m_running.end() && it.value() == line)
        return;
    m_running.insert(key, line);
    m_dirty = true;
}

void ProgressBoard::finish(int key, const QString &line)
{
    m_running.remove(key);
    print(line);
}

void ProgressBoard::print(const QString &line)
{
    m_above << line;
    m_dirty = true;
}

int ProgressBoard::drawnRows(int columns) const
{
    int rows = 0;
    for (int width : m_drawnWidths)
        rows += columns > 0 && width > columns ? (width + columns - 1) / columns : 1;
    return rows;
}

QString ProgressBoard::render(int columns)
{
    if (!m_dirty)
        return {};
    m_dirty = false;
    // To the first column (the terminal's echo of a typed ^C may have moved the cursor), up to
    // the first row drawn last time (a narrower window may have reflowed a line onto two), and
    // everything from there down cleared before anything is printed.
    QString text = QStringLiteral("\r");
    const int rows = drawnRows(columns);
    if (rows > 0) {
        text += Escape + QString::number(rows) + QLatin1Char('A');
        // Row by row first: erasing below from the screen's top corner makes some terminals (tmux)
        // save the whole screen, live lines and all, into the scrollback before they clear it.
        for (int row = 0; row < rows; ++row)
            text +=
                Escape + QStringLiteral("2K") + (row + 1 < rows ? Escape + QStringLiteral("1B") : QString());
        if (rows > 1)
            text += Escape + QString::number(rows - 1) + QLatin1Char('A');
    }
    text += Escape + QLatin1Char('J');
    for (const QString &above : std::as_const(m_above))
        text += above + QLatin1Char('\n');
    m_above.clear();
    m_drawnWidths.clear();
    for (const QString &running : std::as_const(m_running)) {
        text += running + QLatin1Char('\n');
        m_drawnWidths << ItemLines::displayWidth(running);
    }
    return text;
}
