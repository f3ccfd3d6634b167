/*
 * Builds one RowInserter per table the import appends to, each from the database, the table name
 * and its column list, in the order the members of ImportTables are declared.
 */
#include "bidfile/ImportTables.h"

namespace bidreview::bidfile {

namespace {

// Splits a comma-separated list into column names; the lists hold no spaces, so each name is used
// exactly as written.
QStringList Columns(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

} // namespace

// Each list sets the order in which values must be passed for its table: for FBFX the first four
// are FBID, DWGCID, DXGCID and TBRID, matching the key calls for division, unit project, single
// project and owner in insertBillItem, which then passes the item code twice, once for XMBM and
// once for XMBM1.
ImportTables::ImportTables(store::Database& db)
    : singleProject(db, QStringLiteral("GCXM"), Columns("XMID,TBRID,XH,XMMC,JE")),
      singleProjectFee(db, QStringLiteral("DXGCF"), Columns("DXGCID,TBRID,XH,XMMC,FL,JE,JSBF")),
      equipmentFee(db, QStringLiteral("SBF"), Columns("DXGCID,TBRID,XH,XMMC,FL,JE,JSBF")),
      unitProject(db, QStringLiteral("DWGC"), Columns("DXGCID,TBRID,XH,DWGCMC,GCZJ,ZYLB,JGSXXSY,TZSY")),
      unitProjectFee(db, QStringLiteral("DWGCF"), Columns("DWGCID,DXGCID,TBRID,XH,XMMC,FL,JE,JSBF")),
      division(db, QStringLiteral("FB"), Columns("DWGCID,DXGCID,TBRID,FBMC,FBFXZJ")),
      billItem(db, QStringLiteral("FBFX"),
               Columns("FBID,DWGCID,DXGCID,TBRID,XMBM,XMBM1,XMMC,JLDW,GCSL,ZHDJ,HJ,XMTZ,XMTZ1,GCNR,JSGZ,"
                       "RGF,CLF,JXF,QGF,LR,ZJFS,HLXML")),
      quantityMeasure(db, QStringLiteral("DECS"),
                      Columns("FBID,DWGCID,DXGCID,TBRID,XMBM,XMMC,JLDW,GCSL,ZHDJ,HJ,XMTZ,GCNR,JSGZ,"
                              "RGF,CLF,JXF,QGF,LR,ZJFS,HLXML")),
      rateMeasure(db, QStringLiteral("FLCS"), Columns("FBID,DWGCID,DXGCID,TBRID,XMMC,JSS,JS,FL,JE")),
      otherItem(db, QStringLiteral("QTXM"), Columns("DWGCID,DXGCID,TBRID,XH,XMMC,JE,LX")),
      dayworkItem(db, QStringLiteral("LXXM"), Columns("DWGCID,DXGCID,TBRID,XH,XMBM,MC,JLDW,SL,ZHDJ,HJ,CLBZ")),
      statutoryFee(db, QStringLiteral("GF"), Columns("DWGCID,DXGCID,TBRID,XH,XMMC,FL,JE,JSBF")),
      price(db, QStringLiteral("YSJG"), Columns("DWGCID,DXGCID,TBRID,BH,MC,GG,DW,SL,DJ,CLBZ,BZ")),
      labourAdjustment(db, QStringLiteral("RGFJC"),
                       Columns("DWGCID,DXGCID,TBRID,DYID,XH,XMMC,JSJC,FL,JE,XZJE"))
{
}

} // namespace bidreview::bidfile
