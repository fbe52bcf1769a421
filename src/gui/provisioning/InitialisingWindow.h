#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;

// "正在初始化程序": covers the main window while a missing encoder is being fetched, with one
// line under its text that tells how the fetching goes. A one-second poll closes it as soon as the
// encoder file exists; the user may close it at any time, and the provisioning goes on regardless.
// Once the provisioning has failed, the failure and why take the place of the waiting text and its
// picture, and a button closes the window. Window thread.
class InitialisingWindow : public QDialog
{
    Q_OBJECT

public:
    explicit InitialisingWindow(const QString &encoder, QWidget *parent = nullptr);

    void setStatusLine(const QString &line);
    QString statusLine() const;

    // The provisioning stopped without an encoder: `failure` ("下载失败"), and `reason` below it
    // (none where the failure says it all).
    void showFailure(const QString &failure, const QString &reason);
    bool hasFailed() const { return m_failed; }
    QLabel *waitingText() const { return m_text; }
    QLabel *picture() const { return m_image; }
    QLabel *failureText() const { return m_failure; }
    QLabel *reasonText() const { return m_reason; }
    QPushButton *closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void poll();

    const QString m_encoder;
    QLabel *m_text;
    QLabel *m_image;
    QLabel *m_status;
    QLabel *m_failure;
    QLabel *m_reason;
    QPushButton *m_close;
    bool m_failed = false;
    QTimer m_poll;
};
