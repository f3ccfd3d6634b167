#include "DemoReviewWindow.h"
#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "grid/GridView.h"
#include "registration/MaterialMarking.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPane.h"
#include "review/judges/JudgeVotes.h"
#include "review/judges/Judges.h"
#include "review/materials/MaterialsReviewScreen.h"
#include "store/RowSet.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QCheckBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;

namespace {

void SelectBidder(ReviewPane& pane, const QString& name)
{
    GridModel& model = *pane.bidderGrid()->gridModel();
    const int column = ColumnOfField(*pane.bidderGrid(), u"TBR"_s);
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.text(r, column) == name)
            pane.bidderGrid()->selectGridRow(r);
}

// The committee marks the expensive materials of the control price as main materials.
void MarkMainMaterials(bidreview::store::Database& db)
{
    bidreview::store::RowSet rows =
        db.query(u"SELECT min(y.CLID) FROM YSJG y JOIN TBR c ON c.TBRID=y.TBRID AND c.IsYSZJ<>0 "
                 "WHERE y.MC IN ('热轧带肋钢筋','预拌混凝土','普通硅酸盐水泥','塔式起重机') GROUP BY y.MC"_s);
    for (; !rows.atEnd(); rows.next())
        bidreview::registration::MarkMaterial(db, rows.value(0).toLongLong(), true,
                                              bidreview::registration::MaterialMarkingScope::WholeProject);
}

} // namespace

// "材料与设备评审" and the judges' screens in the program with the demo project open. Runs only when
// BIDREVIEW_SHOTS_DIR names the folder.
TEST(ReviewMaterialsShots, RenderTheMaterialsAndJudgesScreensOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    MarkMainMaterials(project.db());
    // The demo's resource prices lie a few percent below the control price: a lower threshold shows
    // findings in the picture.
    project.data->parameters().mainMaterialDropPercent = 5;
    bidreview::store::SaveEvaluationParameters(project.db(), project.data->parameters());
    for (const QString& name : {u"王评委"_s, u"陈评委"_s, u"林评委"_s})
        bidreview::review::AddJudge(project.db(), name, u"技术类"_s);
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);
    ProjectWorkspace* workspace = demo.workspace();
    auto save = [&](const QString& name) { demo.save(name); };

    auto* materials = qobject_cast<MaterialsReviewScreen*>(demo.open(u"主要材料设备"_s));
    ASSERT_NE(materials, nullptr);
    SelectBidder(*materials->pane(), u"福建宏达建设工程有限公司"_s);
    save(u"materials"_s);
    // A link taken back, shown with "显示未对应材料".
    materials->comparisonGrid()->selectGridRow(0);
    materials->unlinkSelected();
    materials->showUnmatched()->click();
    materials->comparisonGrid()->selectGridRow(0);
    materials->searchFromCell(materials->comparisonGrid()->gridModel()->index(0, 2));
    save(u"materials-unmatched"_s);
    materials->showUnmatched()->click();

    // Two of three judges pass the first bidder, one fails the second.
    const QList<bidreview::review::Judge> judges = bidreview::review::ListJudges(project.db());
    bidreview::review::CastVote(project.db(), 5, judges.at(0).id, 2, true);
    bidreview::review::CastVote(project.db(), 5, judges.at(1).id, 2, true);
    bidreview::review::CastVote(project.db(), 5, judges.at(0).id, 3, false);
    ASSERT_TRUE(workspace->ShowWorkspaceScreen(0));
    save(u"judges"_s);
    ASSERT_TRUE(workspace->ShowWorkspaceScreen(5));
    save(u"judges-technical"_s);
}
