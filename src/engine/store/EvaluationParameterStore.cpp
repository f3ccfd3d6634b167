/*
 * Loads and saves evaluation parameters kept in two tables. Config holds name/value rows, mapped
 * onto EvaluationParameters members through ConfigEntries, a table of member pointers; PARAM holds
 * one row of columns, read into ParamRow. Loading parses leniently: rows stored under an entry's
 * savedAsName are applied first, then rows under its proper name. SaveNamedEvaluationParameter
 * parses one typed value strictly, checks it against the entry's range and writes only that value.
 * Missing PARAM defaults are written at once by EnsureParamRow, or put off until the first
 * transaction by DeferParamDefaults.
 */
#include "store/EvaluationParameterStore.h"

#include "core/EngineError.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"
#include "core/YesNo.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace bidreview::store {

using namespace core;

using namespace Qt::StringLiterals;

namespace {

using Field = std::variant<int EvaluationParameters::*, double EvaluationParameters::*,
                           QString EvaluationParameters::*, bool EvaluationParameters::*>;

// One Config parameter: the row name it is stored under and the member of EvaluationParameters it
// fills.
struct ConfigEntry
{
    QString name;
    // The name the earlier program saved this value under (and never read back); read only when the
    // project has no row of the proper name.
    QString savedAsName;
    Field field;
    // The values a user may type (the loaders take what is stored as it is).
    double min = -std::numeric_limits<double>::max();
    // Both bounds default to the largest double, so a numeric entry without limits, such as
    // benchmarkC, accepts any finite number.
    double max = std::numeric_limits<double>::max();
};

// The open bound: LimitText prints nothing for it, and RefuseOutOfRange words such a range as a
// minimum only.
constexpr double kNoLimit = std::numeric_limits<double>::max();

using P = EvaluationParameters;

// In the order the parameters are saved.
const std::vector<ConfigEntry>& ConfigEntries()
{
    // Built once on first call. This order is the order in which SaveEvaluationParameters writes
    // and NamedEvaluationParameters lists; three entries carry a savedAsName.
    static const std::vector<ConfigEntry> entries{
        {u"评标办法"_s, {}, &P::evaluationMethod, 0, 1},
        {u"主要项目下降比例"_s, {}, &P::mainItemDropPercent, 0, 100},
        {u"主要措施项目下降比例"_s, {}, &P::mainMeasureDropPercent, 0, 100},
        {u"合理项目下降比例"_s, {}, &P::reasonableItemDropPercent, 0, 100},
        {u"主要材料下降比例"_s, {}, &P::mainMaterialDropPercent, 0, 100},
        {u"基准价上限"_s, {}, &P::benchmarkUpperFactor, 0, kNoLimit},
        {u"基准价下限"_s, {}, &P::benchmarkLowerFactor, 0, kNoLimit},
        {u"基准价K值"_s, {}, &P::benchmarkK, 0, 100},
        {u"基准价C值"_s, {}, &P::benchmarkC},
        {u"不可竞争费比较类型"_s, {}, &P::nonCompetitiveFeeCompareType, 0, 1},
        {u"不可竞争费比较范围"_s, {}, &P::nonCompetitiveFeeCompareScope, 0, 2},
        {u"XML文件导入基本目录"_s, {}, &P::importBaseFolder},
        {u"招标人目录"_s, {}, &P::tendererFolder},
        {u"招标编号"_s, {}, &P::tenderNumber},
        {u"清单数据目录"_s, u"清单数据文件目录"_s, &P::billDataFolder},
        {u"比较项目特征序号"_s, {}, &P::compareFeatureNumbers},
        {u"同时选择或取消选择其他单位工程的相同材料的范围"_s, {}, &P::materialMarkingScope, 0, 2},
        {u"显示未对应材料"_s, {}, &P::showUnmatchedMaterials},
        {u"文明安全临时环境保护汇总保留位数"_s, {}, &P::nonCompetitiveFeeTotalDecimals, 0, 10},
        {u"工期得分"_s, u"工期总分"_s, &P::periodScore, 0, kNoLimit},
        {u"质量得分"_s, u"质量总分"_s, &P::qualityScore, 0, kNoLimit},
        {u"高于基准价Q值"_s, {}, &P::aboveBenchmarkQ, 0, kNoLimit},
        {u"低于基准价Q值"_s, {}, &P::belowBenchmarkQ, 0, kNoLimit},
        {u"投标保证金系数"_s, {}, &P::bidBondCoefficient, 0, kNoLimit},
        {u"算术性修正保留小数位"_s, {}, &P::correctionDecimals, 0, 10},
    };
    return entries;
}

void AssignFromText(EvaluationParameters& params, const Field& field, const QString& text)
{
    // std::visit picks the branch from the member pointer's type at compile time; the core parsers
    // ParseInt, ParseFloatPlain and ParseBool decide how stored text is read.
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(params.*member)>;
            if constexpr (std::is_same_v<T, int>)
                params.*member = ParseInt(text);
            else if constexpr (std::is_same_v<T, double>)
                params.*member = ParseFloatPlain(text);
            else if constexpr (std::is_same_v<T, bool>)
                params.*member = ParseBool(text);
            else
                params.*member = text;
        },
        field);
}

QString TextOf(const EvaluationParameters& params, const Field& field)
{
    // Writes true as -1 and false as 0, which AssignStrictly accepts back; doubles go through
    // FloatText.
    return std::visit(
        [&](auto member) -> QString {
            using T = std::remove_cvref_t<decltype(params.*member)>;
            if constexpr (std::is_same_v<T, int>)
                return QString::number(params.*member);
            else if constexpr (std::is_same_v<T, double>)
                return FloatText(params.*member);
            else if constexpr (std::is_same_v<T, bool>)
                return params.*member ? QStringLiteral("-1") : QStringLiteral("0");
            else
                return params.*member;
        },
        field);
}

const ConfigEntry* EntryNamed(const QString& name, bool savedAsName)
{
    for (const ConfigEntry& entry : ConfigEntries()) {
        // An empty savedAsName never matches, so in the fallback pass an entry without one is
        // skipped; names are compared without regard to case.
        const QString& candidate = savedAsName ? entry.savedAsName : entry.name;
        if (!candidate.isEmpty() && candidate.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

bool HasRowNamed(const RowSet& rows, const QString& name)
{
    // Scans every row on each call, so the fallback pass compares each row against all rows.
    for (int i = 0; i < rows.count(); ++i)
        if (name.compare(rows.row(i).at(0).toString(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Rows are applied in table order, so the last row of a name wins. A value kept only under the name
// the earlier program saved it as is taken when the project has no row of the proper name.
void ApplyRows(RowSet& rows, EvaluationParameters& params, bool savedAsNames)
{
    // first() rewinds the RowSet, which lets the same rows be applied in two passes.
    for (rows.first(); !rows.atEnd(); rows.next()) {
        const ConfigEntry* entry = EntryNamed(rows.value(0).toString(), savedAsNames);
        // Example: with rows for both 工期总分 and 工期得分, the first pass skips 工期总分 and the second sets
        // periodScore from 工期得分; with only 工期总分, the first pass sets it.
        if (entry && (!savedAsNames || !HasRowNamed(rows, entry->name)))
            AssignFromText(params, entry->field, rows.value(1).toString());
    }
}

std::optional<double> OptionalNumber(const QVariant& value)
{
    // A null column gives no value, so NULL and 0 stay distinct for K and lowestKZJ.
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

ParamRow ReadParamRow(Database& db)
{
    ParamRow row;
    RowSet rows = db.query(QStringLiteral("SELECT K, BZJXS, K1DECIMAL, lowestKZJ FROM PARAM LIMIT 1"));
    // With no PARAM row, every field keeps ParamRow's defaults.
    if (rows.atEnd())
        return row;
    row.k = OptionalNumber(rows.value(0));
    // Empty or 0 stands for the default, as EnsureParamRow writes it.
    if (rows.value(1).toDouble() != 0)
        row.bondCoefficient = rows.value(1).toDouble();
    if (rows.value(2).toInt() != 0)
        row.k1Decimal = rows.value(2).toInt();
    row.lowestControlPrice = OptionalNumber(rows.value(3));
    return row;
}

bool LacksParamDefaults(Database& db)
{
    // True when PARAM has no row, or when any row lacks BZJXS or K1DECIMAL. max over the per-row
    // test makes it true if any row fails it. On an empty table max is NULL, but count(*) = 0
    // already makes the OR true.
    return db
        .scalar(QStringLiteral("SELECT count(*) = 0 OR max(BZJXS IS NULL OR BZJXS = 0 OR K1DECIMAL IS NULL"
                               " OR K1DECIMAL = 0) FROM PARAM"))
        .toBool();
}

QVariant SqlValue(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

[[noreturn]] void RefuseValue(const QString& name, const QString& text)
{
    throw EngineError(u"参数 %1 的值无效: %2"_s.arg(name, text));
}

QString LimitText(double limit)
{
    // Compares the absolute value, so the lowest-double default of min also prints as nothing.
    return std::abs(limit) == kNoLimit ? QString() : FloatText(limit);
}

// A typed value outside what the parameter means (method 2, a negative Q) is refused with the range.
void RefuseOutOfRange(const QString& name, const QString& text, double value, double min, double max)
{
    // Values equal to either bound pass, so a percent accepts both 0 and 100.
    if (value >= min && value <= max)
        return;
    // Example: benchmarkK, with bounds 0 and 100, gets the between wording; periodScore, whose max
    // is kNoLimit, gets the not-less-than wording.
    const QString range = max == kNoLimit ? u"不小于 %1"_s.arg(LimitText(min))
                                          : u"应在 %1 到 %2 之间"_s.arg(LimitText(min), LimitText(max));
    throw EngineError(u"参数 %1 的值 %2 超出范围（%3）"_s.arg(name, text.trimmed(), range));
}

// A number typed by a user: nan, inf and a value too large for a double are no values at all.
std::optional<double> FiniteNumber(const QString& trimmed)
{
    bool ok = false;
    // A failed parse and a non-finite result both give no value.
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The typed value of a parameter from a user's text; the loading parsers turn anything into 0,
// which must not happen to a value typed on purpose.
bool AssignStrictly(EvaluationParameters& params, const ConfigEntry& entry, const QString& text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(params.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                // An integer parse takes no fraction, so 1.5 for an int field fails here and the
                // caller refuses it.
                const int value = trimmed.toInt(&ok);
                if (ok) {
                    RefuseOutOfRange(entry.name, text, value, entry.min, entry.max);
                    params.*member = value;
                }
            } else if constexpr (std::is_same_v<T, double>) {
                const std::optional<double> value = FiniteNumber(trimmed);
                ok = value.has_value();
                if (ok) {
                    RefuseOutOfRange(entry.name, text, *value, entry.min, entry.max);
                    params.*member = *value;
                }
            } else if constexpr (std::is_same_v<T, bool>) {
                // Only 0, 1 and -1 are accepted, which is stricter than ParseBool on load; 1 and
                // -1 both become true.
                ok = trimmed == u"0"_s || trimmed == u"1"_s || trimmed == u"-1"_s;
                if (ok)
                    params.*member = trimmed != u"0"_s;
            } else {
                ok = true;
                // Text values are stored untrimmed; only numbers are read from the trimmed text.
                params.*member = text;
            }
        },
        entry.field);
    return ok;
}

QString OptionalText(const std::optional<double>& value)
{
    return value ? FloatText(*value) : QString();
}

// PARAM columns by name; false when the name is none of them.
bool AssignParamColumn(ParamRow& row, const QString& name, const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const std::optional<double> finite = FiniteNumber(trimmed);
    // The text is parsed as a double for every column; K1DECIMAL replaces that with its own
    // integer parse below.
    const double number = finite.value_or(0);
    ok = finite.has_value();
    const bool empty = trimmed.isEmpty();
    if (name.compare(u"K"_s, Qt::CaseInsensitive) == 0 ||
        name.compare(u"lowestKZJ"_s, Qt::CaseInsensitive) == 0) {
        // K and lowestKZJ may be cleared: empty text stores no value, and any other text must be a
        // finite number. Example: K '120' is refused by the 0 to 100 range, while K '' sets k to
        // nullopt.
        if (!ok && !empty)
            RefuseValue(name, text);
        if (ok && name.compare(u"K"_s, Qt::CaseInsensitive) == 0)
            RefuseOutOfRange(name, text, number, 0, 100);
        else if (ok)
            RefuseOutOfRange(name, text, number, 0, kNoLimit);
        (name.compare(u"K"_s, Qt::CaseInsensitive) == 0 ? row.k : row.lowestControlPrice) =
            empty ? std::nullopt : std::optional<double>(number);
        return true;
    }
    if (name.compare(u"BZJXS"_s, Qt::CaseInsensitive) == 0) {
        if (!ok)
            RefuseValue(name, text);
        RefuseOutOfRange(name, text, number, 0, kNoLimit);
        row.bondCoefficient = number;
        return true;
    }
    if (name.compare(u"K1DECIMAL"_s, Qt::CaseInsensitive) == 0) {
        // Parsed as an integer, so fractional or empty text is refused; no range is checked here.
        const int decimals = trimmed.toInt(&ok);
        if (!ok)
            RefuseValue(name, text);
        row.k1Decimal = decimals;
        return true;
    }
    return false;
}

void WriteConfigEntry(Database& db, const EvaluationParameters& params, const ConfigEntry& entry)
{
    const QString text = TextOf(params, entry.field);
    // Every row of the name is edited, so duplicates cannot hand an old value back to the next load.
    const int changed =
        db.execute(QStringLiteral("UPDATE Config SET value = ?1 WHERE mc = ?2"), {text, entry.name});
    // When no row has the name, one is inserted; with duplicate rows, changed counts all of them.
    if (changed == 0)
        db.execute(QStringLiteral("INSERT INTO Config (mc, value) VALUES (?1, ?2)"), {entry.name, text});
}

} // namespace

void LoadEvaluationParameters(Database& db, EvaluationParameters& params)
{
    // Read into memory once and applied in two passes, fallback names first, so rows under proper
    // names override them.
    RowSet rows = db.query(QStringLiteral("SELECT mc, value FROM Config"));
    ApplyRows(rows, params, true);
    ApplyRows(rows, params, false);
    params.param = ReadParamRow(db);
}

void SaveEvaluationParameters(Database& db, const EvaluationParameters& params)
{
    // Every entry is written inside one UnitOfWork, and commit is reached only after all of them
    // have been written.
    UnitOfWork work(db);
    for (const ConfigEntry& entry : ConfigEntries())
        WriteConfigEntry(db, params, entry);
    work.commit();
}

void EnsureParamRow(Database& db)
{
    // Returns without writing when every row already has both defaults, so a complete project
    // takes no write.
    if (!LacksParamDefaults(db))
        return;
    const ParamRow defaults;
    // An empty table gets one row carrying just the two defaults; otherwise each column is filled
    // only where it is NULL or 0, and other values are left as they are.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM PARAM")).toLongLong() == 0) {
        db.execute(QStringLiteral("INSERT INTO PARAM (BZJXS, K1DECIMAL) VALUES (?1, ?2)"),
                   {defaults.bondCoefficient, defaults.k1Decimal});
        return;
    }
    db.execute(QStringLiteral("UPDATE PARAM SET BZJXS = ?1 WHERE BZJXS IS NULL OR BZJXS = 0"),
               {defaults.bondCoefficient});
    db.execute(QStringLiteral("UPDATE PARAM SET K1DECIMAL = ?1 WHERE K1DECIMAL IS NULL OR K1DECIMAL = 0"),
               {defaults.k1Decimal});
}

void DeferParamDefaults(Database& db)
{
    // Checked now and written later: the deferred EnsureParamRow checks again each time it runs,
    // so repeating it in every transaction until one commits changes nothing further.
    if (LacksParamDefaults(db))
        db.deferWrite(EnsureParamRow);
}

void SaveParamRow(Database& db, const ParamRow& row)
{
    const SqlParams values{SqlValue(row.k), row.bondCoefficient, row.k1Decimal,
                           SqlValue(row.lowestControlPrice)};
    // Updates every PARAM row; only when the table is empty is one inserted instead.
    const int changed = db.execute(
        QStringLiteral("UPDATE PARAM SET K = ?1, BZJXS = ?2, K1DECIMAL = ?3, lowestKZJ = ?4"), values);
    if (changed == 0)
        db.execute(
            QStringLiteral("INSERT INTO PARAM (K, BZJXS, K1DECIMAL, lowestKZJ) VALUES (?1, ?2, ?3, ?4)"),
            values);
}

QList<NamedParameter> NamedEvaluationParameters(const EvaluationParameters& params)
{
    QList<NamedParameter> named;
    // Lists the Config entries first, in save order, then the four PARAM columns; K and lowestKZJ
    // show as empty when unset.
    for (const ConfigEntry& entry : ConfigEntries())
        named.append({entry.name, TextOf(params, entry.field)});
    named.append({u"K"_s, OptionalText(params.param.k)});
    named.append({u"BZJXS"_s, FloatText(params.param.bondCoefficient)});
    named.append({u"K1DECIMAL"_s, QString::number(params.param.k1Decimal)});
    named.append({u"lowestKZJ"_s, OptionalText(params.param.lowestControlPrice)});
    return named;
}

void SaveNamedEvaluationParameter(Database& db, EvaluationParameters& params, const QString& name,
                                  const QString& text)
{
    // Config names are tried first, without regard to case; only a name that matches none of them
    // falls through to the PARAM columns.
    if (const ConfigEntry* entry = EntryNamed(name, false)) {
        // Works on a copy, so params changes only after the row is written; a refused value or a
        // failed write leaves it as it was read.
        EvaluationParameters changed = params;
        if (!AssignStrictly(changed, *entry, text))
            RefuseValue(name, text);
        // Only this row: the others may have been changed by another program since params was read.
        WriteConfigEntry(db, changed, *entry);
        params = changed;
        return;
    }
    // The same copy-then-assign pattern for PARAM, except that SaveParamRow writes all four
    // columns from the edited row.
    ParamRow row = params.param;
    if (!AssignParamColumn(row, name, text))
        throw EngineError(u"没有这个评标参数: %1"_s.arg(name));
    SaveParamRow(db, row);
    params.param = row;
}

} // namespace bidreview::store
