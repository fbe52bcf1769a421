#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// The bottom of a terminal while items run: one line per running item, rewritten in place, with
// the lines of finished items printed above them for good. render() gives the text that brings
// the terminal from what was drawn last to the current state, using only carriage return,
// cursor-up, cursor-down, erase-line and erase-below sequences. It first clears everything it drew last time
// and only then prints, so a finished line that wraps never lands on a live line's leftovers.
// Running lines should fit the terminal's width; one that does not, or one that a narrower
// window reflowed onto several rows, is counted by the rows it takes. Used on one thread.
class ProgressBoard
{
public:
    // Shows or replaces the line of a running item. Items are drawn in the order of their keys.
    void setRunning(int key, const QString &line);
    // Ends an item's running line and prints `line` above the board.
    void finish(int key, const QString &line);
    // Prints a line above the board.
    void print(const QString &line);

    // For a terminal `columns` wide now. Empty when nothing changed since the last call.
    QString render(int columns);
    // Screen rows the live region takes on a terminal `columns` wide.
    int drawnRows(int columns) const;

private:
    QMap<int, QString> m_running;
    QStringList m_above;
    QVector<int> m_drawnWidths; // display widths of the running lines drawn last
    bool m_dirty = false;
};
