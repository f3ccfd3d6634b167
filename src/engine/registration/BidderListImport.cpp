/*
 * Imports a bidder list sheet. It first checks the column boxes and the start row, finds the
 * header row so that row can be skipped, and counts the bidder rows against the limit. Only then
 * does it register each row through RegisterBidder and write its price, quality grade and manager.
 * Everything is written in one unit of work, which is committed only after the last row, so a
 * throw on any row leaves nothing committed.
 */
#include "registration/BidderListImport.h"

#include "core/EngineError.h"
#include "core/SheetReader.h"
#include "registration/BidderRegistration.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QDir>
#include <QVariant>
#include <cmath>

namespace bidreview::registration {

namespace {

void CheckColumn(int column, const core::SheetCells& sheet, const char16_t* box)
{
    // Column numbers are one-based, so the valid range is 1 to columnCount: in a sheet with 5
    // columns, 0 and 6 are both refused.
    if (column < 1 || column > sheet.columnCount)
        throw core::EngineError(QStringLiteral("“%1”的列号 %2 不在表格的列中（共 %3 列）")
                                    .arg(QString::fromUtf16(box))
                                    .arg(column)
                                    .arg(sheet.columnCount));
}

QVariant Price(const QString& text, int row)
{
    const QString trimmed = text.trimmed();
    // A blank price is stored as null rather than 0.
    if (trimmed.isEmpty())
        return QVariant();
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // "inf" and "nan" convert, but are no price anyone bid.
    if (!ok || !std::isfinite(value))
        throw core::EngineError(
            QStringLiteral("第 %1 行的投标报价“%2”不是有限的数字，未导入任何投标人").arg(row + 1).arg(text));
    return value;
}

bool IsBidderRow(const core::SheetCells& sheet, int row, int nameColumn, int headerRow)
{
    // nameColumn is one-based, hence the -1. With no header found, headerRow is -1, which matches
    // no row, so nothing is skipped.
    return row != headerRow && !sheet.text(row, nameColumn - 1).trimmed().isEmpty();
}

// Counted before anything is written, so a list too long is refused whole.
void CheckListSize(const core::SheetCells& sheet, const BidderListColumns& columns, int headerRow)
{
    int bidders = 0;
    for (int row = columns.start; row < sheet.rowCount(); ++row)
        bidders += IsBidderRow(sheet, row, columns.name, headerRow) ? 1 : 0;
    // A list with exactly kMaxBiddersPerList bidders is still accepted.
    if (bidders <= kMaxBiddersPerList)
        return;
    const QString list = sheet.path.isEmpty()
                             ? QStringLiteral("名单")
                             : QStringLiteral("名单“%1”").arg(QDir::toNativeSeparators(sheet.path));
    throw core::EngineError(QStringLiteral("%1有 %2 个投标人，超过一次最多导入的 %3 个，未导入任何投标人")
                                .arg(list)
                                .arg(bidders)
                                .arg(kMaxBiddersPerList));
}

} // namespace

QList<qint64> ImportBidderList(store::Database& db, const core::SheetCells& sheet,
                               const BidderListColumns& columns)
{
    CheckColumn(columns.name, sheet, u"投标单位：");
    CheckColumn(columns.price, sheet, u"投标报价：");
    CheckColumn(columns.quality, sheet, u"质量等级：");
    CheckColumn(columns.manager, sheet, u"项目经理：");
    if (columns.start < 0)
        throw core::EngineError(QStringLiteral("“开始行数：”不能小于 0"));
    // Detection is used here only to learn which row to skip; the columns it finds do not replace
    // the boxes.
    const DetectedColumns header = DetectBidderListColumns(sheet);
    CheckListSize(sheet, columns, header.headerRow);

    QList<qint64> added;
    store::UnitOfWork work(db);
    for (int row = columns.start; row < sheet.rowCount(); ++row) {
        if (!IsBidderRow(sheet, row, columns.name, header.headerRow))
            continue;
        const QString name = sheet.text(row, columns.name - 1);
        // A bad price throws in the middle of the loop. The rows before it were registered inside
        // the uncommitted unit of work. row + 1 turns the zero-based row into the row number the
        // user sees.
        const QVariant price = Price(sheet.text(row, columns.price - 1), row);
        // IsBidderRow has already rejected names that are blank after trimming, so RegisterBidder
        // does not return 0 here.
        const qint64 bidder = RegisterBidder(db, name);
        db.execute(
            QStringLiteral("UPDATE TBR SET TBBJ=?1, ZL=?2, XMJL=?3 WHERE TBRID=?4"),
            {price, sheet.text(row, columns.quality - 1), sheet.text(row, columns.manager - 1), bidder});
        added.append(bidder);
    }
    work.commit();
    return added;
}

} // namespace bidreview::registration
