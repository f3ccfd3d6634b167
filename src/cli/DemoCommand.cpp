#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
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
    for (int i = 0; !rows.atEnd(); rows.next(), ++i)
        context.out << rows.value(0).toLongLong() << '\t' << rows.value(1).toString() << '\t'
                    << QString::number(rows.value(2).toDouble(), 'f', 2) << '\t' << rows.value(3).toString()
                    << '\t' << (i < files.bidders.size() ? files.bidders.at(i).deviation : QString()) << "\n";
}

} // namespace

int CommandDemo(CliContext& context)
{
    if (!context.args.isEmpty())
        throw UsageError{QStringLiteral("usage: bidreview-cli [--home DIR] demo")};
    store::InitializeHome(context.home);
    CliPrompter prompter(context.err);
    store::DataModule data(context.home, prompter);
    OpenRegistryOf(data);
    const store::ProjectInput input{store::NextProjectNumber(data.registry()),
                                    QString::fromUtf16(registration::kDemoProjectName),
                                    core::EvaluationParameters::kLowestPriceMethod, QString()};
    const qint64 id = store::CreateProject(data, input);
    if (id <= 0 || !store::OpenProject(data, id))
        return 1;
    const registration::DemoBidFiles files =
        registration::WriteDemoBidFiles(context.home.demoBidFilesFolder());
    RememberFolders(data, files.folders);
    const registration::DemoResult result =
        registration::FillDemoProject(data.project(), files, ImportOptionsOf(data), prompter);
    context.out << id << "\n";
    PrintSummary(context, data.project(), files);
    for (const QString& failure : result.failures)
        context.err << "error: " << failure << "\n";
    return result.ok() ? 0 : 1;
}

} // namespace bidreview::cli
