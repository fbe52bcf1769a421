#include "gui/streams/PlainTextMirror.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace
{

// The characters that toPlainText() turns into plain ones; selectedText() leaves them as they are.
void makePlain(QString &text)
{
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0xFDD0: // beginning of a frame
        case 0xFDD1: // end of a frame
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
}

} // namespace

PlainTextMirror::PlainTextMirror(QTextDocument *document, QObject *parent)
    : QObject(parent), m_document(document), m_text(document->toPlainText())
{
    connect(document, &QTextDocument::contentsChange, this, &PlainTextMirror::update);
}

void PlainTextMirror::update(int from, int charsRemoved, int charsAdded)
{
    ++m_revision;
    // The document ends in a block separator that the plain text leaves out; a change of the whole
    // document counts it in both numbers.
    const int length = m_document->characterCount() - 1;
    if (from < 0 || from > m_text.size() || from > length) {
        m_text = m_document->toPlainText();
        return;
    }
    QTextCursor added(m_document);
    added.setPosition(from);
    added.setPosition(std::min(from + charsAdded, length), QTextCursor::KeepAnchor);
    QString text = added.selectedText();
    makePlain(text);
    m_text.replace(from, std::min<qsizetype>(charsRemoved, m_text.size() - from), text);
    // Should Qt ever report a change this does not follow, the copy starts afresh.
    if (m_text.size() != length)
        m_text = m_document->toPlainText();
}
