// The baseline of the start-up benchmark: a bare Qt window of the main window's size, which
// reports its first paint and ends.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint paint([] { QCoreApplication::quit(); });
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Korimbo")));
    window.resize(1020, 645);
    window.show();
    return app.exec();
}
