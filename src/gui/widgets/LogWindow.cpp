/*
 * Shows one log's text in a dialog that copies or closes it. The static opener reads the file
 * once, so lines written to it later do not appear; an unreadable file yields a message in place
 * of the text. The window is then shown without blocking the caller.
 */
#include "gui/widgets/LogWindow.h"

#include "core/lists/ListTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

LogWindow::LogWindow(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent), m_text(new QPlainTextEdit(this)), m_copy(new QPushButton(ListTexts::LogCopy, this))
{
    // The dialog is freed once it closes, so it must be created with new, and a pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(900, 560);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(text);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_copy, QDialogButtonBox::ActionRole);
    // The box's own signals are not connected; the click connection below is what closes the
    // window.
    QPushButton *close = buttons->addButton(ListTexts::LogClose, QDialogButtonBox::RejectRole);
    connect(m_copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(m_text->toPlainText()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_text, 1);
    column->addWidget(buttons);
}

LogWindow *LogWindow::open(const QString &path, const QString &item, QWidget *parent)
{
    QFile file(path);
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                         : ListTexts::LogGone.arg(path);
    auto *window = new LogWindow(ListTexts::LogTitle.arg(item), text, parent);
    window->show();
    return window;
}
