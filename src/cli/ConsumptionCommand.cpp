#include "CliContext.h"
#include "CliNumbers.h"
#include "CliOptions.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "core/NumberText.h"
#include "review/consumption/ConsumptionLists.h"
#include "review/consumption/ItemConsumption.h"
#include "review/consumption/MaterialConsumptionTotals.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] consumption GCID TBRID [--mode 0-3] [--json]");

struct Arguments
{
    QString project;
    qint64 bidder = 0;
    review::ConsumptionPairing mode = review::kDefaultConsumptionPairing;
    bool json = false;
};

Arguments ParseArguments(QStringList args)
{
    Arguments parsed;
    parsed.json = args.removeAll(QStringLiteral("--json")) > 0;
    if (const std::optional<QString> mode = TakeOptionValue(args, QStringLiteral("--mode"), kUsage)) {
        parsed.mode = review::ConsumptionPairing(IntegerArgument(*mode, QStringLiteral("--mode"), 0, 3));
    }
    if (args.size() != 2)
        throw UsageError{kUsage};
    parsed.project = args.at(0);
    parsed.bidder = KeyArgument(args.at(1), QStringLiteral("TBRID"));
    return parsed;
}

// Each linked item's consumption, paired in the mode: how many control entries have no partner and how
// many the bidder undercuts.
QJsonArray CompareItems(store::Database& db, qint64 bidder, review::ConsumptionPairing mode)
{
    QJsonArray items;
    for (const review::ItemTable table : {review::ItemTable::BillItems, review::ItemTable::MeasureItems}) {
        const review::BoundSql query = review::ConsumptionItemsQuery(table, bidder);
        const store::RowSet rows = db.query(query.sql, query.params);
        for (int r = 0; r < rows.count(); ++r) {
            const review::ItemConsumption compared = review::CompareItemConsumption(
                db, table, rows.valueAt(r, QStringLiteral("YKEY")).toLongLong(),
                rows.valueAt(r, QStringLiteral("TKEY")).toLongLong(), mode);
            items.append(
                QJsonObject{{QStringLiteral("table"), review::TableName(table)},
                            {QStringLiteral("YKEY"), rows.valueAt(r, QStringLiteral("YKEY")).toLongLong()},
                            {QStringLiteral("TKEY"), rows.valueAt(r, QStringLiteral("TKEY")).toLongLong()},
                            {QStringLiteral("XMBM"), rows.valueAt(r, QStringLiteral("XMBM")).toString()},
                            {QStringLiteral("XMMC"), rows.valueAt(r, QStringLiteral("XMMC")).toString()},
                            {QStringLiteral("entries"), compared.control.size()},
                            {QStringLiteral("unpaired"), compared.findings.unpaired},
                            {QStringLiteral("lower"), compared.findings.lower}});
        }
    }
    return items;
}

QString NumberOf(const QVariant& value)
{
    return value.isNull() ? QString() : core::FloatText(value.toDouble());
}

void PrintResources(QTextStream& out, const store::RowSet& rows)
{
    for (int r = 0; r < rows.count(); ++r) {
        const auto text = [&](const char* name) {
            return LineField(rows.valueAt(r, QLatin1String(name)).toString());
        };
        const auto number = [&](const char* name) { return NumberOf(rows.valueAt(r, QLatin1String(name))); };
        out << "resource\t" << text("CLID") << '\t' << text("BH") << '\t' << text("MC") << '\t' << text("GG")
            << '\t' << text("DW") << "\tYSHL=" << number("YSHL") << "\tTBRHL=" << number("TBRHL")
            << "\tXJBL=" << number("XJBL") << "\tTCLID=" << text("TCLID") << "\n";
    }
}

void PrintItems(QTextStream& out, const QJsonArray& items)
{
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        out << "item\t" << item.value(QStringLiteral("table")).toString() << '\t'
            << item.value(QStringLiteral("YKEY")).toInteger() << '\t'
            << item.value(QStringLiteral("TKEY")).toInteger() << '\t'
            << item.value(QStringLiteral("XMBM")).toString() << '\t'
            << item.value(QStringLiteral("XMMC")).toString()
            << "\tentries=" << item.value(QStringLiteral("entries")).toInt()
            << "\tunpaired=" << item.value(QStringLiteral("unpaired")).toInt()
            << "\tlower=" << item.value(QStringLiteral("lower")).toInt() << "\n";
    }
}

} // namespace

// The consumption comparison of one bidder: every control-price resource with the control quantity,
// the bidder's quantity and the drop (the totals are stored as the materials page stores them), then
// each linked item's consumption lists paired in the mode.
int CommandConsumption(CliContext& context)
{
    const Arguments args = ParseArguments(context.args);
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.project, prompter);
    store::Database& db = session.db();
    const qint64 control = session.data().controlPriceId();
    if (control <= 0)
        throw core::EngineError(QStringLiteral("the project has no control price"));
    RequireBidder(db, args.bidder);
    review::ComputeMaterialConsumptionTotals(db, control, args.bidder);
    const review::BoundSql query = review::MaterialConsumptionQuery(control, args.bidder);
    const store::RowSet resources = db.query(query.sql, query.params);
    const QJsonArray items = CompareItems(db, args.bidder, args.mode);
    if (args.json) {
        context.out << "{\"resources\": " << RowsToJson(resources) << ", \"items\": "
                    << QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact)) << "}\n";
        return 0;
    }
    PrintResources(context.out, resources);
    PrintItems(context.out, items);
    return 0;
}

} // namespace bidreview::cli
