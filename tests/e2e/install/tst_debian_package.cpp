/*
 * Packs the configured build into a .deb in a temporary folder, then examines that one file from
 * several sides: control fields, file list, running programs, lintian and AppStream. initTestCase
 * fills the shared version and package path, and Qt Test runs no test function if it fails, so the
 * tests take both as valid. The tests don't depend on each other's order, because the two that
 * unpack the package use different subfolders. The expected version, desktop id and tool paths
 * come from KORIMBO_ environment variables, which must be set by whoever starts the program.
 */
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "InstallRun.h"

// The Debian package of this build folder, made once with cpack: its name, its dependencies
// (the generated library ones and the programs and data the program needs besides), its files,
// and its programs running from an unpacked copy.
class DebianPackageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_version = qEnvironmentVariable("KORIMBO_VERSION");
        // An unset variable reads as an empty string, so this stops the run before an empty
        // version gets into the expected names.
        QVERIFY(!m_version.isEmpty());
        const InstallRun::Result arch = InstallRun::run(QStringLiteral("dpkg"), {"--print-architecture"});
        QCOMPARE(arch.exitCode, 0);
        const QString build = qEnvironmentVariable("KORIMBO_BUILD_DIR");
        // -B sends the package to the temporary folder, so it goes away with m_dir and the build
        // folder gets no .deb from this.
        const InstallRun::Result cpack =
            InstallRun::run(qEnvironmentVariable("KORIMBO_CPACK"),
                            {"-G", "DEB", "-B", m_dir.path(), "--config", build + "/CPackConfig.cmake"});
        QVERIFY2(cpack.exitCode == 0, cpack.output.constData());
        // dpkg ends its answer with a newline, hence trimmed(): version 1.2.3 and "amd64\n" give
        // korimbo_1.2.3_amd64.deb.
        m_package = m_dir.filePath(
            QStringLiteral("korimbo_%1_%2.deb").arg(m_version, QString::fromUtf8(arch.output.trimmed())));
        // On failure the folder's listing is printed, which tells a package of another name from
        // no package at all.
        QVERIFY2(QFileInfo(m_package).isFile(), qPrintable(QDir(m_dir.path()).entryList().join(' ')));
    }

    void infoListsTheDependencies()
    {
        const InstallRun::Result info = InstallRun::run(QStringLiteral("dpkg-deb"), {"--info", m_package});
        QCOMPARE(info.exitCode, 0);
        const QString text = QString::fromUtf8(info.output);
        // dpkg-deb indents the control fields by one space. The newlines at both ends make this a
        // whole-line match, so a package called korimbo-data would not pass.
        QVERIFY(text.contains(QStringLiteral("\n Package: korimbo\n")));
        QVERIFY(text.contains(QStringLiteral("\n Version: ") + m_version + QLatin1Char('\n')));
        // The newline and space before the name keep a Pre-Depends line from matching.
        const QRegularExpressionMatch depends =
            QRegularExpression(QStringLiteral("\n Depends: ([^\n]*)\n")).match(text);
        QVERIFY2(depends.hasMatch(), qPrintable(text));
        QStringList names;
        // Only the name is kept: "libfoo1 (>= 1.2), bar" gives libfoo1 and bar. Of alternatives
        // such as "a | b" the first one counts.
        for (const QString &entry : depends.captured(1).split(QLatin1Char(',')))
            names << entry.trimmed().section(QLatin1Char(' '), 0, 0);
        // Named by the package, and found by dpkg-shlibdeps in the programs.
        for (const char *name :
             {"ffmpeg", "fonts-wqy-microhei", "qt6-translations-l10n", "libqt6core6", "libqt6gui6",
              "libqt6widgets6", "libqt6network6", "libarchive13", "libfontconfig1", "libc6", "libstdc++6"})
            QVERIFY2(names.contains(QLatin1String(name)), qPrintable(name + (" in " + names.join(", "))));
    }

    void contentsListTheFiles()
    {
        const InstallRun::Result contents =
            InstallRun::run(QStringLiteral("dpkg-deb"), {"--contents", m_package});
        QCOMPARE(contents.exitCode, 0);
        QStringList paths;
        // The listing has the form of tar's long one, with mode, owner, size and time before the
        // path. The path is the text after the last space, which holds as long as packaged paths
        // contain no spaces.
        for (const QByteArray &line : contents.output.split('\n')) {
            if (!line.isEmpty())
                paths << QString::fromUtf8(line).section(QLatin1Char(' '), -1);
        }
        const QString id = qEnvironmentVariable("KORIMBO_DESKTOP_ID");
        // These are compared as whole strings, so the folder entry needs its closing slash, as tar
        // writes folders.
        QStringList expected{"./usr/bin/korimbo",
                             "./usr/bin/korimbo-cli",
                             "./usr/share/applications/" + id + ".desktop",
                             "./usr/share/metainfo/" + id + ".metainfo.xml",
                             "./usr/share/icons/hicolor/scalable/apps/korimbo.svg",
                             "./usr/share/korimbo/translations/",
                             "./usr/share/korimbo/translations/korimbo_cli_en.qm",
                             "./usr/share/korimbo/translations/korimbo_core_en.qm",
                             "./usr/share/korimbo/translations/korimbo_en.qm",
                             "./usr/share/man/man1/korimbo-cli.1.gz",
                             "./usr/share/man/man1/korimbo.1.gz",
                             "./usr/share/doc/korimbo/copyright",
                             "./usr/share/doc/korimbo/changelog.gz",
                             "./usr/share/bash-completion/completions/korimbo-cli",
                             "./usr/lib/systemd/user/korimbo-watch@.service"};
        for (const char *size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
            expected
                << QStringLiteral("./usr/share/icons/hicolor/%1/apps/korimbo.png").arg(QLatin1String(size));
        for (const QString &file : std::as_const(expected))
            QVERIFY2(paths.contains(file), qPrintable(file));
        // The loop above lets extra files through; this one confines them to /usr. A file under
        // ./etc/ would fail here.
        for (const QString &file : std::as_const(paths))
            QVERIFY2(file == QLatin1String("./") || file.startsWith(QLatin1String("./usr/")),
                     qPrintable(file));
    }

    void packagedProgramsRun()
    {
        const QString root = m_dir.filePath(QStringLiteral("root"));
        // -x only unpacks: nothing is registered with dpkg and no maintainer script runs, so the
        // test needs no root.
        QCOMPARE(InstallRun::run(QStringLiteral("dpkg-deb"), {"-x", m_package, root}).exitCode, 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        for (const QString program : {"korimbo-cli", "korimbo"}) {
            const InstallRun::Result run = InstallRun::run(root + "/usr/bin/" + program, {"--version"}, env);
            QCOMPARE(run.exitCode, 0);
            // The output holds standard error too, so a single warning printed beside the version
            // fails the comparison.
            QCOMPARE(QString::fromUtf8(run.output),
                     program + QLatin1Char(' ') + m_version + QLatin1Char('\n'));
        }
    }

    // What Debian's archive checks (lintian: copyright, changelog, description, man pages) and what
    // software centres read (AppStream) find nothing to say against the package.
    void lintianFindsNothing()
    {
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        QVERIFY2(!lintian.isEmpty(), "lintian is missing");
        // --fail-on turns errors and warnings into a failing exit code. The loop below looks for
        // their lines as well and names the first one found.
        const InstallRun::Result run = InstallRun::run(lintian, {"--fail-on", "error,warning", m_package});
        QVERIFY2(run.exitCode == 0, run.output.constData());
        for (const QByteArray &line : run.output.split('\n'))
            QVERIFY2(!line.startsWith("E: ") && !line.startsWith("W: "), line.constData());
    }

    void appStreamAcceptsTheMetadata()
    {
        const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
        QVERIFY2(!appstream.isEmpty(), "appstreamcli (package appstream) is missing");
        const QString root = m_dir.filePath(QStringLiteral("metainfo"));
        QCOMPARE(InstallRun::run(QStringLiteral("dpkg-deb"), {"-x", m_package, root}).exitCode, 0);
        const QString id = qEnvironmentVariable("KORIMBO_DESKTOP_ID");
        // --no-net leaves web addresses in the metadata unchecked, so the result does not hang on
        // the network.
        const InstallRun::Result run = InstallRun::run(
            appstream, {"validate", "--no-net", root + "/usr/share/metainfo/" + id + ".metainfo.xml"});
        QVERIFY2(run.exitCode == 0, run.output.constData());
        QVERIFY2(!run.output.contains("W: ") && !run.output.contains("E: "), run.output.constData());
        // The id names the desktop entry the package installs.
        QVERIFY(QFileInfo(root + "/usr/share/applications/" + id + ".desktop").isFile());
    }

private:
    // Holds the package and both unpacked copies, and removes them when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_version;
    QString m_package;
};

QTEST_GUILESS_MAIN(DebianPackageTest)
#include "tst_debian_package.moc"
