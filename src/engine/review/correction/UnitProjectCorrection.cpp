/*
 * Rebuilds one unit project's fee summary rows in DWGCF from its already corrected item rows.
 * CorrectUnitProject passes each part to a SummaryParts accumulator, which writes the rounded part
 * to its summary row. The accumulator keeps two sums: the raw sum that the tax is based on, and
 * the sum of rounded parts that becomes the total. Statutory fees are reset to their stated
 * amounts, and optionally recomputed, before they are summed. The tax comes after all other parts,
 * and the "合计" row and the DWGC total are written last.
 */
#include "review/correction/UnitProjectCorrection.h"

#include "core/NumberText.h"
#include "review/correction/FeeFormula.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

namespace {

using namespace Qt::StringLiterals;

// The fee summary's parts as they add up: A, the raw sum the tax is computed on, and B, the sum of
// the parts each rounded as its summary row shows it.
class SummaryParts final
{
  public:
    SummaryParts(store::Database& db, qint64 unitProject, int decimals)
        : m_db(db), m_unit(unitProject), m_decimals(decimals)
    {
    }

    // Fee and tax correction also use this rounding, so every part is rounded the same way.
    double rounded(double value) const { return core::RoundDecimals(value, m_decimals); }
    double raw() const { return m_raw; }
    // This value is written to both the "合计" row and DWGC.
    double total() const { return core::CutToFifteenDigits(m_rounded); }

    // Adds a part and shows it, rounded, on the summary rows whose name begins so (or is so).
    void add(double part, const QString& rowName, bool prefix)
    {
        // For example, with decimals 0, parts 10.4 and 20.4 give a raw sum of 30.8 and a rounded
        // sum of 30, and their rows show 10 and 20.
        m_raw += part;
        m_rounded += rounded(part);
        setRow(rowName, rounded(part), prefix);
    }
    // The tax enters the total but not the raw sum, so it never becomes part of its own base.
    void addRounded(double roundedPart) { m_rounded += roundedPart; }

    void setRow(const QString& rowName, double value, bool prefix)
    {
        // With prefix set, the name becomes the LIKE pattern name%, so every row beginning with it
        // gets the value; without it the match is exact.
        m_db.execute(u"UPDATE DWGCF SET XZJE=?1 WHERE DWGCID=?2 AND XMMC "_s +
                         (prefix ? u"LIKE ?3"_s : u"=?3"_s),
                     {core::CutToFifteenDigits(value), m_unit, prefix ? rowName + u'%' : rowName});
    }

    // The unit project is the only bound parameter, at ?1.
    double sum(const QString& sql) { return m_db.scalar(sql, {m_unit}).toDouble(); }

  private:
    store::Database& m_db;
    qint64 m_unit;
    int m_decimals;
    double m_raw = 0;
    double m_rounded = 0;
};

FeeVariables SummaryVariables(store::Database& db, qint64 unit)
{
    FeeVariables variables;
    // FL starts at 0, and EvaluateFeeFormula overwrites it with each fee's rate.
    variables.set(u"FL"_s, 0);
    // Every summary row except tax, "合计" and "规费" becomes x plus its XH. The values are stated JE
    // amounts, not corrected ones.
    store::RowSet rows = db.query(u"SELECT XH, JE FROM DWGCF WHERE DWGCID=?1 AND XMMC NOT IN (?2,?3,?4) "
                                  "ORDER BY ID"_s,
                                  {unit, u"税金"_s, u"合计"_s, u"规费"_s});
    for (; !rows.atEnd(); rows.next())
        variables.set(u'x' + rows.value(0).toString(), rows.value(1).toDouble());
    // Fees are registered under their bare XH; a later fee with the same number replaces the
    // earlier one.
    rows = db.query(u"SELECT XH, JE FROM GF WHERE DWGCID=?1 ORDER BY GFID"_s, {unit});
    for (; !rows.atEnd(); rows.next())
        variables.set(rows.value(0).toString(), rows.value(1).toDouble());
    return variables;
}

// A fee whose formula does not evaluate keeps its stated amount; one that does is what later
// formulas of the unit project see under its number.
void RecalculateStatutoryFees(store::Database& db, qint64 unit, const SummaryParts& parts)
{
    FeeVariables variables = SummaryVariables(db, unit);
    store::RowSet fees =
        db.query(u"SELECT GFID, XH, FL, JSBF FROM GF WHERE DWGCID=?1 ORDER BY GFID"_s, {unit});
    // Fees are processed in GFID order, so a fee recomputed earlier is visible to later formulas
    // under its number.
    for (; !fees.atEnd(); fees.next()) {
        const std::optional<double> value =
            EvaluateFeeFormula(fees.value(3).toString(), fees.value(2).toDouble(), variables);
        // The fee keeps the XZJE=JE value set by the caller.
        if (!value)
            continue;
        const double corrected = parts.rounded(*value);
        db.execute(u"UPDATE GF SET XZJE=?1 WHERE GFID=?2"_s, {corrected, fees.value(0)});
        variables.set(fees.value(1).toString(), corrected);
    }
}

void CorrectTax(store::Database& db, qint64 unit, SummaryParts& parts, bool recalculateAll)
{
    store::RowSet tax = db.query(
        u"SELECT ID, FL, JE FROM DWGCF WHERE DWGCID=?1 AND XMMC=?2 ORDER BY ID LIMIT 1"_s, {unit, u"税金"_s});
    // Without a "税金" row, no tax enters the total.
    if (tax.atEnd())
        return; // nothing to correct: the total has no tax part
    // With recalculateAll the tax is FL percent of the raw sum: FL 9 on 1000.4 gives 90.036, which
    // rounds to 90.04 at 2 decimals. Otherwise the stated JE is kept.
    const double amount =
        recalculateAll ? tax.value(1).toDouble() / 100 * parts.raw() : tax.value(2).toDouble();
    const double corrected = parts.rounded(amount);
    db.execute(u"UPDATE DWGCF SET XZJE=?1 WHERE ID=?2"_s, {corrected, tax.value(0)});
    parts.addRounded(corrected);
}

} // namespace

void CorrectUnitProject(store::Database& db, qint64 unitProject, int decimals, bool recalculateAll)
{
    SummaryParts parts(db, unitProject, decimals);
    // Corrected bill-item amounts are summed without rounding, and add rounds the sum.
    parts.add(parts.sum(u"SELECT total(XZJE) FROM FBFX WHERE DWGCID=?1"_s), u"分部分项"_s, true);
    // Rate-priced measures count by their corrected amount and item-priced measures by their
    // stated HJ, each rounded to cents first.
    parts.add(parts.sum(u"SELECT (SELECT total(round(XZJE,2)) FROM FLCS WHERE DWGCID=?1)"
                        "+(SELECT total(round(HJ,2)) FROM DECS WHERE DWGCID=?1)"_s),
              u"措施项目"_s, true);
    // Other items count by stated JE, leaving out the "合计" row. IS NOT also keeps rows whose XMMC
    // is NULL.
    parts.add(db.scalar(u"SELECT total(JE) FROM QTXM WHERE DWGCID=?1 AND XMMC IS NOT ?2"_s,
                        {unitProject, u"合计"_s})
                  .toDouble(),
              u"其他项目"_s, true);
    // The reset runs every time, so fees that are not recomputed, or whose formula fails, carry
    // their stated JE.
    db.execute(u"UPDATE GF SET XZJE=JE WHERE DWGCID=?1"_s, {unitProject});
    if (recalculateAll)
        RecalculateStatutoryFees(db, unitProject, parts);
    // This must come after the reset and the recomputation so the sum sees their results.
    parts.add(parts.sum(u"SELECT total(XZJE) FROM GF WHERE DWGCID=?1"_s), u"规费"_s, false);
    parts.add(parts.sum(u"SELECT total(JE) FROM RGFJC WHERE DWGCID=?1"_s), u"人工费价差"_s, false);
    CorrectTax(db, unitProject, parts, recalculateAll);
    // Written only after the tax has joined the rounded sum.
    parts.setRow(u"合计"_s, parts.total(), false);
    db.execute(u"UPDATE DWGC SET XZJE=?1 WHERE DWGCID=?2"_s, {parts.total(), unitProject});
}

} // namespace bidreview::review
