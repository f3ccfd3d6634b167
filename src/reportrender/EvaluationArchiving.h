#pragma once

#include <QString>

namespace bidreview::core {
class HomeFolder;
class Prompter;
} // namespace bidreview::core
namespace bidreview::store {
class Database;
}
namespace bidreview::reports {
struct ArchivedProject;
struct ReportContext;
} // namespace bidreview::reports

namespace bidreview::reportrender {

// The sealed archive of the open evaluation at `path`: every review table printed as PDF, as "报表打印"
// prints them with the home's templates, beside what reports::WriteEvaluationArchive puts in. One action,
// whichever window or command asks for it.
void ArchiveEvaluation(store::Database& db, const reports::ReportContext& context,
                       const core::HomeFolder& home, const reports::ArchivedProject& project,
                       const QString& path, core::Prompter* progress = nullptr);

} // namespace bidreview::reportrender
