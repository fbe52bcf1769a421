/*
 * Lays out one radio button per caption and translates the checked one into a file extension by
 * its position, so captions and extensions must keep the same order.
 */
#include "gui/convert/FormatGroup.h"

#include "core/jobs/convert/ConversionPlan.h"
#include "core/jobs/convert/ConvertTexts.h"

#include <QGridLayout>
#include <QRadioButton>

FormatGroup::FormatGroup(QWidget *parent) : QGroupBox(ConvertTexts::FormatGroup, parent)
{
    auto *grid = new QGridLayout(this);
    const QStringList captions = ConvertTexts::FormatCaptions;
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i));
        m_buttons.append(button);
        // Four buttons to a row: index 5 goes to row 1, column 1.
        grid->addWidget(button, i / 4, i % 4);
    }
    m_buttons.first()->setChecked(true);
}

QString FormatGroup::targetExtension() const
{
    const QStringList &extensions = ConversionPlan::targetExtensions();
    // The last button is not tested: its extension is also the answer when none is checked.
    for (int i = 0; i < m_buttons.size() - 1; ++i) {
        if (m_buttons.at(i)->isChecked())
            return extensions.at(i);
    }
    return extensions.last();
}
