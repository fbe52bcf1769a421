#include "cli/CliOptions.h"

#include "cli/CliTexts.h"
#include "core/jobs/convert/ConversionPlan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace CliOptions
{

namespace
{

const QString ConvertCommand = QStringLiteral("convert");

QString programName(const QStringList &arguments)
{
    return arguments.isEmpty() ? QStringLiteral("korimbo-cli") : QFileInfo(arguments.first()).fileName();
}

Parsed usageError(const QString &reason, const QString &usage)
{
    Parsed p;
    p.action = Action::UsageError;
    p.text = reason;
    p.usage = usage;
    return p;
}

// QCommandLineParser's own error texts are English; the common case gets ours.
QString parseError(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return CliTexts::UnknownOption.arg(
            (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first());
    return parser.errorText();
}

// A whole number above zero, or -1.
int positiveCount(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : -1;
}

struct TopLevel {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, CliTexts::VersionOption};

    explicit TopLevel(const QString &program)
    {
        parser.setApplicationDescription(CliTexts::ProgramDescription);
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(QStringLiteral("command"), CliTexts::CommandArgument,
                                     QStringLiteral("<command> [...]"));
        // Everything from the command on belongs to the command.
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
        m_program = program;
    }

    QString helpText() const
    {
        return parser.helpText() + QLatin1Char('\n') + CliTexts::CommandsHeading + QLatin1Char('\n') +
               QStringLiteral("  %1  %2\n").arg(ConvertCommand, -10).arg(CliTexts::ConvertSummary) +
               QLatin1Char('\n') + CliTexts::CommandHelpHint.arg(m_program) + QLatin1Char('\n');
    }

private:
    QString m_program;
};

struct ConvertLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, CliTexts::HelpOption};
    QCommandLineOption format{
        {QStringLiteral("f"), QStringLiteral("format")}, CliTexts::FormatOption, QStringLiteral("FORMAT")};
    QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")}, CliTexts::OutputOption, QStringLiteral("DIR")};
    QCommandLineOption beside{QStringLiteral("beside"), CliTexts::BesideOption};
    QCommandLineOption deleteSource{QStringLiteral("delete-source"), CliTexts::DeleteSourceOption};
    QCommandLineOption threads{QStringLiteral("threads"), CliTexts::ThreadsOption, QStringLiteral("N")};
    QCommandLineOption hwaccel{QStringLiteral("hwaccel"), CliTexts::HwaccelOption};
    QCommandLineOption jobs{
        {QStringLiteral("j"), QStringLiteral("jobs")}, CliTexts::JobsOption, QStringLiteral("N")};
    QCommandLineOption quiet{{QStringLiteral("q"), QStringLiteral("quiet")}, CliTexts::QuietOption};
    QCommandLineOption json{QStringLiteral("json"), CliTexts::JsonOption};
    QCommandLineOption encoder{QStringLiteral("encoder"), CliTexts::EncoderOption, QStringLiteral("PATH")};

    ConvertLine()
    {
        parser.setApplicationDescription(CliTexts::ConvertSummary);
        parser.addOptions(
            {help, format, output, beside, deleteSource, threads, hwaccel, jobs, quiet, json, encoder});
        // Shown in the usage line as the command itself.
        parser.addPositionalArgument(ConvertCommand, CliTexts::ConvertSummary, ConvertCommand);
        parser.addPositionalArgument(QStringLiteral("inputs"), CliTexts::InputsArgument,
                                     QStringLiteral("INPUT..."));
    }
};

Parsed parseConvert(const QStringList &arguments)
{
    ConvertLine line;
    const QString usage = line.parser.helpText();
    if (!line.parser.parse(arguments))
        return usageError(parseError(line.parser), usage);
    if (line.parser.isSet(line.help)) {
        Parsed p;
        p.action = Action::Help;
        p.text = usage;
        return p;
    }

    Convert c;
    if (!line.parser.isSet(line.format))
        return usageError(CliTexts::MissingFormat, usage);
    c.format = line.parser.value(line.format).trimmed().toLower();
    const QStringList &targets = ConversionPlan::targetExtensions();
    if (!targets.contains(c.format))
        return usageError(
            CliTexts::UnknownFormat.arg(line.parser.value(line.format), targets.join(QStringLiteral("、"))),
            usage);

    c.beside = line.parser.isSet(line.beside);
    if (line.parser.isSet(line.output)) {
        if (c.beside)
            return usageError(CliTexts::OutputAndBeside, usage);
        c.outputFolder = line.parser.value(line.output);
        if (c.outputFolder.trimmed().isEmpty())
            return usageError(CliTexts::BlankOutputFolder, usage);
    }
    c.deleteSource = line.parser.isSet(line.deleteSource);
    if (line.parser.isSet(line.threads)) {
        const QString text = line.parser.value(line.threads);
        const int n = positiveCount(text);
        if (n < 0)
            return usageError(CliTexts::NotACount.arg(QStringLiteral("--threads"), text), usage);
        c.threads = QString::number(n);
    }
    c.hwaccel = line.parser.isSet(line.hwaccel);
    if (line.parser.isSet(line.jobs)) {
        const QString text = line.parser.value(line.jobs);
        c.jobs = positiveCount(text);
        if (c.jobs < 0)
            return usageError(CliTexts::NotACount.arg(QStringLiteral("-j"), text), usage);
    }
    c.quiet = line.parser.isSet(line.quiet);
    c.json = line.parser.isSet(line.json);
    c.encoder = line.parser.value(line.encoder);

    c.inputs = line.parser.positionalArguments().mid(1); // after the command itself
    if (c.inputs.isEmpty())
        return usageError(CliTexts::MissingInputs, usage);

    Parsed p;
    p.action = Action::Convert;
    p.usage = usage;
    p.convert = c;
    return p;
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    const QString program = programName(arguments);
    TopLevel top(program);
    if (!top.parser.parse(arguments))
        return usageError(parseError(top.parser), top.helpText());

    QStringList rest = top.parser.positionalArguments();
    if (top.parser.isSet(top.version)) {
        Parsed p;
        p.action = Action::Version;
        p.text = program + QLatin1Char(' ') + QCoreApplication::applicationVersion();
        return p;
    }
    if (rest.isEmpty()) {
        if (top.parser.isSet(top.help)) {
            Parsed p;
            p.action = Action::Help;
            p.text = top.helpText();
            return p;
        }
        return usageError(CliTexts::MissingCommand, top.helpText());
    }
    if (rest.first() != ConvertCommand)
        return usageError(CliTexts::UnknownCommand.arg(rest.first()), top.helpText());
    // "korimbo-cli --help convert" asks for the command's help.
    if (top.parser.isSet(top.help))
        rest.insert(1, QStringLiteral("--help"));
    return parseConvert(QStringList{arguments.first()} + rest);
}

} // namespace CliOptions
