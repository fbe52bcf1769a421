#pragma once

#include "core/clip/ClipOptionsRecord.h"
#include "core/clip/ClipRules.h"
#include "gui/widgets/ShellHooks.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class ColourButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QValidator;
class QSlider;

// The options of the clip tab: the heading line ("第二步：设置新视频选项", "高级自定义", "编辑",
// "在选项前执行"/"在选项后执行") and the group of eight option rows. Binds every control to
// one key of ClipOptionsRecord. A user's click on an option box shows its balloon tip, keeps the
// two rotations apart and asks for a refresh; setting the record from code runs no handler.
// Window thread only.
class ClipOptionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ClipOptionsPanel(const ShellHooks &hooks, QWidget *parent = nullptr);

    // The controls' state. The subtitle font is the font box's text; the main window's encoder
    // options are not part of the panel and keep their defaults.
    ClipOptionsRecord record() const;
    // Shows a record; the font box keeps its own selection (the font list picks it).
    void setRecord(const ClipOptionsRecord &record);
    // Enables every dependent control exactly when its condition holds.
    void applyEnabling(const ClipOptionsRecord &record);

    // The control bound to a settings key ("x4", "y6", "z3", "ys", "h1", "dd33" gives the
    // "在选项前执行" button …); null for other keys and for the encoder options.
    QWidget *control(const QString &key) const { return m_controls.value(key); }
    QCheckBox *optionBox(const QString &key) const;
    QList<QWidget *> dependents(ClipRules::Dependent dependent) const
    {
        return m_dependents.value(int(dependent));
    }

    QLineEdit *subtitleTextBox() const { return m_subtitleText; }
    QComboBox *fontBox() const { return m_font; }
    ColourButton *colourButton() const { return m_colour; }
    QPushButton *reverseButton() const { return m_reverse; }
    QPushButton *singleAudioButton() const { return m_singleAudio; }
    QPushButton *randomAudioButton() const { return m_randomAudio; }
    QPushButton *watermarkButton() const { return m_chooseWatermark; }
    QPushButton *upperImageButton() const { return m_chooseUpper; }
    QPushButton *lowerImageButton() const { return m_chooseLower; }
    QPushButton *singleImageButton() const { return m_singleImage; }
    QPushButton *randomImageButton() const { return m_randomImage; }
    QRadioButton *afterOptionsButton() const { return m_after; }

signals:
    // A user's choice that the enabling, the encoder options or the start button depend on.
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding {
        std::function<QString()> get;
        std::function<void(const QString &)> set;
    };

    QWidget *buildHeading();
    QWidget *buildRows();
    void bind(const QString &key, QWidget *control, Binding binding);
    QCheckBox *option(const QString &key, const QString &caption, const QString &tip = QString());
    QLineEdit *numberBox(const QString &key, int width = 36);
    QLineEdit *pathBox(const QString &key, int width);
    QComboBox *itemBox(const QString &key, const QStringList &items, int width);
    void depends(ClipRules::Dependent dependent, const QList<QWidget *> &controls);
    void optionClicked(QCheckBox *box, bool ticked);

    QValidator *m_digits = nullptr;
    QHash<QString, QWidget *> m_controls;
    QList<QPair<QString, Binding>> m_bindings;
    QHash<QCheckBox *, QString> m_tips;
    QHash<int, QList<QWidget *>> m_dependents;

    QCheckBox *m_rotateClockwise = nullptr;
    QCheckBox *m_rotateCounterClockwise = nullptr;
    QLineEdit *m_frameRate = nullptr;
    QLineEdit *m_subtitleText = nullptr;
    QComboBox *m_font = nullptr;
    ColourButton *m_colour = nullptr;
    QSlider *m_strength = nullptr;
    QPushButton *m_reverse = nullptr;
    QPushButton *m_singleAudio = nullptr;
    QPushButton *m_randomAudio = nullptr;
    QPushButton *m_chooseWatermark = nullptr;
    QPushButton *m_chooseUpper = nullptr;
    QPushButton *m_chooseLower = nullptr;
    QPushButton *m_singleImage = nullptr;
    QPushButton *m_randomImage = nullptr;
    QRadioButton *m_before = nullptr;
    QRadioButton *m_after = nullptr;
};
