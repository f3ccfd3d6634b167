#pragma once

#include "registration/BidderFolders.h"
#include "registration/BidderImport.h"

#include <QList>
#include <QString>

namespace bidreview::core {
class Prompter;
struct EvaluationParameters;
} // namespace bidreview::core
namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

inline constexpr char16_t kDemoProjectName[] = u"示例工程";

struct DemoBidder
{
    QString name;
    QString file;
    QString deviation; // what this bid does differently, for the user
};

// The generated files of the demonstration, laid out as the folder batch import expects them.
struct DemoBidFiles
{
    QString controlProjectName;
    QString controlFile;
    QList<DemoBidder> bidders;
    BatchImportFolders folders;
};

// Writes a control price of two single projects and six bids with typical faults (changed
// quantities and features, a negative price, missing and extra items, a fee rate off, a bid above the
// control price, a wrong item amount, and one bid that copies another but for a few prices) below
// baseFolder. The same files every time. Raises BidFileError when a file cannot
// be written.
DemoBidFiles WriteDemoBidFiles(const QString& baseFolder);

struct DemoResult
{
    qint64 controlProject = 0;
    QList<qint64> bidders;
    QStringList failures;
    bool ok() const { return controlProject > 0 && failures.isEmpty(); }
};

// Registers the control price and the bidders of the files in the open project and imports them with
// their consumption, and marks the main items, measure items and materials.
DemoResult FillDemoProject(store::Database& db, const DemoBidFiles& files, const BidderImportOptions& options,
                           core::Prompter& prompter);

// The demo's main marks on the control price controlId: 矩形柱, 有梁板 and 现浇构件钢筋, 综合脚手架, and the
// materials 预拌混凝土 and 热轧带肋钢筋. One unit of work.
void MarkDemoMainItems(store::Database& db, qint64 controlId);

// The evaluation method of the demo; for the comprehensive method (1) also a benchmark window and
// benchmark parameters that fit the bids, the full period and quality scores for every bidder, the
// window check and the scores, so the result screen ranks at once. One unit of work; params then holds
// what was stored.
void SetUpDemoEvaluation(store::Database& db, core::EvaluationParameters& params, int method);

} // namespace bidreview::registration
