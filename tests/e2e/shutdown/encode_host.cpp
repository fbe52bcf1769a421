// A small program that runs one endless encode the way the application does (an encoder runner
// on a worker thread, the running-children set, the termination-signal listener wired to the
// orderly shutdown), so a test can kill it from outside.
//   encode_host <encoder>
// Prints "running" once the encoder has reported its first position.
#include "core/encoder/EncoderRunner.h"
#include "core/encoder/RunningChildren.h"
#include "core/platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    RunningChildren children;
    const EncoderRunner runner(QString::fromLocal8Bit(argv[1]), &children);

    EncoderCommand endless;
    // -re keeps the endless source at real-time speed, so it costs almost no CPU.
    endless.addAll({"-re", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-f", "null", "-"});
    QThread *worker = QThread::create([&] {
        bool told = false;
        runner.run(endless, [&](const QString &, const QString &position) {
            if (!told && !position.isEmpty()) {
                told = true;
                std::puts("running");
                std::fflush(stdout);
            }
        });
    });

    TerminationSignals listener;
    QObject::connect(&listener, &TerminationSignals::received, &app, [&] {
        children.shutdown();
        worker->wait();
        app.quit();
    });
    worker->start();
    const int code = app.exec();
    worker->wait();
    delete worker;
    return code;
}
