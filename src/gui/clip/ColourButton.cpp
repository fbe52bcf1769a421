/*
 * Keeps a colour as one number with red in the lowest byte, draws it as the button's icon and
 * replaces it when a click brings a valid colour from the dialog.
 */
#include "gui/clip/ColourButton.h"

#include <QPixmap>

ColourButton::ColourButton(const ShellHooks &hooks, QWidget *parent) : QPushButton(parent), m_hooks(hooks)
{
    setFixedSize(36, 22);
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
    setColour(m_colour);
}

void ColourButton::setColour(int colour)
{
    // Drops bits above the three colour bytes, so colour() stays within 0 to 0xFFFFFF.
    m_colour = colour & 0xFFFFFF;
    // A swatch, not a style sheet: style sheets make every later polish of the window slower.
    QPixmap swatch(24, 14);
    swatch.fill(toColor(m_colour));
    setIcon(swatch);
    setIconSize(swatch.size());
}

QColor ColourButton::toColor(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int ColourButton::fromColor(const QColor &color)
{
    // Red 10, green 20 and blue 30 give 10 + 5120 + 1966080 = 1971210; toColor() undoes this.
    return color.red() | color.green() << 8 | color.blue() << 16;
}

void ColourButton::choose()
{
    const QColor chosen = Shell::chooseColour(m_hooks, window(), toColor(m_colour));
    if (chosen.isValid())
        setColour(fromColor(chosen));
}
