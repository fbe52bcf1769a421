#pragma once

#include "gui/widgets/ShellHooks.h"

#include <QPushButton>

// The subtitle colour picker: a button filled with the colour that opens the colour dialog.
// The colour is a number red + 256 × green + 65536 × blue. Window thread only.
class ColourButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColourButton(const ShellHooks &hooks, QWidget *parent = nullptr);

    int colour() const { return m_colour; }
    void setColour(int colour);

    static QColor toColor(int colour);
    static int fromColor(const QColor &color);

private:
    void choose();

    ShellHooks m_hooks;
    int m_colour = 0;
};
