#include "core/jobs/AppContext.h"
#include "core/jobs/CoreTexts.h"
#include "core/jobs/batch/JobTexts.h"
#include "core/jobs/convert/ConvertTexts.h"
#include "core/lists/MediaListModel.h"
#include "core/platform/PathUtils.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/MainWindow.h"
#include "gui/app/QtTranslation.h"
#include "gui/app/TrayIcon.h"
#include "gui/app/CommandLine.h"
#include "gui/clip/ClipOptionsPanel.h"
#include "gui/clip/ClipTab.h"
#include "gui/desktop/DoneCountdown.h"
#include "gui/provisioning/InitialisingWindow.h"
#include "gui/streams/StreamAddressDialog.h"
#include "gui/widgets/ShellHooks.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace
{

bool hasChinese(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return han.match(text).hasMatch();
}

// Every text a widget and its children show, in the order they were made, each named by where
// it stands, so two walks of the same window line up.
void collect(QWidget *root, const QWidget *skipItemsOf, QStringList &out)
{
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        // Standard buttons carry Qt's own texts.
        const bool qts = qobject_cast<QDialogButtonBox *>(w->parentWidget()) != nullptr;
        const QString at = QLatin1String(qts ? "qt " : "") + QString::fromLatin1(w->metaObject()->className()) +
                           QLatin1Char(' ');
        auto add = [&](const char *what, const QString &text) {
            if (!text.isEmpty())
                out << at + QLatin1String(what) + QLatin1String(": ") + text;
        };
        add("title", w->windowTitle());
        add("tip", w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add("label", label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add("button", button->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add("group", group->title());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            add("placeholder", edit->placeholderText());
        if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
            add("placeholder", edit->placeholderText());
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add("tab", tabs->tabText(i));
        }
        // The font box lists the system's font names, which are no texts of the program.
        if (auto *box = qobject_cast<QComboBox *>(w); box && box != skipItemsOf) {
            for (int i = 0; i < box->count(); ++i)
                add("item", box->itemText(i));
        }
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                add("header", header->model()->headerData(i, header->orientation()).toString());
        }
        for (QAction *action : w->actions()) {
            add("action", action->text());
            add("action tip", action->toolTip() == action->text().remove(QLatin1Char('&')) ? QString()
                                                                                            : action->toolTip());
        }
    }
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    Fixture() { context = std::make_unique<AppContext>(dir.path()); }
};

// Everything the window shows at once and on the way: the main window with every tab, the tray's
// menu, the address window, the initialising window, the two questions, Qt's own file dialog,
// the help of the command line, and a row's status and reason, the end word and a refused start.
QStringList walk()
{
    Fixture f;
    PathUtils::ensureFolder(f.context->paths.settingsFolder);
    QStringList texts;
    {
        MainWindow window(*f.context, ShellHooks());
        window.mergeTab();
        ClipTab *clip = window.clipTab();
        collect(&window, clip->options()->fontBox(), texts);
        for (QAction *a : window.tray()->menu()->actions())
            texts << QStringLiteral("tray: ") + a->text();
        MediaListModel rows(MediaListKind::Convert);
        StreamAddressDialog addresses(rows);
        collect(&addresses, nullptr, texts);
        InitialisingWindow initialising(QStringLiteral("/bin/ffmpeg"));
        collect(&initialising, nullptr, texts);
        collect(Shell::quitQuestion(&window).get(), nullptr, texts);
        for (WhenDone::Action action : {WhenDone::Action::Quit, WhenDone::Action::Suspend, WhenDone::Action::PowerOff})
            collect(new DoneCountdown(action, std::chrono::seconds(60), &window), nullptr, texts);
        collect(Shell::restoreQuestion(&window).get(), nullptr, texts);
    }
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    texts << QStringLiteral("qt file dialog: ") + dialog.labelText(QFileDialog::LookIn)
          << QStringLiteral("qt file dialog: ") + dialog.labelText(QFileDialog::Reject);
    texts << QStringLiteral("help: ") +
                 CommandLine::parse({QStringLiteral("korimbo"), QStringLiteral("--help")}, QString()).text;
    MediaListModel list(MediaListKind::Convert);
    list.appendRows({QStringLiteral("/v/a.mp4")});
    list.setText(0, 2, JobTexts::ReasonWriteFailed.arg(QStringLiteral("No space left on device")));
    list.setToolTip(0, 2, ConvertTexts::StatusFailed);
    texts << QStringLiteral("status: ") + list.data(list.index(0, 2)).toString()
          << QStringLiteral("reason: ") + list.data(list.index(0, 2), Qt::ToolTipRole).toString()
          << QStringLiteral("end word: ") + JobTexts::ConversionDone.arg(3).arg(1)
          << QStringLiteral("refusal: ") + ConvertTexts::NoSaveFolder;
    return texts;
}

void removeTranslations()
{
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// The program's choice at start, as main() makes it, under this locale.
void chooseLanguage(const QByteArray &locale)
{
    removeTranslations();
    qputenv("LC_ALL", locale);
    QVERIFY(QtTranslation::install(*qApp, QStringLiteral(KORIMBO_TRANSLATIONS_DIR)));
}

} // namespace

// The window in the user's language: every text of every widget walked under each language. In
// Chinese each is the text as written; in English none holds a Chinese character, and each
// Chinese text has become another while the rest (numbers, format names) stayed as they are.
class TestWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void everyTextFollowsTheLanguage()
    {
        removeTranslations();
        const QStringList written = walk();

        chooseLanguage("zh_CN.UTF-8");
        const QStringList chinese = walk();
        chooseLanguage("C.UTF-8");
        const QStringList english = walk();

        QCOMPARE(chinese.size(), english.size());
        int translated = 0;
        for (int i = 0; i < chinese.size(); ++i) {
            const QString &zh = chinese.at(i);
            const QString &en = english.at(i);
            QVERIFY2(!hasChinese(en), qPrintable(en));
            if (hasChinese(zh)) {
                QVERIFY2(zh != en, qPrintable(zh));
                ++translated;
            } else if (!zh.startsWith(QLatin1String("qt "))) {
                QCOMPARE(en, zh);
            }
            // Qt's own texts aside, Chinese is the program's texts as written.
            if (!zh.startsWith(QLatin1String("qt ")))
                QCOMPARE(zh, written.at(i));
        }
        QVERIFY(translated > 100);
        QVERIFY(chinese.contains(QStringLiteral("qt file dialog: 查找范围：")));
        QVERIFY(english.contains(QStringLiteral("qt file dialog: Look in:")));
    }

    // What the window stores never changes with the language: the clip options are written with
    // their Chinese items whatever the boxes show.
    void storedValuesStayChinese()
    {
        chooseLanguage("C.UTF-8");
        Fixture f;
        PathUtils::ensureFolder(f.context->paths.settingsFolder);
        {
            MainWindow window(*f.context, ShellHooks());
            window.clipTab();
            QApplication::processEvents();
        }
        const QString section = Settings::Section::Clip;
        for (const auto &[key, value] :
             {std::pair{Settings::ClipKey::ScrollDirection, "向左"}, std::pair{Settings::ClipKey::NewSize, "背景图"},
              std::pair{Settings::ClipKey::Position, "居中"}, std::pair{Settings::ClipKey::CompressMode, "模式二"}})
            QCOMPARE(f.context->settings.read(section, key, QString()), QString::fromUtf8(value));
    }
};

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
