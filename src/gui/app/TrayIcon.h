#pragma once

#include <QObject>

class QIcon;
class QMenu;
class QSystemTrayIcon;

// The tray icon "Korimbo" and its menu. Where the desktop has no tray the menu still exists
// (nothing shows it) and the program works without the icon. Window thread only.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    QMenu *menu() const { return m_menu; }
    bool isShown() const { return m_icon != nullptr; }
    // A notification from the icon, as a warning or as information. False where there is no tray
    // or it cannot show notifications; the caller then says it elsewhere.
    bool showMessage(const QString &text, bool warning);

    // The program's icon, drawn rather than shipped as a file.
    static QIcon appIcon();

signals:
    void toggleRequested();
    void productPageRequested();
    void tutorialRequested();
    void quitRequested();

private:
    QMenu *m_menu;
    QSystemTrayIcon *m_icon = nullptr;
};
