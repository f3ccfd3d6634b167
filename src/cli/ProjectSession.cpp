/*
 * Helpers shared by the project commands: ProjectSession opens one project by its GCID,
 * ImportOptionsOf builds bidder import options, and RequireBidder refuses unregistered bidders.
 * The constructor checks the id, opens the registry, confirms that the project exists and opens
 * it. It then sets the command-line user as the decision user, and it throws at the first step
 * that fails.
 */
#include "ProjectSession.h"

#include "CliContext.h"
#include "CliNumbers.h"
#include "core/EngineError.h"
#include "core/SysConfig.h"
#include "registration/BidderSummary.h"
#include "store/Connection.h"
#include "store/DatabaseError.h"
#include "store/DecisionRecord.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::cli {

void OpenRegistryOf(store::DataModule& data)
{
    if (!QFileInfo(data.home().registryPath()).isFile())
        throw store::DatabaseError(QStringLiteral("no project registry: %1 (run init first)")
                                       .arg(QDir::toNativeSeparators(data.home().registryPath())));
    if (!data.openRegistry())
        throw store::DatabaseError(store::kConnectFailedMessage);
}

ProjectSession::ProjectSession(CliContext& context, const QString& projectId, core::Prompter& prompter)
    : m_data(context.home, prompter)
{
    const qint64 id = KeyArgument(projectId, QStringLiteral("GCID"));
    OpenRegistryOf(m_data);
    if (!store::FindProject(m_data.registry(), id))
        throw store::DatabaseError(QStringLiteral("no project with GCID %1").arg(id));
    if (!store::OpenProject(m_data, id))
        throw store::DatabaseError(QStringLiteral("cannot open project %1").arg(id));
    // This comes last because it needs the opened project from m_data.project(). It makes the
    // command-line user the decision user for this session.
    store::SetDecisionUser(m_data.project(), store::CommandLineUser());
}

registration::BidderImportOptions ImportOptionsOf(const store::DataModule& data)
{
    registration::BidderImportOptions options;
    // The consumption import switch comes from the home settings. The feature-number comparison
    // comes from the project's evaluation parameters.
    options.import.importConsumption = core::SysConfig(data.home().settingsPath()).importConsumption();
    options.import.compareFeatureNumbers = data.parameters().compareFeatureNumbers;
    return options;
}

void RequireBidder(store::Database& db, qint64 bidder)
{
    if (!registration::IsRegisteredBidder(db, bidder))
        throw core::EngineError(QStringLiteral("no bidder with TBRID %1").arg(bidder));
}

} // namespace bidreview::cli
