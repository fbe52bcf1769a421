#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

// "第二步：选择目标媒体格式": one radio button per target, MP4 chosen at first.
// The choice is not stored; a conversion reads it once when it starts.
class FormatGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit FormatGroup(QWidget *parent = nullptr);

    // "mp4" … "wmv"; "mp3" when none of the video formats is chosen.
    QString targetExtension() const;
    const QList<QRadioButton *> &buttons() const { return m_buttons; }

private:
    QList<QRadioButton *> m_buttons;
};
