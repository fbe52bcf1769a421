#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QThread;

// The window that collects playlist addresses, typed, pasted or picked up from the clipboard,
// and works out the conversion list's new rows. The caller opens it modal, and on acceptance
// rebuilds the list from rows(). The transfer runs on a worker thread so that a box of many
// thousand addresses does not freeze the window; closing the window ends it and drops its result.
class StreamAddressDialog : public QDialog
{
    Q_OBJECT

public:
    // listSources: the source cells of the conversion list, first row first.
    explicit StreamAddressDialog(const QStringList &listSources, QWidget *parent = nullptr);
    ~StreamAddressDialog() override;

    // The conversion list's rows after the transfer; meaningful once the window was accepted.
    QStringList rows() const { return m_rows; }

    QCheckBox *autoPasteBox() const { return m_autoPasteBox; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPlainTextEdit *addressBox() const { return m_addressBox; }
    QCheckBox *filterBox() const { return m_filterBox; }
    QPushButton *okButton() const { return m_okButton; }

    void done(int result) override;

private:
    void setWatching(bool on);
    void watchClipboard();
    void startTransfer();
    void finishTransfer();
    void endTransfer();

    const QStringList m_listSources;
    QCheckBox *m_autoPasteBox;
    QPushButton *m_clearButton;
    QPlainTextEdit *m_addressBox;
    QCheckBox *m_filterBox;
    QPushButton *m_okButton;
    QTimer m_watch;
    QThread *m_worker = nullptr;
    // Written by the worker only; read here once the worker has finished.
    QStringList m_transferred;
    QStringList m_rows;
};
