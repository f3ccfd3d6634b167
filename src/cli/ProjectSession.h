#pragma once

#include "registration/BidderImport.h"
#include "store/DataModule.h"

#include <QString>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::cli {

struct CliContext;

// The import settings of this workstation and the open project; no manual matching on the command line.
registration::BidderImportOptions ImportOptionsOf(const store::DataModule& data);

// A registered project opened for one command: the registry, the project connection, its
// parameters. Raises DatabaseError when the registry or the project cannot be opened and
// UsageError for a GCID that is not a number.
class ProjectSession final
{
  public:
    ProjectSession(CliContext& context, const QString& projectId, core::Prompter& prompter);
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    store::DataModule& data() { return m_data; }
    store::Database& db() { return m_data.project(); }
    registration::BidderImportOptions importOptions() const { return ImportOptionsOf(m_data); }

  private:
    store::DataModule m_data;
};

// Raises EngineError "no bidder with TBRID N" unless N is a bidder of the project (not the control price).
void RequireBidder(store::Database& db, qint64 bidder);

// The registry of the home, raising DatabaseError when there is none yet.
void OpenRegistryOf(store::DataModule& data);

} // namespace bidreview::cli
