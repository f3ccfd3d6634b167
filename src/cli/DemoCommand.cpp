/*
 * Creates a demo project from generated bid files. It sets up the home folder, turns on
 * consumption import in the settings, and creates and opens a project with the next free number.
 * It then writes the bid files, saves their folders as batch import parameters and fills the
 * project from them. The evaluation for the chosen method is set up only when filling succeeded,
 * but the project id and bidder summary are printed either way.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/SysConfig.h"
#include "registration/BidderSummary.h"
#include "registration/DemoProject.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/EvaluationParameterStore.h"
#include "store/HomeSetup.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"
#include "store/RowSet.h"

#include <QDir>

namespace bidreview::cli {

namespace {

// The demo's files are also a ready folder layout for "bidder import-folder".
void RememberFolders(store::DataModule& data, const registration::BatchImportFolders& folders)
{
    // The folders are set on the in-memory parameters and then saved to the project, so they stay
    // with the project beyond this run.
    core::EvaluationParameters& parameters = data.parameters();
    parameters.importBaseFolder = folders.baseFolder;
    parameters.tenderNumber = folders.tenderNumber;
    parameters.billDataFolder = folders.billDataFolder;
    parameters.tendererFolder = folders.tendererFolder;
    store::SaveEvaluationParameters(data.project(), parameters);
}

void PrintSummary(CliContext& context, store::Database& db, const registration::DemoBidFiles& files)
{
    context.out << "TBRID\tFBLX\tGCZJ\tTBR\t说明\n";
    store::RowSet rows = registration::BidderSummary(db);
    // The note column pairs summary rows with generated bidders by position: the i-th row gets
    // files.bidders[i].deviation. Rows beyond the generated bidders get an empty note.
    for (int i = 0; !rows.atEnd(); rows.next(), ++i)
        context.out << rows.value(0).toLongLong() << '\t' << rows.value(1).toString() << '\t'
                    << QString::number(rows.value(2).toDouble(), 'f', 2) << '\t' << rows.value(3).toString()
                    << '\t' << (i < files.bidders.size() ? files.bidders.at(i).deviation : QString()) << "\n";
}

} // namespace

int CommandDemo(CliContext& context)
{
    const QString usage = QStringLiteral("usage: bidreview-cli [--home DIR] demo [--method 0|1]");
    QStringList args = context.args;
    // --method defaults to "0", and only the exact texts "0" and "1" pass. "01", "2" or any
    // positional argument is a usage error.
    const QString methodText = context.options.value("method").value_or(QStringLiteral("0"));
    if (!args.isEmpty() || (methodText != QLatin1String("0") && methodText != QLatin1String("1")))
        throw UsageError{usage};
    const int method = methodText.toInt();
    store::InitializeHome(context.home);
    // The demo's files carry their consumption; the consumption pages show it with the setting on.
    core::SysConfig settings(context.home.settingsPath());
    // A setting that cannot be saved only warns; the demo is still created.
    if (!settings.setImportConsumption(true))
        context.err << "warning: " << settings.lastError() << "\n";
    CliPrompter prompter(context.err);
    store::DataModule data(context.home, prompter);
    OpenRegistryOf(data);
    const store::ProjectInput input{store::NextProjectNumber(data.registry()),
                                    QString::fromUtf16(registration::kDemoProjectName), method, QString()};
    const qint64 id = store::CreateProject(data, input);
    // If creation gives no id or the project does not open, the command exits with 1 before
    // printing anything on the output stream.
    if (id <= 0 || !store::OpenProject(data, id))
        return 1;
    const registration::DemoBidFiles files =
        registration::WriteDemoBidFiles(context.home.demoBidFilesFolder());
    RememberFolders(data, files.folders);
    const registration::DemoResult result =
        registration::FillDemoProject(data.project(), files, ImportOptionsOf(data), prompter);
    // Evaluation setup runs only on a fully filled project; partial failures are listed after the
    // summary.
    if (result.ok())
        registration::SetUpDemoEvaluation(data.project(), data.parameters(), method);
    context.out << id << "\n";
    PrintSummary(context, data.project(), files);
    for (const QString& failure : result.failures)
        context.err << "error: " << failure << "\n";
    return result.ok() ? 0 : 1;
}

const CommandInfo& DemoCommand()
{
    static const CommandInfo info{
        "demo",
        CommandDemo,
        "demo [--method 0|1]           create the project 示例工程 from generated bid files",
        {{"method", "0|1", "0 (the default) or 1, the comprehensive method, scored at once"}},
        "bidreview-cli demo --method 1"};
    return info;
}

} // namespace bidreview::cli
