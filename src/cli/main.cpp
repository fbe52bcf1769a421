#include "cli/CliOptions.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(KORIMBO_VERSION));
    const CliOptions::Parsed parsed = CliOptions::parse(app.arguments());
    std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
    return 0;
}
