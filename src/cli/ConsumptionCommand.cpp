/*
 * Compares one bidder's consumption with the control price's. It first recomputes and stores the
 * material consumption totals, then reads the resources back through the material consumption
 * query. After that it pairs each linked bill and measure item's consumption lists in the chosen
 * mode and counts the findings. Arguments are parsed first, then the session opens and the control
 * price and bidder are checked before anything is computed. The results go out either as one JSON
 * object with "resources" and "items" or as tab-separated "resource" and "item" lines.
 */
#include "CliContext.h"
#include "CliNumbers.h"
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

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] consumption GCID TBRID [--mode 0-3] [--json]");

struct Arguments
{
    QString project;
    qint64 bidder = 0;
    // Used when --mode is not given.
    review::ConsumptionPairing mode = review::kDefaultConsumptionPairing;
    bool json = false;
};

// --mode is range-checked to 0 through 3 before the cast to ConsumptionPairing, so "--mode 4"
// fails with IntegerArgument's error. That check runs before the positional count. The two
// positional arguments are GCID and TBRID, and KeyArgument parses the second.
Arguments ParseArguments(const QStringList& args, const CommandOptions& options)
{
    Arguments parsed;
    parsed.json = options.isSet("json");
    if (const std::optional<QString> mode = options.value("mode")) {
        parsed.mode = review::ConsumptionPairing(IntegerArgument(*mode, QStringLiteral("--mode"), 0, 3));
    }
    if (args.size() != 2)
        throw UsageError{kUsage};
    parsed.project = args.at(0);
    parsed.bidder = KeyArgument(args.at(1), QStringLiteral("TBRID"));
    return parsed;
}

// One linked item with its consumption lists paired in the mode: how many control entries it has,
// how many have no partner and how many the bidder undercuts.
struct ComparedItem
{
    review::ItemTable table;
    qint64 controlKey = 0;
    qint64 bidderKey = 0;
    QString code, name;
    // The size of the control-side consumption list after pairing; the JSON writes it through
    // qint64.
    qsizetype entries = 0;
    int unpaired = 0;
    int lower = 0;
};

// Bill items come first, then measure items, each in the order its query returns them. Each row
// costs one CompareItemConsumption call, so the work grows with the number of linked items. The
// brace initialisation fills table, controlKey, bidderKey, code and name in field order;
// reordering ComparedItem's fields would mis-assign the YKEY, TKEY, XMBM and XMMC columns.
QList<ComparedItem> CompareItems(store::Database& db, qint64 bidder, review::ConsumptionPairing mode)
{
    QList<ComparedItem> items;
    for (const review::ItemTable table : {review::ItemTable::BillItems, review::ItemTable::MeasureItems}) {
        const review::BoundSql query = review::ConsumptionItemsQuery(table, bidder);
        const store::RowSet rows = db.query(query.sql, query.params);
        for (int r = 0; r < rows.count(); ++r) {
            ComparedItem item{table, rows.valueAt(r, QStringLiteral("YKEY")).toLongLong(),
                              rows.valueAt(r, QStringLiteral("TKEY")).toLongLong(),
                              rows.valueAt(r, QStringLiteral("XMBM")).toString(),
                              rows.valueAt(r, QStringLiteral("XMMC")).toString()};
            const review::ItemConsumption compared =
                review::CompareItemConsumption(db, table, item.controlKey, item.bidderKey, mode);
            item.entries = compared.control.size();
            item.unpaired = compared.findings.unpaired;
            item.lower = compared.findings.lower;
            items.append(item);
        }
    }
    return items;
}

// Item keys reuse the database column names YKEY, TKEY, XMBM and XMMC beside the computed counts.
QString ItemsJson(const QList<ComparedItem>& items)
{
    QStringList objects;
    for (const ComparedItem& item : items)
        objects << JsonFields({{QStringLiteral("table"), JsonString(review::TableName(item.table))},
                               {QStringLiteral("YKEY"), JsonValue(item.controlKey)},
                               {QStringLiteral("TKEY"), JsonValue(item.bidderKey)},
                               {QStringLiteral("XMBM"), JsonString(item.code)},
                               {QStringLiteral("XMMC"), JsonString(item.name)},
                               {QStringLiteral("entries"), JsonValue(qint64(item.entries))},
                               {QStringLiteral("unpaired"), JsonValue(item.unpaired)},
                               {QStringLiteral("lower"), JsonValue(item.lower)}});
    return JsonList(objects);
}

// A null column becomes empty text, so a missing quantity prints as "YSHL=" with nothing after it.
// Other values go through core::FloatText.
QString NumberOf(const QVariant& value)
{
    return value.isNull() ? QString() : core::FloatText(value.toDouble());
}

// Six text columns come first, then labelled quantities and the bidder's matching resource id, so
// each value can be found by its label.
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

void PrintItems(QTextStream& out, const QList<ComparedItem>& items)
{
    for (const ComparedItem& item : items)
        out << "item\t" << review::TableName(item.table) << '\t' << item.controlKey << '\t' << item.bidderKey
            << '\t' << item.code << '\t' << item.name << "\tentries=" << item.entries
            << "\tunpaired=" << item.unpaired << "\tlower=" << item.lower << "\n";
}

} // namespace

// The consumption comparison of one bidder: every control-price resource with the control quantity,
// the bidder's quantity and the drop (the totals are stored as the materials page stores them), then
// each linked item's consumption lists paired in the mode.
int CommandConsumption(CliContext& context)
{
    const Arguments args = ParseArguments(context.args, context.options);
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.project, prompter);
    store::Database& db = session.db();
    // An id of 0 or below means no control price, so there is nothing to compare against.
    const qint64 control = session.data().controlPriceId();
    if (control <= 0)
        throw core::EngineError(QStringLiteral("the project has no control price"));
    // The bidder is checked before the totals are computed, so an unknown TBRID stores nothing.
    RequireBidder(db, args.bidder);
    // The totals are written before MaterialConsumptionQuery reads the resources, so the lines
    // show quantities computed in this run for this bidder.
    review::ComputeMaterialConsumptionTotals(db, control, args.bidder);
    const review::BoundSql query = review::MaterialConsumptionQuery(control, args.bidder);
    const store::RowSet resources = db.query(query.sql, query.params);
    const QList<ComparedItem> items = CompareItems(db, args.bidder, args.mode);
    // Both parts are computed before the output form is chosen; JSON nests the resource rows and
    // item objects in one object on one line.
    if (args.json) {
        context.out << JsonFields({{QStringLiteral("resources"), RowsToJson(resources)},
                                   {QStringLiteral("items"), ItemsJson(items)}})
                    << "\n";
        return 0;
    }
    PrintResources(context.out, resources);
    PrintItems(context.out, items);
    return 0;
}

const CommandInfo& ConsumptionCommand()
{
    static const CommandInfo info{
        "consumption",
        CommandConsumption,
        "consumption GCID TBRID [--mode 0-3] [--json]  control resources with the bidder's consumption",
        {{"mode", "0-3", "how items are paired"}, {"json", nullptr, "JSON instead of lines"}},
        "bidreview-cli consumption 1 2 --mode 1"};
    return info;
}

} // namespace bidreview::cli
