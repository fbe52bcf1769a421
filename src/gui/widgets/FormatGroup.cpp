/*
 * Builds a titled grid of radio buttons and maps the checked one to a file extension by its index,
 * which the button and extension lists share.
 */
#include "gui/widgets/FormatGroup.h"

#include <QGridLayout>
#include <QRadioButton>

FormatGroup::FormatGroup(const Choices &choices, QWidget *parent)
    : QGroupBox(choices.title, parent), m_extensions(choices.extensions)
{
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < choices.captions.size(); ++i) {
        auto *button = new QRadioButton(choices.captions.at(i));
        m_buttons.append(button);
        // Four buttons a row: index 5 lands in row 1, column 1.
        grid->addWidget(button, i / 4, i % 4);
    }
    if (!m_buttons.isEmpty())
        m_buttons.first()->setChecked(true);
}

bool FormatGroup::setTargetExtension(const QString &extension)
{
    const qsizetype at = m_extensions.indexOf(extension);
    // The second test rejects an extension that has no button at its index.
    if (at < 0 || at >= m_buttons.size())
        return false;
    m_buttons.at(at)->setChecked(true);
    return true;
}

QString FormatGroup::targetExtension() const
{
    // The last button is not tested, as its answer is also the fallback.
    for (int i = 0; i < m_buttons.size() - 1 && i < m_extensions.size(); ++i) {
        if (m_buttons.at(i)->isChecked())
            return m_extensions.at(i);
    }
    return m_extensions.isEmpty() ? QString() : m_extensions.last();
}
