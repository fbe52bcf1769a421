#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The four progress controls of the main window: batch bar and "i / n" counter, item bar and
// percent label; beside the counter, a label with the batch's estimated time left. Driven by the jobs through
// queued signals, so every call runs on the window's thread. The controls are visible from the start (showing
// "0 / 0" and "0 %"); a job shows them again when it starts and hides them when it ends.
class ProgressPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressPanel(QWidget *parent = nullptr);

    // Item at "0 %", batch at "1 / count" with the bar at 0 of count; all four shown.
    void startBatch(int count);
    void setBatch(int index, int count);
    void setItem(int barValue, const QString &label);
    // Seconds the batch still needs; -1 (unknown) leaves the label empty.
    void setTimeLeft(int seconds);
    // Hides all four and the time left.
    void finishBatch();

    QProgressBar *batchBar() const { return m_batchBar; }
    QLabel *batchLabel() const { return m_batchLabel; }
    QProgressBar *itemBar() const { return m_itemBar; }
    QLabel *itemLabel() const { return m_itemLabel; }
    QLabel *timeLeftLabel() const { return m_timeLeftLabel; }

private:
    void setControlsVisible(bool visible);
    QList<QWidget *> controls() const;

    QProgressBar *m_batchBar;
    QLabel *m_batchLabel;
    QProgressBar *m_itemBar;
    QLabel *m_itemLabel;
    QLabel *m_timeLeftLabel;
};
