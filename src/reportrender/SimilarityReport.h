#pragma once

#include "reportrender/ReportDocument.h"

#include <QString>
#include <memory>

namespace bidreview::analysis {
struct SimilarityAnalysis;
}
namespace bidreview::core {
class HomeFolder;
class Prompter;
} // namespace bidreview::core

namespace bidreview::reportrender {

// The file name of the similarity table's template in the home's report folder.
inline const QString kSimilarityTemplate = QStringLiteral("雷同性分析.html");

// The "雷同性分析" table for the evaluation report: the pairs highest first with their signals, the
// screens over the totals and the weights, laid out from the home's template (which users may edit like
// the review tables'). A missing template raises core::EngineError.
std::unique_ptr<ReportDocument> BuildSimilarityReport(const core::HomeFolder& home,
                                                      const analysis::SimilarityAnalysis& analysis,
                                                      const QString& projectName,
                                                      core::Prompter* progress = nullptr);

} // namespace bidreview::reportrender
