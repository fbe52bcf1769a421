#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// "正在初始化程序": covers the main window while a missing encoder is being fetched, with one
// line under its text that tells how the fetching goes or why it stopped. A one-second poll
// closes it as soon as the encoder file exists; the user may close it at any time, and the
// provisioning goes on regardless. Window thread.
class InitialisingWindow : public QDialog
{
    Q_OBJECT

public:
    explicit InitialisingWindow(const QString &encoder, QWidget *parent = nullptr);

    void setStatusLine(const QString &line);
    QString statusLine() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void poll();

    const QString m_encoder;
    QLabel *m_status;
    QTimer m_poll;
};
