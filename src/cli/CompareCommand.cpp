/*
 * Turns the compare command's arguments into a comparison filter, opens the project and checks
 * that it has a control price. If a node key was given, it is resolved against that control
 * price's structure. The result of analysis::ComparePrices is then written as tab-separated lines,
 * a JSON array of rows or an Excel workbook. Arguments are parsed before the project is opened, so
 * wrong usage fails without touching the database. The node text is kept as typed until the
 * control price id is known. In the line form, bidders' rows that match no control row follow in a
 * separate block.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "analysis/ControlNodes.h"
#include "analysis/PriceComparison.h"
#include "core/EngineError.h"
#include "core/NumberText.h"
#include "core/SysConfig.h"
#include "review/common/ReviewContext.h"

#include <QDir>

namespace bidreview::cli {

namespace {

// The text of the usage error when the positional count is wrong or --json and --xlsx are both
// given.
const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] compare GCID [--table bill|measure|material] [--node [single:|unit:|"
    "division:]KEY] [--main] [--cv X] [--z X] [--json | --xlsx FILE]");

struct Arguments
{
    QString project;
    analysis::ComparisonFilter filter;
    // Kept as text here because ResolveNode needs the open database and the control price id to
    // turn it into a node.
    QString node; // as typed, resolved once the project is open
    bool json = false;
    QString xlsx;
};

// An absent or empty option gives nullopt, which leaves that threshold off. Any other text goes
// through NumberArgument, which names the option as "--cv" or "--z" in its error.
std::optional<double> Threshold(const CommandOptions& options, const char* name)
{
    const QString text = options.value(name).value_or(QString());
    if (text.isEmpty())
        return std::nullopt;
    return NumberArgument(text, QStringLiteral("--") + QLatin1String(name), 0);
}

// Options are read before the positional check, so a bad --table or threshold reports its own
// message ahead of the usage text. Exactly one positional argument, the GCID, is accepted.
// "compare 1 --json --xlsx a.xlsx" is a usage error because the two outputs exclude each other.
// Without --table the filter keeps its own default table.
Arguments ParseArguments(const QStringList& args, const CommandOptions& options)
{
    Arguments parsed;
    parsed.json = options.isSet("json");
    parsed.filter.mainOnly = options.isSet("main");
    parsed.xlsx = options.value("xlsx").value_or(QString());
    parsed.node = options.value("node").value_or(QString());
    parsed.filter.cvThreshold = Threshold(options, "cv");
    parsed.filter.zThreshold = Threshold(options, "z");
    const QString table = options.value("table").value_or(QString());
    if (!table.isEmpty()) {
        const std::optional<analysis::ComparisonTable> parsedTable = analysis::ParseComparisonTable(table);
        if (!parsedTable)
            throw UsageError{QStringLiteral("--table takes bill, measure or material: ") + table};
        parsed.filter.table = *parsedTable;
    }
    if (args.size() != 1 || (parsed.json && !parsed.xlsx.isEmpty()))
        throw UsageError{kUsage};
    parsed.project = args.first();
    return parsed;
}

// An empty or unknown prefix both give nullopt; ResolveNode tells them apart by checking whether
// the prefix text is empty.
std::optional<review::NodeLevel> LevelOfPrefix(const QString& prefix)
{
    if (prefix == QLatin1String("single"))
        return review::NodeLevel::SingleProject;
    if (prefix == QLatin1String("unit"))
        return review::NodeLevel::UnitProject;
    if (prefix == QLatin1String("division"))
        return review::NodeLevel::Division;
    return std::nullopt;
}

// KEY alone is the one node of the control price with that key; a prefix chooses the level where
// keys of several levels coincide.
review::ReviewNode ResolveNode(store::Database& db, qint64 control, const QString& text)
{
    // "unit:12" gives prefix "unit" and key 12, while "12" gives an empty prefix. With several
    // colons the prefix is the text before the first one and the key the text after the last, so
    // "a:b:12" fails on the unknown prefix "a".
    const QString prefix = text.contains(u':') ? text.section(u':', 0, 0) : QString();
    bool ok = false;
    // A key that is not an integer, such as "unit:x", leaves ok false and ends in the usage error
    // below.
    const qint64 key = text.section(u':', -1).toLongLong(&ok);
    const std::optional<review::NodeLevel> wanted = LevelOfPrefix(prefix);
    if (!ok || (!prefix.isEmpty() && !wanted))
        throw UsageError{QStringLiteral("--node takes KEY, single:KEY, unit:KEY or division:KEY: ") + text};
    QList<review::ReviewNode> nodes = analysis::ControlNodesWithKey(db, control, key);
    // Without a prefix, nodes of every level with that key stay in the list.
    if (wanted)
        nodes.removeIf([&](const review::ReviewNode& node) { return node.level != *wanted; });
    // No match is an engine error, since the syntax was right; several matches are a usage error.
    // For example, key 12 held by both a unit and a division node asks the user to write unit:12
    // or division:12.
    if (nodes.isEmpty())
        throw core::EngineError(QStringLiteral("no node %1 in the control price's structure").arg(text));
    if (nodes.size() > 1)
        throw UsageError{
            QStringLiteral("%1 is the key of nodes at several levels; write single:%1, unit:%1 or "
                           "division:%1")
                .arg(key)};
    return nodes.first();
}

// The prices object is keyed by each bidder's TBRID as text. It indexes row.prices by the bidder's
// position, so both lists run in the same order. When no bidder priced the row (stats.count is 0),
// min, max, mean and median are written from nullopt. cv is passed through as it stands.
QString RowJson(const analysis::PriceComparison& comparison, const analysis::ComparisonRow& row)
{
    QList<JsonField> prices;
    for (qsizetype i = 0; i < comparison.bidders.size(); ++i)
        prices.append({QString::number(comparison.bidders.at(i).tbrid), JsonNumber(row.prices.at(i))});
    const bool priced = row.stats.count > 0;
    const auto stat = [&](double value) { return JsonNumber(priced ? std::optional(value) : std::nullopt); };
    return JsonFields({{QStringLiteral("key"), JsonValue(row.key)},
                       {QStringLiteral("code"), JsonString(row.code)},
                       {QStringLiteral("name"), JsonString(row.name)},
                       {QStringLiteral("unit"), JsonString(row.unit)},
                       {QStringLiteral("control"), JsonNumber(row.control)},
                       {QStringLiteral("prices"), JsonFields(prices)},
                       {QStringLiteral("min"), stat(row.stats.min)},
                       {QStringLiteral("max"), stat(row.stats.max)},
                       {QStringLiteral("mean"), stat(row.stats.mean)},
                       {QStringLiteral("median"), stat(row.stats.median)},
                       {QStringLiteral("cv"), JsonNumber(row.stats.cv)}});
}

// A missing price or control value prints "-".
QString Number(std::optional<double> value)
{
    return value ? core::FloatText(*value) : QStringLiteral("-");
}

QString Rounded(double value)
{
    return QString::number(value, 'f', 2);
}

// The header has four fixed columns, then one column per bidder, then five statistics columns. A
// row with no priced bidder stops after the bidder prices, so it has five cells fewer than the
// header. The coefficient of variation prints as a percentage: 0.153 becomes "15.30%", and a
// missing one prints "-". Text cells pass through LineField before the tab join.
void PrintRows(QTextStream& out, const analysis::PriceComparison& comparison)
{
    QStringList header{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("单位"),
                       QStringLiteral("控制价")};
    for (const analysis::ComparisonBidder& bidder : comparison.bidders)
        header << LineField(bidder.name);
    header << QStringLiteral("最低价") << QStringLiteral("最高价") << QStringLiteral("平均价")
           << QStringLiteral("中位数") << QStringLiteral("离散系数");
    out << header.join(u'\t') << "\n";
    for (const analysis::ComparisonRow& row : comparison.rows) {
        QStringList cells{LineField(row.code), LineField(row.name), LineField(row.unit), Number(row.control)};
        for (const std::optional<double>& price : row.prices)
            cells << Number(price);
        if (row.stats.count > 0)
            cells << Number(row.stats.min) << Number(row.stats.max) << Rounded(row.stats.mean)
                  << Rounded(row.stats.median)
                  << (row.stats.cv ? Rounded(*row.stats.cv * 100) + u'%' : QStringLiteral("-"));
        out << cells.join(u'\t') << "\n";
    }
}

// Lines are grouped by bidder in the order of comparison.bidders. An unlinked row whose bidder is
// not in that list is not printed. The nested loops cost bidders times unlinked rows.
void PrintUnlinked(QTextStream& out, const analysis::PriceComparison& comparison)
{
    if (comparison.unlinked.isEmpty())
        return;
    out << "\n未对应清单\n";
    for (const analysis::ComparisonBidder& bidder : comparison.bidders)
        for (const analysis::UnlinkedRow& row : comparison.unlinked)
            if (row.bidder == bidder.tbrid)
                out << LineField(bidder.name) << '\t' << LineField(row.code) << '\t' << LineField(row.name)
                    << '\t' << LineField(row.unit) << '\t' << Number(row.price) << "\n";
}

} // namespace

// Every control-price row of a table beside the bidders' unit prices, cheapest bidder first.
int CommandCompare(CliContext& context)
{
    Arguments args = ParseArguments(context.args, context.options);
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.project, prompter);
    const core::SysConfig settings(context.home.settingsPath());
    const review::ReviewContext review = review::ReviewContextOf(session.data(), settings);
    // A control price id of 0 or below means the project has none, and no comparison can be built.
    if (review.control <= 0)
        throw core::EngineError(QStringLiteral("the project has no control price"));
    // The node is looked up only under the control price taken from the review context.
    if (!args.node.isEmpty())
        args.filter.node = ResolveNode(session.db(), review.control, args.node);
    const analysis::PriceComparison comparison = analysis::ComparePrices(session.db(), review, args.filter);
    // ParseArguments already rejects --xlsx together with --json, so at most one of these branches
    // matches an option. The workbook path is echoed with the platform's separators.
    if (!args.xlsx.isEmpty()) {
        analysis::WriteComparisonXlsx(comparison, args.xlsx);
        context.out << QDir::toNativeSeparators(args.xlsx) << "\n";
    } else if (args.json) {
        QStringList rows;
        for (const analysis::ComparisonRow& row : comparison.rows)
            rows << RowJson(comparison, row);
        context.out << JsonArray(rows) << "\n";
    } else {
        PrintRows(context.out, comparison);
        PrintUnlinked(context.out, comparison);
    }
    return 0;
}

const CommandInfo& CompareCommand()
{
    // Built once on first use. The parser accepts exactly these option names, so a new filter
    // option must be added here as well as read in ParseArguments.
    static const CommandInfo info{
        "compare",
        CommandCompare,
        "compare GCID [--table bill|measure|material] [--node KEY] [--main] [--cv X] [--z X] [--json | "
        "--xlsx FILE]  the bidders' unit prices beside the control price, row by row",
        {{"table", "bill|measure|material", "which rows (bill items by default)"},
         {"node", "KEY", "only the rows under KEY, single:KEY, unit:KEY or division:KEY"},
         {"main", nullptr, "only the main items"},
         {"cv", "X", "only rows whose coefficient of variation exceeds X (0.1 = 10 %)"},
         {"z", "X", "only rows where a price's |Z| exceeds X"},
         {"json", nullptr, "JSON instead of lines"},
         {"xlsx", "FILE", "write an Excel workbook"}},
        "bidreview-cli compare 1 --table measure --cv 0.2"};
    return info;
}

} // namespace bidreview::cli
