/*
 * Turns menu choices and icon clicks into signals and leaves acting on them to whoever connects.
 * The menu is built first and in full; the icon follows only if the desktop reports a tray, so a
 * null m_icon means there is none, and showMessage then returns false.
 */
#include "gui/app/TrayIcon.h"

#include "gui/widgets/Texts.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject *parent) : QObject(parent), m_menu(new QMenu)
{
    connect(m_menu->addAction(ShellTexts::TrayToggle), &QAction::triggered, this, &TrayIcon::toggleRequested);
    connect(m_menu->addAction(ShellTexts::TrayProductPage), &QAction::triggered, this,
            &TrayIcon::productPageRequested);
    connect(m_menu->addAction(ShellTexts::TrayTutorial), &QAction::triggered, this,
            &TrayIcon::tutorialRequested);
    m_menu->addSeparator();
    connect(m_menu->addAction(ShellTexts::TrayQuit), &QAction::triggered, this, &TrayIcon::quitRequested);

    // Asked once, at construction: a tray that appears later gets no icon from this object.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(appIcon(), this);
    m_icon->setToolTip(ShellTexts::TrayTip);
    // The icon does not take ownership of the menu, so the destructor deletes it.
    m_icon->setContextMenu(m_menu);
    // Other reasons, such as Context for opening the menu, must not toggle the window.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit toggleRequested();
    });
    m_icon->show();
}

TrayIcon::~TrayIcon()
{
    // The menu has no parent widget (a tray menu must not belong to the window); the icon that
    // shows it goes first.
    delete m_icon;
    delete m_menu;
}

bool TrayIcon::showMessage(const QString &text, bool warning)
{
    if (!m_icon || !QSystemTrayIcon::supportsMessages())
        return false;
    m_icon->showMessage(ShellTexts::TrayTip, text,
                        warning ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information);
    return true;
}

// QPixmap needs an existing QGuiApplication, so call this only after one is created.
QIcon TrayIcon::appIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x6f, 0xb2));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // The corners' mean is x = (24 + 50 + 24) / 3, about 32.7, and y = 32, so the triangle looks
    // centred in the 64-pixel square.
    QPainterPath play;
    play.moveTo(24, 16);
    play.lineTo(50, 32);
    play.lineTo(24, 48);
    play.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(play);
    // The painter lets go of the pixmap before QIcon copies it.
    painter.end();
    // An installation brings the drawn icon into the icon theme; the build folder has only this.
    return QIcon::fromTheme(QStringLiteral("korimbo"), QIcon(pixmap));
}
