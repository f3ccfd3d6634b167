/*
 * Implements the matching test fixture: a project database created in a temporary folder with the
 * schema and one control-price TBR row. Helpers insert rows of each level and read or change
 * single columns. Each add helper reads its parent row back through value to copy TBRID and
 * ancestor keys, so rows must be added top-down: project, single project, unit project, division,
 * then items. New structure rows and items start with DYID 0, while addProject links a bidder
 * project to its control project. LinkedBranchTest builds one control and one bidder branch and
 * runs structure matching on them before each test.
 */
#include "MatchingFixture.h"

#include "matching/MaterialMatching.h"
#include "matching/StructureMatching.h"
#include "store/RowWriter.h"
#include "store/Schema.h"

#include <QHash>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matchingtest {

namespace {

// Maps each table to the key column that value and set look rows up by. Any other table throws
// invalid_argument rather than querying a wrong column.
QString KeyOf(const QString& table)
{
    static const QHash<QString, QString> keys{
        {u"TBR"_s, u"TBRID"_s}, {u"GCMS"_s, u"XMID"_s}, {u"GCXM"_s, u"DXGCID"_s}, {u"DWGC"_s, u"DWGCID"_s},
        {u"FB"_s, u"FBID"_s},   {u"FBFX"_s, u"QDID"_s}, {u"DECS"_s, u"CSID"_s},   {u"FLCS"_s, u"CSID"_s},
        {u"GF"_s, u"GFID"_s},   {u"QTXM"_s, u"QTID"_s}, {u"YSJG"_s, u"CLID"_s},
    };
    if (!keys.contains(table))
        throw std::invalid_argument("no key known for the table");
    return keys.value(table);
}

// Columns are set in list order, so a later entry for the same column is the one written.
void SetAll(store::RowWriter& row, std::initializer_list<std::pair<const char*, QVariant>> fields)
{
    for (const auto& [column, value] : fields)
        row.set(QString::fromLatin1(column), value);
}

} // namespace

MatchingFixture::MatchingFixture()
{
    // Construction stops here, because without a valid folder the database path would point
    // nowhere.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_db = std::make_unique<store::Database>(m_dir.filePath(u"p.mdb"_s), store::Database::Mode::Create);
    store::CreateProjectSchema(*m_db);
    // The control row's key is kept as m_control; every bidder added later has IsYSZJ 0.
    m_control = store::RowWriter(*m_db, u"TBR"_s).set(u"IsYSZJ"_s, 1).set(u"TBR"_s, u"预算造价"_s).insert();
}

qint64 MatchingFixture::addBidder(const QString& name)
{
    return store::RowWriter(*m_db, u"TBR"_s)
        .set(u"IsYSZJ"_s, 0)
        .set(u"TBR"_s, name)
        .set(u"FBLX"_s, 0)
        .insert();
}

qint64 MatchingFixture::addProject(qint64 owner, qint64 controlProject)
{
    // controlProject defaults to 0, which leaves the project linked to none.
    return store::RowWriter(*m_db, u"GCMS"_s).set(u"TBRID"_s, owner).set(u"DYID"_s, controlProject).insert();
}

qint64 MatchingFixture::addSingleProject(qint64 project, const QString& name)
{
    // TBRID is copied from the parent project, so every row below a bidder's project carries that
    // bidder's key.
    return store::RowWriter(*m_db, u"GCXM"_s)
        .set(u"XMID"_s, project)
        .set(u"TBRID"_s, value(u"GCMS"_s, project, u"TBRID"_s))
        .set(u"DYID"_s, 0)
        .set(u"XMMC"_s, name)
        .insert();
}

qint64 MatchingFixture::addUnitProject(qint64 singleProject, const QString& name)
{
    return store::RowWriter(*m_db, u"DWGC"_s)
        .set(u"DXGCID"_s, singleProject)
        .set(u"TBRID"_s, value(u"GCXM"_s, singleProject, u"TBRID"_s))
        .set(u"DYID"_s, 0)
        .set(u"DWGCMC"_s, name)
        .insert();
}

qint64 MatchingFixture::addDivision(qint64 unitProject, const QString& name)
{
    return store::RowWriter(*m_db, u"FB"_s)
        .set(u"DWGCID"_s, unitProject)
        .set(u"DXGCID"_s, value(u"DWGC"_s, unitProject, u"DXGCID"_s))
        .set(u"TBRID"_s, value(u"DWGC"_s, unitProject, u"TBRID"_s))
        .set(u"DYID"_s, 0)
        .set(u"FBMC"_s, name)
        .insert();
}

Branch MatchingFixture::addBranch(qint64 owner, qint64 controlProject, const QString& single,
                                  const QString& unit, const QString& division)
{
    Branch branch;
    branch.project = addProject(owner, controlProject);
    branch.single = addSingleProject(branch.project, single);
    branch.unit = addUnitProject(branch.single, unit);
    branch.division = addDivision(branch.unit, division);
    return branch;
}

qint64 MatchingFixture::insertBelowUnit(const QString& table, qint64 unitProject, qint64 division,
                                        Fields fields,
                                        std::initializer_list<std::pair<const char*, QVariant>> own)
{
    store::RowWriter row(*m_db, table);
    row.set(u"DWGCID"_s, unitProject)
        .set(u"DXGCID"_s, value(u"DWGC"_s, unitProject, u"DXGCID"_s))
        .set(u"TBRID"_s, value(u"DWGC"_s, unitProject, u"TBRID"_s))
        .set(u"DYID"_s, 0);
    // A division of 0 or more is written to FBID, with 0 marking a row outside every division. −1
    // leaves FBID unset, as fees, other items and resources use.
    if (division >= 0)
        row.set(u"FBID"_s, division);
    // The helper's defaults go in first and the caller's fields after, so a caller's value
    // replaces the default of the same column, as the tests rely on for ZHDJ and GCSL.
    SetAll(row, own);
    SetAll(row, fields);
    return row.insert();
}

qint64 MatchingFixture::addBillItem(qint64 division, const QString& code, Fields fields)
{
    // The unit project is looked up from the division, so DWGCID, DXGCID and TBRID all match the
    // division's branch.
    return insertBelowUnit(u"FBFX"_s, value(u"FB"_s, division, u"DWGCID"_s).toLongLong(), division, fields,
                           {{"XMBM", code},
                            {"XMBM1", code},
                            {"XMMC", u"清单项"_s},
                            {"JLDW", u"m3"_s},
                            {"GCSL", 10.0},
                            {"ZHDJ", 100.0},
                            {"HJ", 1000.0},
                            {"XMTZ1", u"c30"_s}});
}

qint64 MatchingFixture::addQuantityMeasure(qint64 division, const QString& code, const QString& name,
                                           Fields fields)
{
    return insertBelowUnit(u"DECS"_s, value(u"FB"_s, division, u"DWGCID"_s).toLongLong(), division, fields,
                           {{"XMBM", code}, {"XMMC", name}, {"GCSL", 1.0}, {"ZHDJ", 100.0}, {"HJ", 100.0}});
}

qint64 MatchingFixture::addRateMeasure(qint64 division, const QString& name, Fields fields)
{
    return insertBelowUnit(u"FLCS"_s, value(u"FB"_s, division, u"DWGCID"_s).toLongLong(), division, fields,
                           {{"XMMC", name}, {"FL", 2.0}});
}

qint64 MatchingFixture::addRateMeasureOfUnit(qint64 unitProject, const QString& name, Fields fields)
{
    // Passes 0 rather than −1, so the row is stored with FBID 0, outside any division.
    return insertBelowUnit(u"FLCS"_s, unitProject, 0, fields, {{"XMMC", name}, {"FL", 2.0}});
}

qint64 MatchingFixture::addQuantityMeasureOfUnit(qint64 unitProject, const QString& code, const QString& name,
                                                 Fields fields)
{
    return insertBelowUnit(u"DECS"_s, unitProject, 0, fields,
                           {{"XMBM", code}, {"XMMC", name}, {"GCSL", 1.0}, {"ZHDJ", 100.0}, {"HJ", 100.0}});
}

qint64 MatchingFixture::addFee(qint64 unitProject, const QString& name, Fields fields)
{
    return insertBelowUnit(u"GF"_s, unitProject, -1, fields, {{"XMMC", name}, {"FL", 1.0}});
}

qint64 MatchingFixture::addOtherItem(qint64 unitProject, const QString& name, Fields fields)
{
    return insertBelowUnit(u"QTXM"_s, unitProject, -1, fields, {{"XMMC", name}, {"JE", 1000.0}, {"LX", 0}});
}

qint64 MatchingFixture::addResource(qint64 unitProject, const QString& code, const QString& name,
                                    Fields fields)
{
    const qint64 id = insertBelowUnit(
        u"YSJG"_s, unitProject, -1, fields,
        {{"BH", code}, {"MC", name}, {"GG", QVariant()}, {"DW", u"t"_s}, {"DJ", 100.0}, {"CLBZ", u"B"_s}});
    // The key is built from the stored MC, GG and DW. GG is null by default and converts to an
    // empty string, so the default key is MC followed by DW.
    const QString key = value(u"YSJG"_s, id, u"MC"_s).toString() + value(u"YSJG"_s, id, u"GG"_s).toString() +
                        value(u"YSJG"_s, id, u"DW"_s).toString();
    set(u"YSJG"_s, id, u"BZ"_s, matching::NormaliseMaterialText(key));
    return id;
}

QVariant MatchingFixture::value(const QString& table, qint64 key, const QString& column)
{
    // Table and column pass through SqlIdentifier, and the key is bound as ?1. The table must be
    // one KeyOf knows.
    return m_db->scalar(u"SELECT "_s + store::SqlIdentifier(column) + u" FROM "_s +
                            store::SqlIdentifier(table) + u" WHERE "_s + store::SqlIdentifier(KeyOf(table)) +
                            u" = ?1"_s,
                        {key});
}

void MatchingFixture::setLink(const QString& table, qint64 key, qint64 partner)
{
    set(table, key, u"DYID"_s, partner);
}

void MatchingFixture::set(const QString& table, qint64 key, const QString& column, const QVariant& value)
{
    // Updates only the row whose key column equals key.
    store::RowWriter(*m_db, table).set(column, value).update(KeyOf(table), key);
}

void LinkedBranchTest::SetUp()
{
    // The control branch has controlProject 0. The bidder branch is linked to the control project,
    // and MatchStructureByName then links its levels to the control's. This is why tests can treat
    // t.division as c.division's counterpart.
    c = f.addBranch(f.control(), 0);
    bidder = f.addBidder();
    t = f.addBranch(bidder, c.project);
    matching::MatchStructureByName(f.db(), f.control(), bidder, t.project);
}

} // namespace bidreview::matchingtest
