#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

// A tab's choice of target format: one radio button per target, the first chosen at first.
// The choice is not stored; a job reads it once when it starts.
class FormatGroup : public QGroupBox
{
    Q_OBJECT

public:
    struct Choices {
        QString title;
        QStringList captions;   // one per button
        QStringList extensions; // "mp4" …, one per caption
    };

    explicit FormatGroup(const Choices &choices, QWidget *parent = nullptr);

    // The extension of the chosen button; the last one when none is chosen.
    QString targetExtension() const;
    // Chooses the button of `extension`; false (and nothing changes) for one it has none for.
    bool setTargetExtension(const QString &extension);
    const QList<QRadioButton *> &buttons() const { return m_buttons; }

private:
    QStringList m_extensions;
    QList<QRadioButton *> m_buttons;
};
