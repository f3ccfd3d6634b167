/*
 * Builds the database the correction tests run on, in a project file under m_dir. It holds one
 * control row and two bidders. 投标人甲 has a single project 综合楼 with a building unit project full of
 * priced parts and a six-row summary, plus a small installation unit; one bill item is stated
 * wrongly as 0.37. 投标人乙 has one unit project whose stated amounts all agree. stateCents and
 * addEquipment change this data, and tests call them before correct(). value, summary and tbr read
 * results back with scalar SQL.
 */
#include "CorrectionFixture.h"

#include "review/correction/CorrectBids.h"
#include "store/RowWriter.h"
#include "store/Schema.h"

using namespace Qt::Literals::StringLiterals;

namespace bidreview::correctiontest {

namespace {

// Where a row hangs: owner, single project, unit project and division.
struct Place
{
    qint64 owner = 0;
    qint64 single = 0;
    qint64 unit = 0;
    qint64 division = 0;
};

// Fills the owner, single project and unit project columns and returns the writer, so callers can
// add their own columns before insert.
store::RowWriter Row(store::Database& db, const QString& table, const Place& at)
{
    store::RowWriter row(db, table);
    row.set(u"TBRID"_s, at.owner).set(u"DXGCID"_s, at.single).set(u"DWGCID"_s, at.unit);
    return row;
}

// IsYSZJ 0 sets bidder rows apart from the row written with 1 in the constructor.
qint64 AddBidder(store::Database& db, const QString& name, double total)
{
    return store::RowWriter(db, u"TBR"_s)
        .set(u"IsYSZJ"_s, 0)
        .set(u"TBR"_s, name)
        .set(u"FBLX"_s, 0)
        .set(u"GCZJ"_s, total)
        .insert();
}

// Project, single project and its summary rows; the place of the single project.
Place AddSingleProject(store::Database& db, qint64 owner, double total)
{
    const qint64 project =
        store::RowWriter(db, u"GCMS"_s).set(u"TBRID"_s, owner).set(u"GCZJ"_s, total).insert();
    Place at{owner};
    at.single = store::RowWriter(db, u"GCXM"_s)
                    .set(u"XMID"_s, project)
                    .set(u"TBRID"_s, owner)
                    .set(u"XH"_s, u"1"_s)
                    .set(u"XMMC"_s, u"综合楼"_s)
                    .set(u"JE"_s, total)
                    .insert();
    return at;
}

// Takes the place by value and returns it with unit and division filled in. Each unit also gets a
// DXGCF row with the same number, name and total in the single project's summary, and a division
// that its items hang under.
Place AddUnitProject(store::Database& db, Place at, const QString& number, const QString& name, double total)
{
    at.unit = store::RowWriter(db, u"DWGC"_s)
                  .set(u"DXGCID"_s, at.single)
                  .set(u"TBRID"_s, at.owner)
                  .set(u"XH"_s, number)
                  .set(u"DWGCMC"_s, name)
                  .set(u"GCZJ"_s, total)
                  .insert();
    store::RowWriter(db, u"DXGCF"_s)
        .set(u"DXGCID"_s, at.single)
        .set(u"TBRID"_s, at.owner)
        .set(u"XH"_s, number)
        .set(u"XMMC"_s, name)
        .set(u"JE"_s, total)
        .insert();
    at.division = Row(db, u"FB"_s, at).set(u"FBMC"_s, u"土石方工程"_s).insert();
    return at;
}

// HJ is stored as given, so a caller can state an amount that differs from quantity x price.
void AddBillItem(store::Database& db, const Place& at, double quantity, double price, double amount)
{
    Row(db, u"FBFX"_s, at)
        .set(u"FBID"_s, at.division)
        .set(u"XMMC"_s, u"挖一般土方"_s)
        .set(u"GCSL"_s, quantity)
        .set(u"ZHDJ"_s, price)
        .set(u"HJ"_s, amount)
        .insert();
}

void AddSummaryRow(store::Database& db, const Place& at, const QString& number, const QString& name,
                   double amount, double rate = 0)
{
    Row(db, u"DWGCF"_s, at)
        .set(u"XH"_s, number)
        .set(u"XMMC"_s, name)
        .set(u"FL"_s, rate)
        .set(u"JE"_s, amount)
        .insert();
}

// Measures total 150 + 50 = 200 and other items 30. The fee's formula takes summary rows 1 to 3
// times its 3.5 rate, stated as 43.
void AddBuildingParts(store::Database& db, const Place& at)
{
    AddBillItem(db, at, 3, 0.125, 0.37);
    AddBillItem(db, at, 10, 100, 1000);
    Row(db, u"FLCS"_s, at)
        .set(u"FBID"_s, at.division)
        .set(u"XMMC"_s, u"安全文明施工费"_s)
        .set(u"FL"_s, 15)
        .set(u"JE"_s, 150)
        .insert();
    Row(db, u"DECS"_s, at)
        .set(u"FBID"_s, at.division)
        .set(u"XMMC"_s, u"综合脚手架"_s)
        .set(u"GCSL"_s, 1)
        .set(u"ZHDJ"_s, 50)
        .set(u"HJ"_s, 50)
        .insert();
    Row(db, u"QTXM"_s, at).set(u"XMMC"_s, u"暂列金额"_s).set(u"JE"_s, 30).insert();
    Row(db, u"QTXM"_s, at).set(u"XMMC"_s, u"合计"_s).set(u"JE"_s, 30).insert();
    Row(db, u"GF"_s, at)
        .set(u"XH"_s, u"1"_s)
        .set(u"XMMC"_s, u"社会保险费"_s)
        .set(u"FL"_s, 3.5)
        .set(u"JE"_s, 43)
        .set(u"JSBF"_s, u"([1]+[2]+[3])*费率"_s)
        .insert();
}

// 1000 + 200 + 30 + 43 + 115 = 1388, the stated unit total. The tax row carries its rate of 9.
void AddBuildingSummary(store::Database& db, const Place& at)
{
    AddSummaryRow(db, at, u"1"_s, u"分部分项工程量清单计价合计"_s, 1000);
    AddSummaryRow(db, at, u"2"_s, u"措施项目清单计价合计"_s, 200);
    AddSummaryRow(db, at, u"3"_s, u"其他项目清单计价合计"_s, 30);
    AddSummaryRow(db, at, u"4"_s, u"规费"_s, 43);
    AddSummaryRow(db, at, u"5"_s, u"税金"_s, 115, 9);
    AddSummaryRow(db, at, u"6"_s, u"合计"_s, 1388);
}

} // namespace

CorrectionFixture::CorrectionFixture()
{
    m_db = std::make_unique<store::Database>(m_dir.filePath(u"project.mdb"_s), store::Database::Mode::Create);
    store::CreateProjectSchema(*m_db);
    // Control row with a total of 2000, owning no projects.
    store::RowWriter(*m_db, u"TBR"_s).set(u"IsYSZJ"_s, 1).set(u"GCZJ"_s, 2000.0).insert();

    // 1488 = 1388 for the building + 100 for the installation.
    miscounted = AddBidder(*m_db, u"投标人甲"_s, 1488);
    const Place single = AddSingleProject(*m_db, miscounted, 1488);
    const Place buildingAt = AddUnitProject(*m_db, single, u"1"_s, u"建筑工程"_s, 1388);
    AddBuildingParts(*m_db, buildingAt);
    AddBuildingSummary(*m_db, buildingAt);
    building = buildingAt.unit;
    const Place installationAt = AddUnitProject(*m_db, single, u"2"_s, u"安装工程"_s, 100);
    AddBillItem(*m_db, installationAt, 2, 50, 100);
    AddSummaryRow(*m_db, installationAt, u"1"_s, u"分部分项工程量清单计价合计"_s, 100);
    AddSummaryRow(*m_db, installationAt, u"2"_s, u"合计"_s, 100);
    installation = installationAt.unit;

    consistent = AddBidder(*m_db, u"投标人乙"_s, 1000);
    const Place other =
        AddUnitProject(*m_db, AddSingleProject(*m_db, consistent, 1000), u"1"_s, u"建筑工程"_s, 1000);
    AddBillItem(*m_db, other, 10, 100, 1000);
    AddSummaryRow(*m_db, other, u"1"_s, u"分部分项工程量清单计价合计"_s, 1000);
    AddSummaryRow(*m_db, other, u"2"_s, u"合计"_s, 1000);
}

// Puts the 0.37 into the stated building rows 1 and 6 and into every total above them, so the
// stated amounts carry cents. The correction then keeps two decimals.
void CorrectionFixture::stateCents()
{
    m_db->execute(u"UPDATE DWGCF SET JE=JE+0.37 WHERE DWGCID=?1 AND XMMC IN (?2,?3)"_s,
                  {building, u"分部分项工程量清单计价合计"_s, u"合计"_s});
    m_db->execute(u"UPDATE DWGC SET GCZJ=1388.37 WHERE DWGCID=?1"_s, {building});
    m_db->execute(u"UPDATE DXGCF SET JE=1388.37 WHERE TBRID=?1 AND XH='1'"_s, {miscounted});
    for (const QString& sql :
         {u"UPDATE GCXM SET JE=1488.37 WHERE TBRID=?1"_s, u"UPDATE GCMS SET GCZJ=1488.37 WHERE TBRID=?1"_s,
          u"UPDATE TBR SET GCZJ=1488.37 WHERE TBRID=?1"_s})
        m_db->execute(sql, {miscounted});
}

// An equipment resource (CLBZ E) in the installation unit: 2 at 150.125, stored with the unit's
// single project and the miscounted bidder.
void CorrectionFixture::addEquipment(const QString& code)
{
    store::RowWriter(*m_db, u"YSJG"_s)
        .set(u"DWGCID"_s, installation)
        .set(u"DXGCID"_s, value(u"SELECT DXGCID FROM DWGC WHERE DWGCID=?1"_s, {installation}))
        .set(u"TBRID"_s, miscounted)
        .set(u"BH"_s, code)
        .set(u"MC"_s, u"配电箱"_s)
        .set(u"CLBZ"_s, u"E"_s)
        .set(u"SL"_s, 2)
        .set(u"DJ"_s, 150.125)
        .insert();
}

int CorrectionFixture::correct(qint64 bidder)
{
    return review::CorrectBids(*m_db, settings, params, m_prompter, bidder);
}

QVariant CorrectionFixture::value(const QString& sql, const QVariantList& params)
{
    return m_db->scalar(sql, params);
}

double CorrectionFixture::summary(qint64 unit, const QString& name)
{
    return value(u"SELECT XZJE FROM DWGCF WHERE DWGCID=?1 AND XMMC=?2"_s, {unit, name}).toDouble();
}

// column is spliced into the statement text, so it must be a plain column name.
QVariant CorrectionFixture::tbr(qint64 bidder, const QString& column)
{
    return value(u"SELECT "_s + column + u" FROM TBR WHERE TBRID=?1"_s, {bidder});
}

} // namespace bidreview::correctiontest
