/*
 * Builds the transition and title controls, restores them from the settings file and writes the
 * user's choices back. load runs before any signal is connected, so restoring neither writes to
 * the file nor sends changed. After that two sets of connections share the work: clicked and
 * activated, which setChecked and setCurrentIndex do not trigger, write the settings, while
 * toggled and currentIndexChanged also follow changes made by code and send changed.
 */
#include "gui/merge/MergeOptionsGroup.h"

#include "core/jobs/merge/MergeTexts.h"
#include "core/jobs/merge/Transitions.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

MergeOptionsGroup::MergeOptionsGroup(const IniFile &settings, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_transition(new QCheckBox(MergeTexts::TransitionBox)),
      m_list(new QComboBox), m_titleFirst(new QRadioButton(MergeTexts::TitleFromFirst)),
      m_titleSecond(new QRadioButton(MergeTexts::TitleFromSecond))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_transition, 0, 0);
    grid->addWidget(m_list, 0, 1);
    grid->addWidget(m_titleFirst, 1, 0);
    grid->addWidget(m_titleSecond, 1, 1);
    auto *titles = new QButtonGroup(this);
    titles->addButton(m_titleFirst);
    titles->addButton(m_titleSecond);

    load();

    // Only the user's actions are written; what code sets is not.
    connect(m_transition, &QCheckBox::clicked, this, [this](bool on) {
        // Only a click gets here, so code that ticks the box later must also enable the list
        // itself, as load does.
        m_list->setEnabled(on);
        writeTransition();
    });
    connect(m_list, &QComboBox::activated, this, [this](int index) {
        m_settings.write(Settings::Section::Clip, Settings::Key::TransitionIndex, QString::number(index));
    });
    connect(m_titleFirst, &QRadioButton::clicked, this, [this] {
        m_settings.write(Settings::Section::Clip, Settings::Key::MergeTitle, Settings::Value::ChoiceA);
    });
    connect(m_titleSecond, &QRadioButton::clicked, this, [this] {
        m_settings.write(Settings::Section::Clip, Settings::Key::MergeTitle, Settings::Value::ChoiceB);
    });
    connect(m_transition, &QCheckBox::toggled, this, &MergeOptionsGroup::changed);
    connect(m_list, &QComboBox::currentIndexChanged, this, &MergeOptionsGroup::changed);
    // One title button is enough: the two exclude each other, so a change of title toggles the
    // first one either way.
    connect(m_titleFirst, &QRadioButton::toggled, this, &MergeOptionsGroup::changed);
}

bool MergeOptionsGroup::transitionOn() const
{
    return m_transition->isChecked();
}

int MergeOptionsGroup::transitionIndex() const
{
    return m_list->currentIndex();
}

bool MergeOptionsGroup::titleFromFirst() const
{
    return m_titleFirst->isChecked();
}

void MergeOptionsGroup::load()
{
    // The random entry goes in first, so index 0 is random and the nth label sits at index n. The
    // stored index and the range test in MergeController count on this order.
    m_list->clear();
    m_list->addItem(MergeTexts::RandomTransition);
    m_list->addItems(Transitions::shownLabels());

    const QString on =
        m_settings.read(Settings::Section::Clip, Settings::Key::Transition, Settings::Default::Transition);
    m_transition->setChecked(on == Settings::Value::ChoiceA);
    bool isNumber = false;
    // toInt returns 0 for text that is no number, which would pick the random entry. isNumber
    // tells the two apart: "0" selects random, "abc" ends at -1.
    const int index =
        m_settings
            .read(Settings::Section::Clip, Settings::Key::TransitionIndex, Settings::Default::TransitionIndex)
            .trimmed()
            .toInt(&isNumber);
    // A stored index that names no item leaves the box without a selection.
    m_list->setCurrentIndex(isNumber && index >= 0 && index < m_list->count() ? index : -1);
    m_list->setEnabled(m_transition->isChecked());

    // Whatever differs from ChoiceA picks the second button, so one title is chosen from the start
    // even when the stored text is unknown.
    const QString title =
        m_settings.read(Settings::Section::Clip, Settings::Key::MergeTitle, Settings::Default::MergeTitle);
    (title == Settings::Value::ChoiceA ? m_titleFirst : m_titleSecond)->setChecked(true);
}

void MergeOptionsGroup::writeTransition()
{
    m_settings.write(Settings::Section::Clip, Settings::Key::Transition,
                     m_transition->isChecked() ? Settings::Value::ChoiceA : Settings::Value::ChoiceB);
    // The index is written along with the box, so the file holds both even if the user never
    // touched the list. An empty selection is stored as -1, which load turns back into no
    // selection.
    m_settings.write(Settings::Section::Clip, Settings::Key::TransitionIndex,
                     QString::number(m_list->currentIndex()));
}
