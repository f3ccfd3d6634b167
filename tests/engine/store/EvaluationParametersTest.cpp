/*
 * Checks how evaluation parameters move between a project database and an EvaluationParameters
 * value, through the text rows of Config (name in mc, value in value) and the one-row PARAM table.
 * Each test makes a project file in a temporary folder with newProject and seeds Config with
 * addConfig. It then runs LoadEvaluationParameters, SaveEvaluationParameters, EnsureParamRow or
 * SaveParamRow, and reads rows back in insertion order through configValues. Loading changes only
 * the fields whose names the project holds. Saving rewrites every row that already carries a name
 * and appends a row for each name that is missing.
 */
#include "store/Database.h"
#include "store/EvaluationParameterStore.h"
#include "store/RowSet.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace bidreview;
using namespace bidreview::core;
using namespace Qt::StringLiterals;

namespace {

class EvaluationParametersTest : public ::testing::Test
{
  protected:
    // Every call makes a new file in the shared temporary folder, so names must differ within one
    // test. The tests that count Config rows show the schema leaves Config empty.
    std::unique_ptr<store::Database> newProject(const QString& name)
    {
        auto db = std::make_unique<store::Database>(m_dir.filePath(name), store::Database::Mode::Create);
        store::CreateProjectSchema(*db);
        return db;
    }

    static void addConfig(store::Database& db, const QString& name, const QVariant& value)
    {
        // Nothing checks for an existing row, so two calls with one name leave two rows.
        // SaveEditsExistingRowsAndLeavesOthers depends on that.
        db.execute(u"INSERT INTO Config (mc, value) VALUES (?1, ?2)"_s, {name, value});
    }

    static QStringList configValues(store::Database& db, const QString& name)
    {
        QStringList values;
        // Ordering by rowid returns duplicate names in the order they were inserted, so expected
        // lists compare by position.
        store::RowSet rows = db.query(u"SELECT value FROM Config WHERE mc = ?1 ORDER BY rowid"_s, {name});
        for (; !rows.atEnd(); rows.next())
            values << rows.value(0).toString();
        return values;
    }

    // The folder and every database made in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

// The cases show the parse rules. Plain integers are read as they are. Exponent forms, a leading
// space and a null value give 0. A negative value gives 0 for evaluationMethod but is kept for a
// factor. "2.0" gives 0 for an integer field. Only "-1", "True" and "true" read as true. Folder
// texts are kept as written.
TEST_F(EvaluationParametersTest, ConvertsConfigTextsByTheRulesOfEachType)
{
    struct Case
    {
        QString name;
        QVariant value;
        std::function<bool(const EvaluationParameters&)> check;
    };
    const Case cases[] = {
        {u"主要项目下降比例"_s, u"30"_s, [](auto& p) { return p.mainItemDropPercent == 30; }},
        {u"主要项目下降比例"_s, u"1e2"_s, [](auto& p) { return p.mainItemDropPercent == 0; }},
        {u"主要项目下降比例"_s, u"1E2"_s, [](auto& p) { return p.mainItemDropPercent == 0; }},
        {u"主要项目下降比例"_s, u" 5"_s, [](auto& p) { return p.mainItemDropPercent == 0; }},
        {u"基准价下限"_s, u"-0.5"_s, [](auto& p) { return p.benchmarkLowerFactor == -0.5; }},
        {u"基准价上限"_s, QVariant(), [](auto& p) { return p.benchmarkUpperFactor == 0; }},
        {u"评标办法"_s, u"1"_s, [](auto& p) { return p.evaluationMethod == 1; }},
        {u"评标办法"_s, u"-1"_s, [](auto& p) { return p.evaluationMethod == 0; }},
        {u"算术性修正保留小数位"_s, u"2.0"_s, [](auto& p) { return p.correctionDecimals == 0; }},
        {u"比较项目特征序号"_s, u"-1"_s, [](auto& p) { return p.compareFeatureNumbers; }},
        {u"比较项目特征序号"_s, u"True"_s, [](auto& p) { return p.compareFeatureNumbers; }},
        {u"比较项目特征序号"_s, u"true"_s, [](auto& p) { return p.compareFeatureNumbers; }},
        {u"比较项目特征序号"_s, u"是"_s, [](auto& p) { return !p.compareFeatureNumbers; }},
        {u"比较项目特征序号"_s, u"1"_s, [](auto& p) { return !p.compareFeatureNumbers; }},
        {u"xml文件导入基本目录"_s, u"D:\\标书"_s,
         [](auto& p) { return p.importBaseFolder == u"D:\\标书"_s; }},
        {u"招标人目录"_s, u""_s, [](auto& p) { return p.tendererFolder.isEmpty(); }},
    };
    // The counter names the files "0.mdb", "1.mdb" and so on, so each case reads only its own row.
    int i = 0;
    for (const Case& c : cases) {
        auto db = newProject(QString::number(i++) + u".mdb"_s);
        addConfig(*db, c.name, c.value);
        // From the defaults and from values away from them, so no result can be a leftover.
        EvaluationParameters primed;
        primed.compareFeatureNumbers = true;
        primed.evaluationMethod = 1;
        primed.correctionDecimals = 5;
        // params is a copy on each pass, so the second load starts from primed as written.
        // Unreadable text overwrites rather than keeps. For example, "-1" for evaluationMethod
        // gives 0 even though primed holds 1.
        for (EvaluationParameters params : {EvaluationParameters{}, primed}) {
            LoadEvaluationParameters(*db, params);
            EXPECT_TRUE(c.check(params)) << c.name.toStdString() << " = " << c.value.toString().toStdString();
        }
    }
}

// Loading two projects one after the other merges them. Fields the second project lacks keep the
// first project's values, and mainMaterialDropPercent stays at its default of 15 because neither
// project holds it.
TEST_F(EvaluationParametersTest, LoadingKeepsWhatTheProjectDoesNotHold)
{
    auto first = newProject(u"a.mdb"_s);
    addConfig(*first, u"评标办法"_s, u"1"_s);
    addConfig(*first, u"主要项目下降比例"_s, u"30"_s);
    auto second = newProject(u"b.mdb"_s);
    addConfig(*second, u"合理项目下降比例"_s, u"25"_s);

    EvaluationParameters params;
    LoadEvaluationParameters(*first, params);
    LoadEvaluationParameters(*second, params);
    EXPECT_EQ(params.mainItemDropPercent, 30);
    EXPECT_EQ(params.evaluationMethod, 1);
    EXPECT_EQ(params.reasonableItemDropPercent, 25);
    EXPECT_EQ(params.mainMaterialDropPercent, 15);

    // A project created now carries the values of the project opened before, with its chosen method.
    auto created = newProject(u"c.mdb"_s);
    // The method comes from the value in params, not from the project last loaded, so a project
    // that held 1 still saves "0" here.
    params.evaluationMethod = EvaluationParameters::kLowestPriceMethod;
    SaveEvaluationParameters(*created, params);
    EXPECT_EQ(configValues(*created, u"主要项目下降比例"_s), QStringList{u"30"_s});
    EXPECT_EQ(configValues(*created, u"评标办法"_s), QStringList{u"0"_s});
}

// A save into an empty Config writes 25 rows, from the method row to the decimals row. Doubles
// become text of 15 significant digits, so 1/3 is written as "0.333333333333333". True is written
// as "-1" and false as "0". Untouched fields are saved with their defaults.
TEST_F(EvaluationParametersTest, SavesEveryNameAsTextInOrder)
{
    auto db = newProject(u"p.mdb"_s);
    EvaluationParameters params;
    params.compareFeatureNumbers = true;
    params.benchmarkK = 1.0 / 3;
    SaveEvaluationParameters(*db, params);

    store::RowSet rows = db->query(u"SELECT mc, value FROM Config ORDER BY rowid"_s);
    ASSERT_EQ(rows.count(), 25);
    EXPECT_EQ(rows.valueAt(0, u"mc"_s).toString(), u"评标办法"_s);
    EXPECT_EQ(rows.valueAt(24, u"mc"_s).toString(), u"算术性修正保留小数位"_s);
    EXPECT_EQ(configValues(*db, u"基准价上限"_s), QStringList{u"0.92"_s});
    EXPECT_EQ(configValues(*db, u"基准价K值"_s), QStringList{u"0.333333333333333"_s});
    EXPECT_EQ(configValues(*db, u"比较项目特征序号"_s), QStringList{u"-1"_s});
    EXPECT_EQ(configValues(*db, u"显示未对应材料"_s), QStringList{u"0"_s});
    EXPECT_EQ(configValues(*db, u"招标人目录"_s), QStringList{u"招标"_s});
    // The load case earlier used the lowercase spelling of this name, and it still filled
    // importBaseFolder.
    EXPECT_EQ(configValues(*db, u"XML文件导入基本目录"_s), QStringList{u""_s});

    EvaluationParameters reloaded;
    // Starting from another folder text proves the loaded value came from the row.
    reloaded.tendererFolder = u"别的"_s;
    LoadEvaluationParameters(*db, reloaded);
    EXPECT_TRUE(reloaded.compareFeatureNumbers);
    EXPECT_EQ(reloaded.tendererFolder, u"招标"_s);
    EXPECT_EQ(reloaded.benchmarkK, 0.333333333333333); // the text keeps 15 digits
}

TEST_F(EvaluationParametersTest, SaveEditsExistingRowsAndLeavesOthers)
{
    auto db = newProject(u"p.mdb"_s);
    addConfig(*db, u"主要项目下降比例"_s, u"10"_s);
    addConfig(*db, u"主要项目下降比例"_s, u"11"_s);
    addConfig(*db, u"别的设置"_s, u"x"_s);
    EvaluationParameters params;
    params.mainItemDropPercent = 12.5;
    SaveEvaluationParameters(*db, params);
    EXPECT_EQ(configValues(*db, u"主要项目下降比例"_s), (QStringList{u"12.5"_s, u"12.5"_s}));
    EXPECT_EQ(configValues(*db, u"别的设置"_s), QStringList{u"x"_s});
    // Worked count: both rows that carry the name are rewritten, the unrelated row stays, and the
    // other 24 names are appended, so 2 + 1 + 24 = 27.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM Config"_s).toInt(), 27);
}

// When a proper name is absent, load reads another name in its place: the period-total row fills
// periodScore, and the bill-data-file row fills billDataFolder. Where both names are present, the
// proper one wins, so qualityScore is 6, not 9. Saving then writes only the proper names.
TEST_F(EvaluationParametersTest, ReadsTheEarlierProgramsSaveNamesOnlyWithoutTheProperOnes)
{
    auto db = newProject(u"p.mdb"_s);
    addConfig(*db, u"工期总分"_s, u"8"_s);
    addConfig(*db, u"质量得分"_s, u"6"_s);
    addConfig(*db, u"质量总分"_s, u"9"_s);
    addConfig(*db, u"清单数据文件目录"_s, u"数据"_s);
    EvaluationParameters params;
    LoadEvaluationParameters(*db, params);
    EXPECT_EQ(params.periodScore, 8);
    EXPECT_EQ(params.qualityScore, 6);
    EXPECT_EQ(params.billDataFolder, u"数据"_s);

    SaveEvaluationParameters(*db, params);
    EXPECT_EQ(configValues(*db, u"工期得分"_s), QStringList{u"8"_s});
    EXPECT_EQ(configValues(*db, u"清单数据目录"_s), QStringList{u"数据"_s});
    EXPECT_EQ(configValues(*db, u"工期总分"_s), QStringList{u"8"_s}); // left as it was
}

// EnsureParamRow gives bondCoefficient 5 and k1Decimal 2 and leaves k and lowestControlPrice
// empty. Called again, it keeps the single row and the stored 3, but fills the NULL K1DECIMAL with
// 2.
TEST_F(EvaluationParametersTest, ParamRowGetsItsDefaultsAndRoundTrips)
{
    auto db = newProject(u"p.mdb"_s);
    EnsureParamRow(*db);
    EvaluationParameters params;
    LoadEvaluationParameters(*db, params);
    EXPECT_EQ(params.param.bondCoefficient, 5);
    EXPECT_EQ(params.param.k1Decimal, 2);
    EXPECT_FALSE(params.param.k.has_value());
    EXPECT_FALSE(params.param.lowestControlPrice.has_value());

    db->execute(u"UPDATE PARAM SET BZJXS = 3, K1DECIMAL = NULL"_s);
    EnsureParamRow(*db);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM PARAM"_s).toInt(), 1);
    EXPECT_EQ(db->scalar(u"SELECT BZJXS FROM PARAM"_s).toDouble(), 3);
    EXPECT_EQ(db->scalar(u"SELECT K1DECIMAL FROM PARAM"_s).toInt(), 2);

    // By the checks that follow, the fields run k, bondCoefficient, k1Decimal, lowestControlPrice.
    // SaveParamRow rewrites the one existing row instead of adding a second.
    params.param = ParamRow{7.5, 3.25, 2, 1234567.0};
    SaveParamRow(*db, params.param);
    EvaluationParameters reloaded;
    LoadEvaluationParameters(*db, reloaded);
    EXPECT_EQ(reloaded.param.k, 7.5);
    EXPECT_EQ(reloaded.param.bondCoefficient, 3.25);
    EXPECT_EQ(reloaded.param.lowestControlPrice, 1234567.0);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM PARAM"_s).toInt(), 1);
}
