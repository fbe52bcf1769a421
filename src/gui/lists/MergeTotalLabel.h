#pragma once

#include <QWidget>

class QLabel;

// "可生成              个新视频" with the merge total standing over the blanks.
class MergeTotalLabel : public QWidget
{
    Q_OBJECT
public:
    explicit MergeTotalLabel(QWidget *parent = nullptr);

    void setTotal(qint64 total);
    // The number as shown; the merge job reads the total from here.
    qint64 total() const;
    QLabel *caption() const { return m_caption; }
    QLabel *number() const { return m_number; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_caption;
    QLabel *m_number;
};
