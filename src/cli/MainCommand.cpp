/*
 * Implements the main command, which sets or clears the main-item mark on the control-price rows
 * of bills, measures or materials. TableOf maps the kind to its table and key column. ControlKeys
 * then checks every key against the project's control price before anything is written. The keys
 * go to MarkMaterials or MarkMainItems, and the count that call returns is printed.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "registration/MainItemMarking.h"
#include "store/Database.h"

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] main GCID bill|measure|material KEY ... [--off]");

// The table name and its key column for one kind of control-price row.
struct KeyTable
{
    QString table;
    QString key;
};

KeyTable TableOf(const QString& kind)
{
    if (kind == QLatin1String("bill"))
        return {QStringLiteral("FBFX"), QStringLiteral("QDID")};
    if (kind == QLatin1String("measure"))
        return {QStringLiteral("DECS"), QStringLiteral("CSID")};
    if (kind == QLatin1String("material"))
        return {QStringLiteral("YSJG"), QStringLiteral("CLID")};
    throw UsageError{kUsage};
}

// Only the control price's rows carry main-item marks; anything else is refused before writing.
QList<qint64> ControlKeys(store::Database& db, const KeyTable& table, qint64 control,
                          const QStringList& texts)
{
    QList<qint64> keys;
    for (const QString& text : texts) {
        bool ok = false;
        // A text that is not a whole number fails toLongLong and is refused in the same way as a
        // key outside the control price.
        const qint64 key = text.toLongLong(&ok);
        const bool exists = ok && registration::IsControlPriceRow(db, table.table, table.key, key, control);
        if (!exists)
            throw core::EngineError(
                QStringLiteral("not a control-price %1 of the project: %2").arg(table.key, text));
        keys.append(key);
    }
    return keys;
}

} // namespace

int CommandMain(CliContext& context)
{
    QStringList args = context.args;
    const bool mark = !context.options.isSet("off");
    if (args.size() < 3)
        throw UsageError{kUsage};
    const QString kind = args.at(1);
    const KeyTable table = TableOf(kind);
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    store::Database& db = session.db();
    // Everything after the kind is a key. With fewer than three arguments there would be no key,
    // and the size check above refuses that case.
    const QList<qint64> keys = ControlKeys(db, table, session.data().controlPriceId(), args.mid(2));
    int written = 0;
    // Materials are marked with the scope taken from the project's evaluation parameters. Bills
    // and measures go to MarkMainItems with their table.
    if (kind == QLatin1String("material"))
        written = registration::MarkMaterials(
            db, keys, mark,
            registration::MaterialMarkingScope(session.data().parameters().materialMarkingScope));
    else
        written = registration::MarkMainItems(db,
                                              kind == QLatin1String("bill")
                                                  ? registration::MainItemTable::BillItems
                                                  : registration::MainItemTable::MeasureItems,
                                              keys, mark);
    context.out << written << "\n";
    return 0;
}

const CommandInfo& MainCommand()
{
    static const CommandInfo info{
        "main",
        CommandMain,
        "main GCID bill|measure|material KEY ... [--off]  mark control-price main items and materials",
        {{"off", nullptr, "clear the mark instead"}},
        "bidreview-cli main 1 bill 12 15"};
    return info;
}

} // namespace bidreview::cli
