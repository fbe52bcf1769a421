#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The bottom of a terminal while items run: one line per running item, rewritten in place, with
// the lines of finished items printed above them for good. render() gives the text that brings
// the terminal from what was drawn last to the current state, using only carriage return,
// cursor-up, erase-line and erase-below sequences. Running lines must fit the terminal's width, or the
// cursor-up count would fall short; finished lines may wrap.
class ProgressBoard
{
public:
    // Shows or replaces the line of a running item. Items are drawn in the order of their keys.
    void setRunning(int key, const QString &line);
    // Ends an item's running line and prints `line` above the board.
    void finish(int key, const QString &line);
    // Prints a line above the board.
    void print(const QString &line);

    // Empty when nothing changed since the last call.
    QString render();
    int drawnLines() const { return m_drawn; }

private:
    QMap<int, QString> m_running;
    QStringList m_above;
    int m_drawn = 0;
    bool m_dirty = false;
};
