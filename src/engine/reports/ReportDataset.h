#pragma once

#include "review/common/ReviewContext.h"
#include "store/RowSet.h"

#include <QString>
#include <QVariantMap>

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class Database;
class DataModule;
} // namespace bidreview::store

namespace bidreview::reports {

// What a report reads about the open project besides its database.
struct ReportContext
{
    review::ReviewContext review;
    QString projectName; // GCMC, as the registry names the project
};

ReportContext ReportContextOf(const store::DataModule& data, const core::SysConfig& settings);

// The data of one report: its rows and its named variables ("BZ", "GCMC" and the report's own).
struct ReportDataset
{
    store::RowSet rows;
    QVariantMap variables;
};

// Brings the report's data up to date as printing it requires (conclusion texts, fee or deviation
// totals), then selects its rows. A statement that fails ends it with the database's message; a
// report whose preparation is not available yet raises EngineError saying so. Throws EngineError
// for a number that is no report.
ReportDataset ReportDatasetOf(store::Database& db, const ReportContext& context, int number);

// The rows and variables as the data stands, without the preparation: what a template editor previews.
ReportDataset CurrentReportDataset(store::Database& db, const ReportContext& context, int number);

} // namespace bidreview::reports
