#include "CliRun.h"
#include "TestSupport.h"
#include "cli/ItemLines.h"
#include "core/encoder/EncoderTexts.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace CliTest;

// korimbo-cli's progress board on a real terminal: tmux runs the command in a pane of a set
// width, and the pane is read back while the items run, across a resize and after the end. The
// live lines never take more than the pane's width (a wrapped line would leave its second row
// behind when the board is redrawn), and once the batch is over nothing of them is left, on the
// screen or in the scrollback (tmux, as users have it, saves a screen cleared from its top corner
// there): every finished line reads exactly as printed.
class TestCliTerminal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QString m_tmux;
    QString m_socket;

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // What tmux printed; `ok` false when it failed (its server gone, say).
    QString tmux(const QStringList &arguments, bool *ok = nullptr)
    {
        QProcess p;
        p.start(m_tmux, QStringList{"-S", m_socket} + arguments);
        const bool done =
            p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!done)
            qWarning() << "tmux" << arguments << p.readAllStandardError();
        if (ok)
            *ok = done;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The pane's lines, wrapped rows joined back into the lines that were printed; with
    // history, the scrollback too. Trailing blank lines dropped.
    QStringList pane(bool history = false, bool *ok = nullptr)
    {
        QStringList arguments{"capture-pane", "-p", "-J", "-t", "board"};
        if (history)
            arguments << QStringLiteral("-S") << QStringLiteral("-");
        QStringList lines = tmux(arguments, ok).split('\n');
        for (QString &line : lines) {
            while (line.endsWith(' '))
                line.chop(1);
        }
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    static bool isLive(const QString &line)
    {
        return line.endsWith(" %") || line.endsWith(" left") || line.endsWith(ConvertLive);
    }
    static inline const QString ConvertLive = QStringLiteral("正在转换");

private slots:
    void initTestCase()
    {
        m_ffmpeg = TestSupport::realFfmpeg();
        if (m_ffmpeg.isEmpty())
            QSKIP("FFmpeg is not installed");
        m_tmux = QStandardPaths::findExecutable(QStringLiteral("tmux"));
        if (m_tmux.isEmpty())
            QSKIP("tmux is not installed: the terminal board is not read back");
        QVERIFY(m_dir.isValid());
        // Long enough that their sound takes seconds to encode, so the board is seen running.
        TestSupport::ClipOptions slow;
        slow.seconds = 1500;
        slow.size = QStringLiteral("16x16");
        slow.rate = 1;
        QVERIFY(TestSupport::makeClip(
            path("a very long name of a holiday video 旅行的第一天 with more words 1.mp4"), slow));
        QVERIFY(QFile::copy(path("a very long name of a holiday video 旅行的第一天 with more words 1.mp4"),
                            path("a very long name of a holiday video 旅行的第一天 with more words 2.mp4")));
        QVERIFY(TestSupport::makeClip(path("short.mp4"), 1.0));
    }

    void cleanup() { QProcess::execute(m_tmux, {"-S", m_socket, "kill-server"}); }

    void linesFitThePane_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("resizedTo");
        QTest::newRow("40, then 80") << 40 << 80;
        QTest::newRow("80, then 40") << 80 << 40;
    }

    void linesFitThePane()
    {
        QFETCH(int, width);
        QFETCH(int, resizedTo);
        const QString out = path(QStringLiteral("out-%1").arg(width));
        // A server of its own for each case: the last one may still be on its way out.
        m_socket = path(QStringLiteral("tmux-%1.socket").arg(width));
        const QString script = path("run.sh");
        QVERIFY(TestSupport::writeFile(
            script, QStringLiteral(
                        "cd '%1' && '%2' convert -f mp3 -j 2 -o '%3' --encoder '%4' 'a very long name of a "
                        "holiday video 旅行的第一天 with more words 1.mp4' 'a very long name of a holiday "
                        "video 旅行的第一天 with more words 2.mp4' short.mp4 missing.mp4; echo \"exit $?\"; "
                        "sleep 600\n")
                        .arg(m_dir.path(), qEnvironmentVariable("KORIMBO_CLI"), out, m_ffmpeg)
                        .toUtf8()));
        bool ok = false;
        // Its own settings alone: tmux's defaults (scroll-on-clear among them) as users have them.
        tmux({"-f", "/dev/null", "new-session", "-d", "-s", "board", "-x", QString::number(width), "-y", "30",
              "sh " + script},
             &ok);
        QVERIFY(ok);
        tmux({"set-option", "-t", "board", "window-size", "manual"});

        // Running: no line wider than the pane, first at its width, then after the resize.
        int current = width;
        bool sawLive = false;
        bool resized = false;
        bool sawLiveAfterResize = false;
        QDeadlineTimer deadline(180000);
        QStringList lines;
        while (!deadline.hasExpired()) {
            lines = pane(false, &ok);
            QVERIFY(ok);
            if (lines.contains("exit 1"))
                break;
            bool live = false;
            for (const QString &line : lines) {
                if (!isLive(line))
                    continue;
                live = true;
                // A redraw for the new width may still be on its way (the board looks a few
                // times a second); the wider width is never exceeded.
                const int limit = resized && !sawLiveAfterResize ? qMax(width, resizedTo) : current;
                QVERIFY2(ItemLines::displayWidth(line) <= limit,
                         qPrintable(QStringLiteral("%1 columns: %2").arg(current).arg(line)));
            }
            sawLive = sawLive || live;
            if (live && !resized) {
                tmux({"resize-window", "-t", "board", "-x", QString::number(resizedTo)});
                current = resizedTo;
                resized = true;
                QTest::qWait(800); // the board follows within its glance
            } else if (live && resized) {
                sawLiveAfterResize = true;
            }
            QTest::qWait(100);
        }
        QVERIFY2(lines.contains("exit 1"), qPrintable(lines.join('\n')));
        QVERIFY(sawLive);
        QVERIFY(sawLiveAfterResize);

        // Over: every item's finished line whole, nothing of the live lines left. When a pane
        // narrows, tmux keeps the cursor's row and moves the rows its reflow adds above it into
        // the scrollback, out of any program's reach: then the screen itself is checked.
        const QStringList all = pane(true);
        for (const QString &line : resizedTo > width ? all : pane())
            QVERIFY2(!isLive(line), qPrintable(QStringLiteral("left over: ") + line));
        const QString name =
            QStringLiteral("a very long name of a holiday video 旅行的第一天 with more words %1");
        for (int k = 1; k <= 2; ++k) {
            const QString finished =
                QStringLiteral("/4] %1.mp4  %2  %3/%1.mp3").arg(name.arg(k), EncoderTexts::statusDone(), out);
            int found = 0;
            for (const QString &line : all)
                found += line.startsWith('[') && line.mid(2) == finished ? 1 : 0;
            QVERIFY2(found == 1, qPrintable(finished + "\n" + all.join('\n')));
        }
        const auto lineStarting = [&all](const QString &start) {
            for (const QString &line : all) {
                if (line.startsWith(start))
                    return line;
            }
            return QString();
        };
        QCOMPARE(lineStarting("[3/4] short.mp4"),
                 QStringLiteral("[3/4] short.mp4  %1  %2/short.mp3").arg(EncoderTexts::statusDone(), out));
        QVERIFY(lineStarting("[4/4] missing.mp4  " + EncoderTexts::statusNoFile()).size() > 0);
        QVERIFY(!lineStarting("成功 3 个，失败 1 个").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliTerminal)
#include "tst_cli_terminal.moc"
