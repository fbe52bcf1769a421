#include "cli/ProgressBoard.h"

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

QString ProgressBoard::render()
{
    if (!m_dirty)
        return {};
    m_dirty = false;
    // To the first column (the terminal's echo of a typed ^C may have moved the cursor), then up
    // to the first line drawn last time.
    QString text = QStringLiteral("\r");
    if (m_drawn > 0)
        text += Escape + QString::number(m_drawn) + QLatin1Char('A');
    const auto line = [&text](const QString &content) {
        text += Escape + QStringLiteral("2K") + content + QLatin1Char('\n');
    };
    for (const QString &above : std::as_const(m_above))
        line(above);
    m_above.clear();
    for (const QString &running : std::as_const(m_running))
        line(running);
    // Lines of items that ended and were not replaced.
    text += Escape + QLatin1Char('J');
    m_drawn = int(m_running.size());
    return text;
}
