/*
 * Writes review reports of a project as PDF, Excel or HTML files, or lists the report catalogue.
 * CommandReport reads the output folders from the options first, then the project id and the
 * report numbers. It opens the project and builds one report context. For each number it builds
 * the document and hands it to every chosen writer, printing each path as it is written. An Output
 * pairs a file extension with its writer function and target folder.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "core/SysConfig.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportExport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"

#include <QDir>
#include <QRegularExpression>

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] report list\n"
                                      "       bidreview-cli [--home DIR] report GCID N...|all "
                                      "[--pdf DIR] [--xlsx DIR] [--html DIR]");

using Writer = void (*)(const reportrender::ReportDocument&, const QString&);

struct Output
{
    // The extension serves as both the option name (--pdf) and the file suffix (.pdf).
    QString extension;
    Writer write;
    QString folder;
};

int ListReports(CliContext& context)
{
    for (const reports::ReportInfo& report : reports::ReportCatalog())
        context.out << report.number << "\t" << report.name << "\n";
    return 0;
}

// The files "--pdf DIR" and the like ask for.
QList<Output> OutputsOf(const CommandOptions& options)
{
    // The formats are listed in a fixed order, so each report is written pdf, then xlsx, then
    // html, whatever order the options were given in. A format whose folder option is absent or
    // empty is dropped.
    QList<Output> outputs{{QStringLiteral("pdf"), reportrender::WritePdf, {}},
                          {QStringLiteral("xlsx"), reportrender::WriteXlsx, {}},
                          {QStringLiteral("html"), reportrender::WriteHtml, {}}};
    for (Output& output : outputs)
        output.folder = options.value(output.extension.toLatin1().constData()).value_or(QString());
    outputs.removeIf([](const Output& output) { return output.folder.isEmpty(); });
    // Giving no output option at all is a usage error, raised before the project is opened.
    if (outputs.isEmpty())
        throw UsageError{kUsage};
    return outputs;
}

QList<int> ChosenReports(const QStringList& args)
{
    // Only a lone "all" selects every report. An "all" mixed with numbers is treated as a number
    // and refused.
    if (args == QStringList{QStringLiteral("all")}) {
        QList<int> all;
        for (const reports::ReportInfo& report : reports::ReportCatalog())
            all << report.number;
        return all;
    }
    QList<int> numbers;
    for (const QString& arg : args) {
        bool ok = false;
        // The pattern allows only 1 to 4 digits, so toInt cannot overflow. "12" and "012" both
        // give 12. Inputs such as "-1", "12345" or "x" leave ok false and raise "no report".
        const int number =
            QRegularExpression(QStringLiteral("^[0-9]{1,4}$")).match(arg).hasMatch() ? arg.toInt(&ok) : 0;
        if (!ok || !reports::FindReport(number))
            throw UsageError{QStringLiteral("no report %1 (see: bidreview-cli report list)").arg(arg)};
        numbers << number;
    }
    // A GCID with no report numbers after it ends here.
    if (numbers.isEmpty())
        throw UsageError{kUsage};
    return numbers;
}

void WriteOutputs(CliContext& context, const reportrender::ReportDocument& document, const QString& baseName,
                  const QList<Output>& outputs)
{
    for (const Output& output : outputs) {
        // mkpath also creates missing parent folders and succeeds when the folder already exists,
        // so it is repeated for each report without harm.
        if (!QDir().mkpath(output.folder))
            throw core::EngineError(QStringLiteral("无法创建文件夹：") +
                                    QDir::toNativeSeparators(output.folder));
        const QString path = QDir(output.folder).filePath(baseName + QLatin1Char('.') + output.extension);
        output.write(document, path);
        context.out << QDir::toNativeSeparators(path) << "\n";
        // The output is flushed after every file, so paths written before a later report fails
        // have already been printed.
        context.out.flush();
    }
}

} // namespace

// The reports one after the other, as the dialog prints them: the first that cannot be made stops the
// command (those before it are written).
int CommandReport(CliContext& context)
{
    QStringList args = context.args;
    if (args == QStringList{QStringLiteral("list")})
        return ListReports(context);
    // Output options are checked before the arguments, so any form other than "list" needs at
    // least one of --pdf, --xlsx or --html.
    const QList<Output> outputs = OutputsOf(context.options);
    if (args.isEmpty())
        throw UsageError{kUsage};
    const QString projectId = args.takeFirst();
    const QList<int> numbers = ChosenReports(args);
    CliPrompter prompter(context.err);
    ProjectSession session(context, projectId, prompter);
    // A single report context, built from the project and the workstation settings, serves every
    // report number.
    const reports::ReportContext report =
        reports::ReportContextOf(session.data(), core::SysConfig(context.home.settingsPath()));
    for (const int number : numbers) {
        const auto document =
            reportrender::BuildReport(session.db(), report, context.home, number, &prompter);
        // Dereferencing FindReport relies on ChosenReports, which has already checked each number
        // against the catalogue.
        WriteOutputs(context, *document, reports::ReportFileBaseName(*reports::FindReport(number)), outputs);
    }
    return 0;
}

const CommandInfo& ReportCommand()
{
    static const CommandInfo info{
        "report",
        CommandReport,
        "report list | GCID N...|all [--pdf DIR] [--xlsx DIR] [--html DIR]  write the review tables",
        {{"pdf", "DIR", "write PDF files into DIR"},
         {"xlsx", "DIR", "write Excel workbooks into DIR"},
         {"html", "DIR", "write HTML files into DIR"}},
        "bidreview-cli report 1 all --pdf 报表 --xlsx 报表"};
    return info;
}

} // namespace bidreview::cli
