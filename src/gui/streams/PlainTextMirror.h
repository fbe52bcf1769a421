#pragma once

#include <QObject>
#include <QString>

class QTextDocument;

// A copy of a document's plain text, kept up to date change by change. Reading the text of a box
// that holds 100,000 lines through toPlainText() walks the whole document (tens of milliseconds);
// the copy is there at once and can be handed to a worker thread as it stands. Window thread.
class PlainTextMirror : public QObject
{
    Q_OBJECT

public:
    explicit PlainTextMirror(QTextDocument *document, QObject *parent = nullptr);

    // What the document's toPlainText() gives.
    const QString &text() const { return m_text; }
    // Grows with every change of the document.
    quint64 revision() const { return m_revision; }

private:
    void update(int from, int charsRemoved, int charsAdded);

    QTextDocument *m_document;
    QString m_text;
    quint64 m_revision = 0;
};
