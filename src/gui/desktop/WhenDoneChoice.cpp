/*
 * Builds a captioned drop-down list and keeps its choice in the settings file. Each entry carries
 * the stored form of its action as item data. That string links the parts: the constructor finds
 * the saved entry by it, a choice by the user writes it, and action() turns it back into a value.
 */
#include "gui/desktop/WhenDoneChoice.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"
#include "gui/desktop/DesktopTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using WhenDone::Action;

WhenDoneChoice::WhenDoneChoice(const IniFile &settings, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_box(new QComboBox)
{
    for (const auto &[action, caption] :
         {std::pair{Action::Nothing, DesktopTexts::DoNothing}, std::pair{Action::Quit, DesktopTexts::Quit},
          std::pair{Action::Suspend, DesktopTexts::Suspend}, std::pair{Action::PowerOff, DesktopTexts::PowerOff}})
        m_box->addItem(caption, WhenDone::stored(action));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(DesktopTexts::WhenDone));
    row->addWidget(m_box);

    // The saved text is turned into an action and back, so the search uses the same form as the
    // item data.
    const QString stored = WhenDone::stored(WhenDone::fromStored(m_settings.read(
        Settings::Section::Program, Settings::Key::WhenDone, WhenDone::stored(Action::Nothing))));
    // findData() gives -1 for an unknown text, and the first entry, which does nothing, is then
    // selected.
    m_box->setCurrentIndex(std::max(0, m_box->findData(stored)));
    // activated is emitted for a choice by the user, not for an index set from code.
    connect(m_box, &QComboBox::activated, this, [this] {
        m_settings.write(Settings::Section::Program, Settings::Key::WhenDone, m_box->currentData().toString());
    });
}

Action WhenDoneChoice::action() const
{
    return WhenDone::fromStored(m_box->currentData().toString());
}
