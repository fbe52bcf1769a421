#include "core/clip/ClipOptionsRecord.h"
#include "core/encoder/EncoderCommand.h"
#include "core/jobs/AppContext.h"
#include "core/lists/KeptLists.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/platform/Platform.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/MainWindow.h"
#include "gui/app/QtTranslation.h"
#include "gui/app/TrayIcon.h"
#include "gui/clip/ClipOptionsPanel.h"
#include "gui/clip/ClipTab.h"
#include "gui/convert/ConvertTab.h"
#include "gui/lists/MediaListPanel.h"
#include "gui/merge/MergeTab.h"
#include "gui/widgets/LogWindow.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/SaveLocationGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include "TestSupport.h"

// A run directory in a temporary folder, the application context on it, and hooks that record
// what the window asked of the desktop instead of showing dialogs.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    QString chosenFolder; // what the folder dialog answers; empty = cancel
    bool quitAnswer = false;
    int quitQuestions = 0;
    QStringList dialogCalls; // "title|initial folder"
    QList<QUrl> opened;
    QStringList messages; // "title|text"

    // The folder already exists when this body runs, so its path can be given to the context.
    Fixture() { context = std::make_unique<AppContext>(dir.path()); }

    ShellHooks hooks()
    {
        ShellHooks h;
        h.chooseFolder = [this](QWidget *, const QString &title, const QString &initial) {
            dialogCalls << title + QLatin1Char('|') + initial;
            return chosenFolder;
        };
        h.open = [this](const QUrl &url) { opened << url; };
        h.inform = [this](QWidget *, const QString &title, const QString &text) {
            messages << title + QLatin1Char('|') + text;
        };
        h.confirmQuit = [this](QWidget *) {
            ++quitQuestions;
            return quitAnswer;
        };
        return h;
    }
    std::unique_ptr<MainWindow> start()
    {
        PathUtils::ensureFolder(context->paths.settingsFolder);
        auto window = std::make_unique<MainWindow>(*context, hooks());
        window->show();
        return window;
    }
    QString optionsText() const { return EncoderCommand().addAll(context->options.arguments()).text(); }
    const IniFile &settings() const { return context->settings; }
};

// A file that cannot be opened gives the same empty result as an empty file.
static QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order is that of the tabs: conversion, merge, clip. Cases index this list by tab number and
// pair it with section lists of the same order.
static QList<SaveLocationGroup *> saveGroups(MainWindow &w)
{
    return {w.convertTab()->saveLocation(), w.mergeTab()->saveLocation(), w.clipTab()->saveLocation()};
}

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Nothing is stored beforehand, so everything checked here is a default.
    void firstStart()
    {
        Fixture f;
        auto w = f.start();
        const QString expected = f.context->paths.runDir + Platform::separator() + QStringLiteral("新媒体");
        for (SaveLocationGroup *group : saveGroups(*w))
            QCOMPARE(group->folderText(), expected);
        // The case does not make this folder itself: it has to come from the program's own start.
        QVERIFY(QFileInfo(expected).isDir());
        QVERIFY(w->convertTab()->saveLocation()->inFolderButton()->isChecked());
        QVERIFY(!w->convertTab()->saveLocation()->saveBesideSource());
        QCOMPARE(f.optionsText(), QString());
        QVERIFY(!w->threadsBox()->isChecked());
        // The count is locked while its box is unticked, yet it already shows the 2 that a tick
        // would put in force.
        QVERIFY(!w->threadCountBox()->isEnabled());
        QCOMPARE(w->threadCountBox()->text(), QStringLiteral("2"));

        QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0"));
        QCOMPARE(w->size(), QSize(1020, 645));
        QCOMPARE(w->tabs()->count(), 3);
        // Joining the three titles checks their texts and their order in one comparison.
        QCOMPARE(w->tabs()->tabText(0) + w->tabs()->tabText(1) + w->tabs()->tabText(2),
                 QStringLiteral("视频转换合并视频剪辑视频"));
        QCOMPARE(w->progressPanel()->batchLabel()->text(), QStringLiteral("0 / 0"));
        QCOMPARE(w->progressPanel()->itemLabel()->text(), QStringLiteral("0 %"));
        QVERIFY(w->convertButton()->isVisible() && w->mergeButton()->isVisible());
        QVERIFY(!w->clipButton()->isVisible());
        // The start writes the clip options with their defaults and no other setting.
        QCOMPARE(ClipOptionsRecord::load(f.settings()), ClipOptionsRecord());
        QCOMPARE(f.settings().read(Settings::Section::Clip, Settings::ClipKey::RandomTransition),
                 QStringLiteral("n"));
        // "none" is the fallback passed to read(), so getting it back shows that the key is absent
        // and not merely stored empty.
        QCOMPARE(
            f.settings().read(Settings::Section::Clip, Settings::Key::SaveFolder, QStringLiteral("none")),
            QStringLiteral("none"));
        QCOMPARE(
            f.settings().read(Settings::Section::Convert, Settings::Key::SaveMode, QStringLiteral("none")),
            QStringLiteral("none"));
    }

    // Exactly "b" means the save folder; every other stored row here, also "B" and the empty text,
    // means beside the source. An absent key differs from an empty one: firstStart() finds the
    // folder choice selected.
    void storedSettingsAreShown_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("besideSource");
        QTest::newRow("a") << "a" << true;
        QTest::newRow("b") << "b" << false;
        QTest::newRow("upper B is not b") << "B" << true;
        QTest::newRow("empty") << "" << true;
    }
    void storedSettingsAreShown()
    {
        QFETCH(QString, mode);
        QFETCH(bool, besideSource);
        Fixture f;
        PathUtils::ensureFolder(f.context->paths.settingsFolder);
        // Same order as saveGroups(), so that folders[i] belongs to groups[i] below.
        const QStringList sections{Settings::Section::Convert, Settings::Section::Merge,
                                   Settings::Section::Clip};
        QStringList folders;
        for (const QString &section : sections) {
            // The name holds a blank and Chinese characters, which must survive the settings file,
            // and its parent folder does not exist either.
            folders << QDir::toNativeSeparators(f.dir.filePath(section + QStringLiteral("/存 放")));
            f.settings().write(section, Settings::Key::SaveFolder, folders.last());
        }
        f.settings().write(Settings::Section::Convert, Settings::Key::SaveMode, mode);
        // Folder 1 is shared by the conversion tab, the clip tab and the first merge list; the
        // second merge list has folder 3 to itself.
        f.settings().write(Settings::Section::Sources, Settings::Key::openFolder(1), QStringLiteral("/one/"));
        f.settings().write(Settings::Section::Sources, Settings::Key::openFolder(3),
                           QStringLiteral("/three/"));

        auto w = f.start();
        const QList<SaveLocationGroup *> groups = saveGroups(*w);
        for (int i = 0; i < groups.size(); ++i) {
            QCOMPARE(groups[i]->folderText(), folders[i]);
            // The start has to create the stored folder together with its missing parent.
            QVERIFY(QFileInfo(folders[i]).isDir());
        }
        const SaveLocationGroup *convert = w->convertTab()->saveLocation();
        QCOMPARE(convert->saveBesideSource(), besideSource);
        // Both radio buttons are checked, since exactly one of them may be on and it must agree
        // with saveBesideSource().
        QCOMPARE(convert->besideSourceButton()->isChecked(), besideSource);
        QCOMPARE(convert->inFolderButton()->isChecked(), !besideSource);

        QCOMPARE(w->convertTab()->lastUsedFolder(), QStringLiteral("/one/"));
        QCOMPARE(w->mergeTab()->lastUsedFolder1(), QStringLiteral("/one/"));
        QCOMPARE(w->mergeTab()->lastUsedFolder2(), QStringLiteral("/three/"));
        QCOMPARE(w->clipTab()->lastUsedFolder(), QStringLiteral("/one/"));
    }

    void relativeSaveFolderMeansTheRunFolder()
    {
        // The jobs take a relative save folder under the run folder; the boxes create and open
        // that same folder, whatever the process's working folder is.
        Fixture f;
        PathUtils::ensureFolder(f.context->paths.settingsFolder);
        const QString relative = QStringLiteral("相对 输出/新");
        for (const QString &section :
             {Settings::Section::Convert, Settings::Section::Merge, Settings::Section::Clip})
            f.settings().write(section, Settings::Key::SaveFolder, relative);
        // A precondition of the case: if both folders were the same, a relative path would mean
        // one place either way and the checks below would prove nothing.
        QVERIFY(QDir::currentPath() != f.context->paths.runDir);

        auto w = f.start();
        const QString expected = QDir(f.context->paths.runDir).absoluteFilePath(relative);
        QVERIFY(QFileInfo(expected).isDir());
        // Catches a folder made under the process's working folder; one left there by something
        // else would fail this check too.
        QVERIFY(!QFileInfo::exists(QDir::current().absoluteFilePath(relative)));
        for (SaveLocationGroup *group : saveGroups(*w)) {
            // The box keeps the relative text as stored; the absolute path appears in the address
            // that is opened.
            QCOMPARE(group->folderText(), relative);
            // Emptied for each group, so the comparison below sees the one address of this
            // button's click.
            f.opened.clear();
            group->openButton()->click();
            QCOMPARE(f.opened, QList<QUrl>{QUrl::fromLocalFile(expected)});
        }
    }

    // The expected texts fix the order too: threads come before the hardware option. The last row
    // expects an empty text although its count is 4, because a count without its tick adds
    // nothing.
    void encoderOptionsFollowClicks_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("threads");
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<QString>("options");
        QTest::newRow("both") << "4" << true << true << " -threads 4 -hwaccel auto";
        QTest::newRow("threads") << "12" << true << false << " -threads 12";
        QTest::newRow("gpu") << "4" << false << true << " -hwaccel auto";
        QTest::newRow("neither") << "4" << false << false << "";
    }
    void encoderOptionsFollowClicks()
    {
        QFETCH(QString, count);
        QFETCH(bool, threads);
        QFETCH(bool, gpu);
        QFETCH(QString, options);
        Fixture f;
        auto w = f.start();
        // Set before the ticks, because a click is what takes the count into the options.
        w->threadCountBox()->setText(count);
        // Tick everything first, then untick, so every box has really been clicked.
        w->threadsBox()->click();
        w->gpuBox()->click();
        if (!threads)
            w->threadsBox()->click();
        // In the row "threads" both ticks first give " -threads 12 -hwaccel auto"; this second
        // click takes the hardware part away again and leaves " -threads 12".
        if (!gpu)
            w->gpuBox()->click();
        QCOMPARE(f.optionsText(), options);
        QCOMPARE(w->threadCountBox()->isEnabled(), threads);
    }

    // Typing into the count changes the text but not the options in force; the next click on an
    // option box takes it over.
    void typedCountWaitsForTheNextClick()
    {
        Fixture f;
        auto w = f.start();
        w->threadsBox()->click();
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 2"));

        // Selects the old "2" so that the typed keys replace it instead of being added to it.
        w->threadCountBox()->selectAll();
        QTest::keyClicks(w->threadCountBox(), QStringLiteral("x6-"));
        // The field drops what is not a digit: of "x6-" the 6 remains.
        QCOMPARE(w->threadCountBox()->text(), QStringLiteral("6"));
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 2"));

        // The click is on the other box, yet it rebuilds the options from all the controls, so the
        // typed 6 replaces the 2 that was in force.
        w->gpuBox()->click();
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 6 -hwaccel auto"));
    }

    // One click both locks the count and drops the option; the checks follow without running the
    // event loop, so neither change may be put off.
    void untickingThreadsDisablesTheCountAtOnce()
    {
        Fixture f;
        auto w = f.start();
        w->threadsBox()->click();
        QVERIFY(w->threadCountBox()->isEnabled());
        w->threadsBox()->click();
        QVERIFY(!w->threadCountBox()->isEnabled());
        QCOMPARE(f.optionsText(), QString());
    }

    // The encoder options are kept with the clip options: clicks store them at once, a typed count
    // is stored by the shutdown, and the next start restores all three.
    void encoderOptionsSurviveARestart()
    {
        Fixture f;
        // Without a yes, close() would return false and the shutdown that stores the typed count
        // would not happen.
        f.quitAnswer = true;
        {
            auto w = f.start();
            w->threadCountBox()->setText(QStringLiteral("3"));
            w->threadsBox()->click();
            w->gpuBox()->click();
            // The clicks above stored 3. No click follows this change, so a 5 after the restart
            // can only have come from the shutdown.
            w->threadCountBox()->setText(QStringLiteral("5"));
            QVERIFY(w->close());
        }
        // A new context on the same folder, so nothing but the files carries over. The block above
        // has already destroyed the window that used the old context.
        f.context = std::make_unique<AppContext>(f.dir.path());
        auto w = f.start();
        QVERIFY(w->threadsBox()->isChecked());
        QVERIFY(w->gpuBox()->isChecked());
        QCOMPARE(w->threadCountBox()->text(), QStringLiteral("5"));
        // The restored tick has to unlock the count by itself, since nobody clicks the box in this
        // second start.
        QVERIFY(w->threadCountBox()->isEnabled());
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 5 -hwaccel auto"));
    }

    // A start that never opens the clip tab still loads, applies and rewrites the clip options;
    // opening the tab shows them.
    void clipOptionsApplyBeforeTheirTabOpens()
    {
        Fixture f;
        PathUtils::ensureFolder(f.context->paths.settingsFolder);
        f.settings().write(Settings::Section::Clip, Settings::ClipKey::Threads, QStringLiteral("y"));
        f.settings().write(Settings::Section::Clip, Settings::ClipKey::ThreadCount, QStringLiteral("3"));
        // Not a value the program keeps: the start replaces 88 with "95%", so reading that back
        // shows that the options were loaded, corrected and written.
        f.settings().write(Settings::Section::Clip, Settings::ClipKey::Shrink, QStringLiteral("88"));
        f.settings().write(Settings::Section::Clip, Settings::ClipKey::Sharpen, QStringLiteral("y"));
        auto w = f.start();
        // The panel does not exist yet, so the options checked next cannot have been put in force
        // by it.
        QVERIFY(!w->clipTab()->hasOptionsPanel());
        QCOMPARE(f.optionsText(), QStringLiteral(" -threads 3"));
        QCOMPARE(f.settings().read(Settings::Section::Clip, Settings::ClipKey::Shrink),
                 QStringLiteral("95%"));

        w->tabs()->setCurrentWidget(w->clipTab());
        QVERIFY(w->clipTab()->hasOptionsPanel());
        QVERIFY(w->clipTab()->options()->optionBox(Settings::ClipKey::Sharpen)->isChecked());
        // A widget counts as visible only if its parents are shown as well, so this also checks
        // that the tab has really come to the front.
        QVERIFY(w->clipTab()->options()->optionBox(Settings::ClipKey::Sharpen)->isVisible());
    }

    // Merge comes first because the window starts on the conversion tab, where a click on the
    // conversion button would change nothing.
    void bigButtonsSelectTabs()
    {
        Fixture f;
        auto w = f.start();
        w->mergeButton()->click();
        QCOMPARE(w->tabs()->currentWidget(), static_cast<QWidget *>(w->mergeTab()));
        w->convertButton()->click();
        QCOMPARE(w->tabs()->currentWidget(), static_cast<QWidget *>(w->convertTab()));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps the window") << false;
        QTest::newRow("yes shuts down") << true;
    }
    // A no makes close() return false and leaves window and context running without a signal; a
    // yes hides the window, shuts the context down and asks to quit exactly once.
    void closeQuestion()
    {
        QFETCH(bool, answer);
        Fixture f;
        f.quitAnswer = answer;
        auto w = f.start();
        // Connected before close(), as a spy counts only the signals sent after it was made.
        QSignalSpy quit(w.get(), &MainWindow::quitRequested);
        QCOMPARE(w->close(), answer);
        QCOMPARE(f.quitQuestions, 1);
        QCOMPARE(w->isVisible(), !answer);
        QCOMPARE(w->isShutDown(), answer);
        QCOMPARE(f.context->isShuttingDown(), answer);
        QCOMPARE(quit.count(), answer ? 1 : 0);
    }

    // Qt's own texts follow the program's language once its translation is loaded at start: the
    // close question's standard buttons and the file dialog's labels. The set-up installs the
    // translation, so it must be found.
    void standardDialogsSpeakChinese()
    {
        Fixture f;
        auto w = f.start();
        const QByteArray locale = qgetenv("LC_ALL");
        qputenv("LC_ALL", "zh_CN.UTF-8");
        const bool installed = QtTranslation::install(*qApp, QString());
        qputenv("LC_ALL", locale);
        QVERIFY2(installed, "Qt's Simplified Chinese translation is not installed");
        const std::unique_ptr<QMessageBox> box = Shell::quitQuestion(w.get());
        QCOMPARE(box->windowTitle(), QStringLiteral("友情提示："));
        QCOMPARE(box->text(), QStringLiteral("是否要退出软件？"));
        QCOMPARE(box->buttons().size(), 2);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));

        QFileDialog dialog(w.get());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(dialog.labelText(QFileDialog::LookIn), QStringLiteral("查找范围："));
        QCOMPARE(dialog.labelText(QFileDialog::Reject), QStringLiteral("取消"));
    }

    // The fixture would answer no to a quit question, so a menu entry that asked would leave the
    // window open and fail here.
    void trayMenuQuitsWithoutAsking()
    {
        Fixture f;
        auto w = f.start();
        QSignalSpy quit(w.get(), &MainWindow::quitRequested);
        QStringList entries;
        QAction *quitAction = nullptr;
        // Separators are noted as "-", so that the comparison below covers the grouping as well as
        // the texts.
        for (QAction *a : w->tray()->menu()->actions()) {
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == QStringLiteral("退出软件"))
                quitAction = a;
        }
        QCOMPARE(entries, QStringList({"显示|隐藏", "软件官网", "使用教程", "-", "退出软件"}));
        // Stops the case if the entry was not found, before the pointer is used.
        QVERIFY(quitAction);
        quitAction->trigger();
        QCOMPARE(f.quitQuestions, 0);
        QVERIFY(f.context->isShuttingDown());
        QVERIFY(!w->isVisible());
        QCOMPARE(quit.count(), 1);
    }

    // The orderly shutdown of "退出软件" also runs on a termination signal, and it ends the
    // encoder of a running conversion.
    void terminationSignalQuitsLikeTheTrayMenu_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    // Each row starts a conversion that cannot end by itself, sends the signal to this very
    // process, and waits for the window to quit and the encoder to disappear.
    void terminationSignalQuitsLikeTheTrayMenu()
    {
        QFETCH(int, signalNumber);
        Fixture f;
        QVERIFY(QDir().mkpath(f.dir.filePath(QStringLiteral("bin"))));
        QVERIFY(QFile::link(TestSupport::fakeEncoder(), f.context->paths.encoder));
        // The stand-in never ends: only the shutdown can end the conversion's encoder.
        qputenv("FAKE_FOREVER", "1");
        // Removes the variable on every way out, also after a failed check, so that later encoders
        // do not run forever.
        const auto unset = qScopeGuard([] { qunsetenv("FAKE_FOREVER"); });
        auto w = f.start();
        QSignalSpy quit(w.get(), &MainWindow::quitRequested);
        w->convertTab()->list()->model()->appendRow(f.dir.filePath(QStringLiteral("a.mp4")));
        w->convertTab()->startButton()->click();
        // The signal must find the encoder running; sent earlier, it would leave nothing for the
        // shutdown to end.
        QTRY_COMPARE_WITH_TIMEOUT(TestSupport::childProcesses(QStringLiteral("ffmpeg")).size(), 1, 30000);

        QCOMPARE(::raise(signalNumber), 0);
        // raise() returning 0 says only that the signal was sent. The quit may follow later, so
        // this runs the event loop until it has.
        QTRY_COMPARE_WITH_TIMEOUT(quit.count(), 1, 30000);
        QCOMPARE(f.quitQuestions, 0);
        QVERIFY(w->isShutDown());
        QVERIFY(!w->isVisible());
        // Asks without a name, so no child process at all may be left.
        QVERIFY(TestSupport::childProcesses().isEmpty());
        // The user did not ask to quit: the list stays kept for the next start, the row the signal
        // cut off with an empty status.
        const std::optional<KeptLists> kept = KeptLists::read(f.context->paths.dataFolder + "/lists.dat");
        // The result is optional and is used below, so a missing or unreadable list must end the
        // case here.
        QVERIFY(kept);
        QCOMPARE(kept->list(MediaListKind::Convert)->rows,
                 (QList<QStringList>{{"1", f.dir.filePath(QStringLiteral("a.mp4")), ""}}));
    }

    void trayToggleAndPages()
    {
        Fixture f;
        PathUtils::ensureFolder(f.context->paths.settingsFolder);
        f.settings().write(Settings::Section::Program, Settings::Key::TutorialPage,
                           QStringLiteral("http://127.0.0.1/help?cate=2"));
        auto w = f.start();
        // The positions are those checked in trayMenuQuitsWithoutAsking(): 0 toggles the window, 1
        // opens the product page, 2 the tutorial.
        const QList<QAction *> actions = w->tray()->menu()->actions();
        actions[0]->trigger();
        QVERIFY(!w->isVisible());
        // The same entry works both ways, depending on whether the window is visible.
        actions[0]->trigger();
        QVERIFY(w->isVisible());
        actions[1]->trigger();
        actions[2]->trigger();
        // No product page was stored, so its default is opened; the tutorial address comes from
        // the settings with its query part intact.
        QCOMPARE(f.opened, QList<QUrl>({QUrl(Settings::Default::ProductPage),
                                        QUrl(QStringLiteral("http://127.0.0.1/help?cate=2"))}));
    }

    // The tab number is the index into saveGroups(). The conversion's dialog title differs from
    // the one that merge and clip share.
    void browse_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("title");
        QTest::newRow("conversion") << 0 << Settings::Section::Convert << "新媒体保存位置";
        QTest::newRow("merge") << 1 << Settings::Section::Merge << "新视频保存位置";
        QTest::newRow("clip") << 2 << Settings::Section::Clip << "新视频保存位置";
    }
    void browse()
    {
        QFETCH(int, tab);
        QFETCH(QString, section);
        QFETCH(QString, title);
        Fixture f;
        auto w = f.start();
        SaveLocationGroup *group = saveGroups(*w)[tab];
        const QString before = group->folderText();

        // Cancelled: nothing changes and nothing is written.
        const QByteArray stored = fileBytes(f.context->paths.settingsFile);
        // chosenFolder is still empty here, which stands for a cancelled dialog.
        group->browseButton()->click();
        QCOMPARE(f.dialogCalls, QStringList{title + QLatin1Char('|') + before});
        QCOMPARE(group->folderText(), before);
        QCOMPARE(fileBytes(f.context->paths.settingsFile), stored);

        // Chosen: trimmed, shown and stored.
        f.chosenFolder = QStringLiteral("  /片子/输出 2  ");
        // Connected after the cancelled try, so the count covers the accepted choice alone.
        QSignalSpy changed(group, &SaveLocationGroup::folderTextChanged);
        group->browseButton()->click();
        QCOMPARE(group->folderText(), QStringLiteral("/片子/输出 2"));
        // Trimming the answer must not show up as a second change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.settings().read(section, Settings::Key::SaveFolder), QStringLiteral("/片子/输出 2"));

        group->openButton()->click();
        QCOMPARE(f.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/片子/输出 2"))});
    }

    // The click on browse by itself switches from "beside the source" to the folder choice, even
    // when the dialog is cancelled and the folder text stays as it was.
    void cancelledConversionBrowseStillSelectsTheFolder()
    {
        Fixture f;
        PathUtils::ensureFolder(f.context->paths.settingsFolder);
        // Stored so that the window starts with the other choice; with the default there would be
        // no switch to see.
        f.settings().write(Settings::Section::Convert, Settings::Key::SaveMode,
                           Settings::Value::SaveBesideSource);
        auto w = f.start();
        SaveLocationGroup *group = w->convertTab()->saveLocation();
        QVERIFY(group->saveBesideSource());
        const QString before = group->folderText();
        QSignalSpy mode(group, &SaveLocationGroup::saveBesideSourceChanged);

        group->browseButton()->click();
        QVERIFY(group->inFolderButton()->isChecked());
        QVERIFY(!group->besideSourceButton()->isChecked());
        QCOMPARE(group->folderText(), before);
        // Two radio buttons change their state, but the change of choice is reported once.
        QCOMPARE(mode.count(), 1);
        // Only the conversion start stores the mode.
        QCOMPARE(f.settings().read(Settings::Section::Convert, Settings::Key::SaveMode), QStringLiteral("a"));
    }

    // A conversion started on the tab drives the top bar: progress shown and the other
    // subsystems' buttons disabled until it ends. No encoder exists in the temporary run
    // directory, so the single row fails at once. The merge tab, built while it runs (the window
    // has not painted yet), waits for it too.
    void conversionDrivesTheTopBar()
    {
        Fixture f;
        auto w = f.start();
        // The merge page is not in place yet, so the tab asked for below is made while the
        // conversion is running.
        QVERIFY(!qobject_cast<MergeTab *>(w->tabs()->widget(1)));
        w->convertTab()->list()->model()->appendRow(f.dir.filePath(QStringLiteral("missing.mp4")));
        ProgressPanel *panel = w->progressPanel();
        // Puts the panel into its state after a batch first, so that the visible bar below must
        // come from the start of the conversion.
        panel->finishBatch();

        w->convertTab()->startButton()->click();
        // No event loop runs from here until QTRY_VERIFY, which lets these checks see the running
        // state although the row fails at once.
        QVERIFY(panel->batchBar()->isVisible());
        QVERIFY(!w->mergeButton()->isEnabled());
        QVERIFY(!w->clipButton()->isEnabled());
        MergeTab *merge = w->mergeTab();
        merge->firstList()->model()->appendRow(f.dir.filePath(QStringLiteral("a.mp4")));
        merge->secondList()->model()->appendRow(f.dir.filePath(QStringLiteral("b.mp4")));
        // Both lists have a row, so the running conversion is what holds the button back; with the
        // same rows it is enabled after the end.
        QVERIFY(!merge->startButton()->isEnabled());

        QTRY_VERIFY(w->mergeButton()->isEnabled());
        QVERIFY(w->clipButton()->isEnabled());
        QVERIFY(merge->startButton()->isEnabled());
        QVERIFY(!panel->batchBar()->isVisible());
    }

    // The first paint shows the top bar and the conversion tab; the merge and clip tabs take
    // their pages right after it unasked, and in a window that stays hidden soon all the same.
    // Until then the top bar already shows the stored encoder options and they are in force.
    void laterTabsTakeTheirPages()
    {
        Fixture f;
        PathUtils::ensureFolder(f.context->paths.settingsFolder);
        ClipOptionsRecord stored;
        stored.threads = true;
        stored.threadCount = QStringLiteral("3");
        stored.gpu = true;
        stored.save(f.context->settings);
        // Both rounds share one context and settings file; each window is destroyed at the end of
        // its round, before the next is built.
        for (const bool shown : {true, false}) {
            // Built directly instead of by start(), which would show the window in the second
            // round too.
            MainWindow w(*f.context, f.hooks());
            QVERIFY(!qobject_cast<MergeTab *>(w.tabs()->widget(1)));
            QVERIFY(!qobject_cast<ClipTab *>(w.tabs()->widget(2)));
            QVERIFY(w.threadsBox()->isChecked() && w.gpuBox()->isChecked());
            QCOMPARE(w.threadCountBox()->text(), QStringLiteral("3"));
            QVERIFY(w.threadCountBox()->isEnabled());
            QCOMPARE(f.optionsText(), QStringLiteral(" -threads 3 -hwaccel auto"));
            if (shown) {
                w.show();
                QVERIFY(QTest::qWaitForWindowExposed(&w));
            }
            // The casts give null as long as other widgets hold the places. Waiting runs the event
            // loop, which is all the hidden window gets.
            QTRY_VERIFY(qobject_cast<MergeTab *>(w.tabs()->widget(1)) && qobject_cast<ClipTab *>(w.tabs()->widget(2)));
            // Still three tabs: the real pages have to replace what held their places, not be
            // added to it.
            QCOMPARE(w.tabs()->count(), 3);
            // Exchanging the pages must not take the user away from the conversion tab.
            QCOMPARE(w.tabs()->currentIndex(), 0);
            QCOMPARE(w.tabs()->tabText(1) + w.tabs()->tabText(2), QStringLiteral("合并视频剪辑视频"));
            QVERIFY(w.threadsBox()->isChecked() && w.gpuBox()->isChecked());
            QCOMPARE(f.optionsText(), QStringLiteral(" -threads 3 -hwaccel auto"));
            // Building the pages must leave the stored record as it was, not write defaults over
            // it.
            QCOMPARE(ClipOptionsRecord::load(f.settings()), stored);
        }
    }

    // One good clip and one file that is not a video, with the real FFmpeg: the batch ends with
    // its counts where the user sees them (offscreen there is no tray, so in the title, until
    // the next batch), the failed row's status is marked and tells its reason, and the estimate's
    // label goes with the other controls.
    void conversionEndsWithItsCounts()
    {
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        Fixture f;
        QVERIFY(QDir().mkpath(QFileInfo(f.context->paths.encoder).path()));
        QVERIFY(QFile::link(TestSupport::realFfmpeg(), f.context->paths.encoder));
        const QString good = f.dir.filePath(QStringLiteral("good.mp4"));
        QVERIFY(TestSupport::makeClip(good, 2.0));
        const QString bad = f.dir.filePath(QStringLiteral("bad.mp4"));
        QFile text(bad);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a video\n") > 0);
        text.close();

        auto w = f.start();
        QVERIFY(!w->tray()->isShown());
        MediaListModel *model = w->convertTab()->list()->model();
        model->appendRows({good, bad});
        QPushButton *start = w->convertTab()->startButton();
        QLabel *timeLeft = w->progressPanel()->timeLeftLabel();
        start->click();
        QVERIFY(timeLeft->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(start->text() == QStringLiteral("开始转换"), 60000);

        QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0 - 转换完成：成功 1 个，失败 1 个"));
        QCOMPARE(model->text(0, 2), QStringLiteral("任务完成"));
        QCOMPARE(model->text(1, 2), QStringLiteral("转换失败"));
        QVERIFY(!model->isWarning(0, 2));
        QVERIFY(model->isWarning(1, 2));
        // The failed row's status cell tells why in its tooltip, the encoder's own words below, and
        // the message at the end beside the row's name.
        const QString reason = model->data(model->index(1, 2), Qt::ToolTipRole).toString();
        QVERIFY2(reason.startsWith(QStringLiteral("源文件已损坏或不是视频文件\n")) &&
                     reason.contains(QStringLiteral("Invalid data found")),
                 qPrintable(reason));
        QCOMPARE(f.messages, QStringList{QStringLiteral("友情提示|共 2 个视频，其中 1 个转换失败：\n"
                                                        "bad.mp4：源文件已损坏或不是视频文件")});
        // Each row's log is kept with the batch's in the data folder; "查看日志", the last entry of
        // the row's menu, shows it, and its button copies it.
        const QString logs = QDir(f.context->paths.dataFolder).filePath("logs");
        QVERIFY(model->logFile(0).startsWith(logs));
        QVERIFY(model->logFile(1).startsWith(logs));
        MediaListPanel *list = w->convertTab()->list();
        QAction *showLog = list->rowMenu()->actions().constLast();
        QCOMPARE(showLog->text(), QStringLiteral("查看日志"));
        emit list->view()->customContextMenuRequested(list->view()->visualRect(model->index(1, 1)).center());
        QVERIFY(showLog->isEnabled());
        list->rowMenu()->close();
        showLog->trigger();
        const QList<LogWindow *> shown = w->findChildren<LogWindow *>();
        QCOMPARE(shown.size(), 1);
        const QString log = shown.first()->textView()->toPlainText();
        QVERIFY2(log.contains(bad + QStringLiteral(": Invalid data found when processing input")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("'-i' '") + bad + QLatin1Char('\'')));
        QVERIFY(shown.first()->textView()->isReadOnly());
        shown.first()->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), log);
        shown.first()->close();
        QCOMPARE(w->progressPanel()->batchLabel()->text(), QStringLiteral("2 / 2"));
        QVERIFY(!timeLeft->isVisible());

        // The next batch starts with a plain title and unmarked rows.
        model->removeRow(1);
        start->click();
        QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0"));
        QVERIFY(!model->isWarning(0, 2));
        QTRY_VERIFY_WITH_TIMEOUT(start->text() == QStringLiteral("开始转换"), 60000);
        QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0 - 转换完成：成功 1 个，失败 0 个"));
    }

    // A clip batch drives the top bar the same way: progress shown, the other subsystems'
    // buttons disabled while it runs, its counts at the end and its failed row marked. While a
    // conversion runs, no clip batch starts.
    void clipBatchDrivesTheTopBar()
    {
        if (TestSupport::realFfmpeg().isEmpty())
            QSKIP("FFmpeg is not installed");
        Fixture f;
        QVERIFY(QDir().mkpath(QFileInfo(f.context->paths.encoder).path()));
        QVERIFY(QFile::link(TestSupport::realFfmpeg(), f.context->paths.encoder));
        const QString good = f.dir.filePath(QStringLiteral("good.mp4"));
        QVERIFY(TestSupport::makeClip(good, 2.0));
        const QString bad = f.dir.filePath(QStringLiteral("bad.mp4"));
        QVERIFY(TestSupport::writeFile(bad, "not a video\n"));

        auto w = f.start();
        ClipTab *tab = w->clipTab();
        MediaListModel *model = tab->list()->model();
        model->appendRows({good, bad});
        tab->options()->optionBox(Settings::ClipKey::Decolour)->click();
        QPushButton *start = tab->startButton();
        QVERIFY(start->isEnabled());

        // The checks up to the wait read the running state before the event loop can deliver the
        // end of the batch.
        start->click();
        QVERIFY(w->progressPanel()->batchBar()->isVisible());
        QVERIFY(!w->convertButton()->isEnabled());
        QVERIFY(!w->mergeButton()->isEnabled());
        // Meanwhile no conversion starts.
        w->convertTab()->list()->model()->appendRow(f.dir.filePath(QStringLiteral("missing.mp4")));
        // The conversion list has a row, so only the running clip batch keeps its start disabled.
        QVERIFY(!w->convertTab()->startButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(start->text() == QStringLiteral("开始剪辑"), 60000);
        QVERIFY(w->convertTab()->startButton()->isEnabled());

        QCOMPARE(w->windowTitle(), QStringLiteral("Korimbo V14.0 - 剪辑完成：成功 1 个，失败 1 个"));
        QVERIFY(w->convertButton()->isEnabled());
        QVERIFY(w->mergeButton()->isEnabled());
        QVERIFY(!w->progressPanel()->batchBar()->isVisible());
        // The clip list has its status in column 3, where the conversion list has it in column 2.
        QCOMPARE(model->text(0, 3), QStringLiteral("任务完成"));
        // Here the text file gets a status of its own kind, not the general failure that the
        // conversion reports for the same content.
        QCOMPARE(model->text(1, 3), QStringLiteral("不是视频文件"));
        QVERIFY(!model->isWarning(0, 3));
        QVERIFY(model->isWarning(1, 3));
        // The result keeps the source's name; it does not clash with the source because it goes to
        // the default save folder.
        QVERIFY(QFileInfo(QDir(f.context->paths.defaultSaveFolder).filePath(QStringLiteral("good.mp4")))
                    .isFile());

        // A conversion keeps "开始剪辑" disabled until it ends.
        w->convertTab()->startButton()->click();
        QVERIFY(!start->isEnabled());
        // The only row names a file that does not exist, so the conversion ends well within the
        // default wait of five seconds.
        QTRY_VERIFY(start->isEnabled());
    }
};

// Supplies main() with the application object that widgets need and runs the cases. The include
// after it brings in the meta-object code, needed because the class with Q_OBJECT is defined in a
// source file.
QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
