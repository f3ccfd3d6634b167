/*
 * Tests BuildReport from end to end. A home folder seeded with the default templates, the review
 * fixture's database and a project name go in, and a laid-out ReportDocument comes out. Each test
 * first writes, removes or restores a template in the temporary home, or damages the database, and
 * only then calls build, so the order of those steps matters.
 */
#include "reportrender/ReportBuilder.h"
#include "core/EngineError.h"
#include "core/HomeFolder.h"
#include "core/ReportTemplateFiles.h"
#include "reports/ReportDataset.h"
#include "review/ReviewFixture.h"
#include "store/DatabaseError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

class ReportBuilderTest : public ::testing::Test
{
  protected:
    // The members are initialised before this body runs, so home already points at the temporary
    // directory when the templates are written.
    ReportBuilderTest() { core::WriteDefaultReportTemplates(home); }

    std::unique_ptr<ReportDocument> build(int number)
    {
        return BuildReport(f.db(), {f.context(), u"综合楼工程"_s}, home, number);
    }

    QTemporaryDir dir;
    core::HomeFolder home{dir.path()};
    reviewtest::ReviewFixture f;
};

} // namespace

TEST_F(ReportBuilderTest, TheHomesTemplateIsBoundToTheReportsData)
{
    const auto document = build(10);
    EXPECT_EQ(document->title(), u"报价负数"_s);
    EXPECT_EQ(document->pageCount(), 1);
    const QString text = document->plainText();
    EXPECT_TRUE(text.contains(u"工程名称：综合楼工程"_s));
    EXPECT_TRUE(text.contains(f.tbr(f.ids().negative, u"TBR"_s).toString()));
    EXPECT_TRUE(text.contains(u"报价负数："_s)) << "the conclusion was built before the rows were read";
    EXPECT_TRUE(text.contains(u"评标委员会成员签字："_s));
}

TEST_F(ReportBuilderTest, AnEditedTemplateIsUsedAndRestoringBringsBackTheBuiltInOne)
{
    const QString path = core::ReportTemplatePath(home, u"tbrbjpc.html"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The edited template keeps only the rows section, so its plain text starts with the first
    // bracket.
    file.write("<p>{{#rows}}[{{TBR}}]{{/rows}}</p>");
    file.close();
    EXPECT_TRUE(build(1)->plainText().startsWith(u"["_s));
    core::RestoreDefaultReportTemplate(home, u"tbrbjpc.html"_s);
    // The restored template is the built-in one again, so its title text shows up once more.
    EXPECT_TRUE(build(1)->plainText().contains(u"造价偏差表"_s));
}

TEST_F(ReportBuilderTest, AMissingTemplateStopsBeforeAnythingIsPrepared)
{
    QFile::remove(core::ReportTemplatePath(home, u"报价负数.html"_s));
    try {
        build(10);
        FAIL() << "no error";
    } catch (const core::EngineError& e) {
        EXPECT_TRUE(e.message().startsWith(u"报表模板不存在："_s)) << e.message().toStdString();
    }
    // The bidder's bjfs_jl column is still empty, so the missing template was noticed before any
    // data was prepared for the report.
    EXPECT_TRUE(f.tbr(f.ids().negative, u"bjfs_jl"_s).toString().isEmpty());
}

TEST_F(ReportBuilderTest, AFailingDatasetStopsWithTheDatabaseMessage)
{
    // With a table the dataset reads dropped, building throws the database's own error type, not
    // an engine error.
    f.db().execute(u"DROP TABLE DECS"_s);
    EXPECT_THROW(build(4), store::DatabaseError);
}

} // namespace bidreview::reportrender
