/*
 * Writes the six non-competitive fee totals into every TBR row in one UPDATE inside a unit of
 * work. Total builds the correlated subquery for one total, and the names and the rounding
 * precision are bound as parameters.
 */
#include "reports/conclusions/SumNonCompetitiveFees.h"

#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QString>

namespace bidreview::reports {

namespace {

// Every total shares ?7 for the decimals, while `name` picks which of ?1 to ?6 the XMMC must
// contain. For example, Total(3) sums the rows whose XMMC contains the third bound string.
QString Total(int name)
{
    return QStringLiteral(
               "round((SELECT sum(JE) FROM FLCS WHERE TBRID=TBR.TBRID AND instr(XMMC, ?%1)>0), ?7)")
        .arg(name);
}

} // namespace

void SumNonCompetitiveFees(store::Database& db, int decimals)
{
    store::UnitOfWork work(db);
    // There is no WHERE clause, so every TBR row is updated. jxsbjc is not wrapped in ifnull, so
    // it stays NULL where no FLCS row matches. The order of the bound strings must follow hjbh,
    // jxsbjc, wmsg, aqsg, lsss, ylgc.
    db.execute(
        QStringLiteral("UPDATE TBR SET hjbh=ifnull(%1,0), jxsbjc=%2, wmsg=ifnull(%3,0), aqsg=ifnull(%4,0), "
                       "lsss=ifnull(%5,0), ylgc=ifnull(%6,0)")
            .arg(Total(1), Total(2), Total(3), Total(4), Total(5), Total(6)),
        {QStringLiteral("环境保护"), QStringLiteral("大型机械设备检测"), QStringLiteral("文明施工"),
         QStringLiteral("安全施工"), QStringLiteral("临时设施"), QStringLiteral("优良工程增加费"), decimals});
    work.commit();
}

} // namespace bidreview::reports
