// Clipboard pick-up and transfer of the address window at 1,000, 10,000 and 100,000 addresses:
// the time per address of the pick-up and of the filtered transfer (it must stay nearly flat: the
// 100,000 case at most 5 times the 1,000 case), and the longest stall of the window's event loop
// while the clipboard watch takes a whole clipboard into the box and while it rejects it again.
// Also reads a settings file of 5 and 50 MB (time per MB, which must stay flat too). Times of the
// pick-up, the transfer and the settings read are CPU times of the thread that does the work; the
// sizes are measured interleaved, once a round, and the ratios given as median and spread.
// Usage: streams_bench
#include "Rounds.h"
#include "StallMeter.h"

#include "core/lists/MediaListModel.h"
#include "core/settings/IniFile.h"
#include "core/streams/StreamAddresses.h"
#include "gui/streams/ClipboardWatch.h"
#include "gui/streams/StreamAddressDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace
{

const int kSizes[] = {1000, 10000, 100000};

QString addresses(int count, const QString &separator)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("https://cdn%1.example.com/v/%2/index.m3u8?sign=%3")
                    .arg(i % 7)
                    .arg(i)
                    .arg(quint32(i) * 2654435761u, 8, 16, QLatin1Char('0')) +
                separator;
    return text;
}

// CPU milliseconds of this thread for `work`, so that other work on a shared machine does not count.
template <typename Work> double cpuMilliseconds(Work work)
{
    const double start = threadCpuMs();
    work();
    return threadCpuMs() - start;
}

// Microseconds per address at each size, one value a round.
struct PerAddress {
    QList<double> rounds[3];
};

void printRatio(const char *what, const PerAddress &perAddress)
{
    std::printf("%-34s %8.2f %8.2f %8.2f us/address; 100,000 / 1,000: %s (goal <= 5)\n", what,
                Rounds::of(perAddress.rounds[0]).median, Rounds::of(perAddress.rounds[1]).median,
                Rounds::of(perAddress.rounds[2]).median,
                Rounds::of(Rounds::ratios(perAddress.rounds[2], perAddress.rounds[0])).text(2).constData());
}

struct WatchResult {
    double takeMs;
    qint64 takeStall;
    double takeCpu;
    qint64 rejectStall;
    double rejectCpu;
};

// The dialog shown offscreen with the watch on: the clipboard holds `count` addresses (each twice),
// then, once they are in the box, the same clipboard again.
WatchResult watch(int count)
{
    MediaListModel list(MediaListKind::Convert);
    StreamAddressDialog dialog(list);
    dialog.show();
    // The window's first layout and paint are not part of the watch.
    for (QElapsedTimer shown; !shown.isValid() || shown.elapsed() < 300;) {
        if (!shown.isValid())
            shown.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString copied = addresses(count, QStringLiteral(" ")) + addresses(count, QStringLiteral("\r\n"));
    clipboard->setText(copied);
    StallMeter meter;
    QSignalSpy ticks(dialog.clipboardWatch(), &ClipboardWatch::tickDone);
    QElapsedTimer t;
    meter.start();
    t.start();
    dialog.autoPasteBox()->click();
    while (!clipboard->text().isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double takeMs = t.nsecsElapsed() / 1e6;
    const qint64 takeStall = meter.stop();
    const double takeCpu = meter.longestCpu();

    clipboard->setText(copied);
    const int before = int(ticks.size());
    meter.start();
    while (ticks.size() < before + 5)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 rejectStall = meter.stop();
    if (clipboard->text() != copied)
        std::printf("unexpected: the second copy was taken\n");
    dialog.reject();
    return {takeMs, takeStall, takeCpu, rejectStall, meter.longestCpu()};
}

// A settings file of `megabytes` MB whose wanted key is the last one.
QString settingsFile(const QString &folder, int megabytes)
{
    const QString path = folder + QStringLiteral("/config%1.ini").arg(megabytes);
    QByteArray bytes;
    int line = 0;
    while (bytes.size() < megabytes * 1024 * 1024)
        bytes += QStringLiteral("[s%1]\r\nkey=value %1\r\n").arg(line++).toUtf8();
    bytes += "[last]\r\nk=v\r\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

double settingsReadMsPerMb(const QString &path, int megabytes)
{
    const IniFile ini(path);
    return cpuMilliseconds([&] {
               if (ini.read(QStringLiteral("last"), QStringLiteral("k")) != QStringLiteral("v")) {
                   std::fprintf(stderr, "the settings read did not find the last key\n");
                   std::exit(1);
               }
           }) /
           megabytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PerAddress pickUp, rejected, transfer;
    for (int round = 0; round < Rounds::count(); ++round) {
        for (int i = 0; i < 3; ++i) {
            const int n = kSizes[i];
            const QString clipboard =
                addresses(n, QStringLiteral("\r\n")) + addresses(n, QStringLiteral(" "));
            QString batch;
            pickUp.rounds[i] << cpuMilliseconds(
                                    [&] { batch = StreamAddresses::pickUpBatch(clipboard, QString()); }) *
                                    1000 / n;
            rejected.rounds[i] << cpuMilliseconds([&] { StreamAddresses::pickUpBatch(clipboard, batch); }) *
                                      1000 / n;
            const QStringList old = addresses(n / 2, QStringLiteral("\n")).split(QLatin1Char('\n'));
            const QString box = addresses(n, QStringLiteral("\n"));
            transfer.rounds[i] << cpuMilliseconds([&] { StreamAddresses::transferRows(old, box, true); }) *
                                      1000 / n;
        }
    }
    std::printf("%-34s %8s %8s %8s (medians)\n", "", "1,000", "10,000", "100,000");
    printRatio("pick-up, empty box:", pickUp);
    printRatio("pick-up, all in the box already:", rejected);
    printRatio("transfer with the filter:", transfer);

    for (const int n : kSizes) {
        const WatchResult r = watch(n);
        std::printf(
            "watch, %6d addresses: taken in %.0f ms (%.1f us/address); longest stall while taking "
            "%lld ms (window thread busy %.1f ms), while rejecting %lld ms (busy %.1f ms) (goal <= 16)\n",
            n, r.takeMs, r.takeMs * 1000 / n, r.takeStall, r.takeCpu, r.rejectStall, r.rejectCpu);
    }

    QTemporaryDir dir;
    const QString small = settingsFile(dir.path(), 5);
    const QString large = settingsFile(dir.path(), 50);
    QList<double> smallMs, largeMs;
    for (int round = 0; round < Rounds::count(); ++round) {
        smallMs << settingsReadMsPerMb(small, 5);
        largeMs << settingsReadMsPerMb(large, 50);
    }
    std::printf(
        "settings file read: %.1f ms/MB at 5 MB, %.1f ms/MB at 50 MB (medians); ratio %s (goal <= 2)\n",
        Rounds::of(smallMs).median, Rounds::of(largeMs).median,
        Rounds::of(Rounds::ratios(largeMs, smallMs)).text(2).constData());
    return 0;
}
