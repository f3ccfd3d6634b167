/*
 * Normalises item feature texts and recomputes FBFX.XMTZ1 inside SQLite. FeatureTextFunction
 * registers NormaliseFeatureText as a one-argument SQL function whose user data is the options
 * object. That object must outlive the guard. RecomputeFeatureTexts rewrites the whole column in
 * one UPDATE while the guard lives. RefreshFeatureComparison follows that with the bill and
 * measure item flags of every bidder.
 */
#include "matching/FeatureText.h"

#include "core/StripEnumeration.h"
#include "core/TrimBlanks.h"
#include "matching/BillItemMatching.h"
#include "matching/MeasureMatching.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QStringList>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

void FeatureTextSqlFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // A NULL feature text stays NULL in XMTZ1.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    // The pointer handed over at registration, read only.
    const auto* options = static_cast<const MatchingOptions*>(sqlite3_user_data(context));
    // The text first, then its length in bytes, as SQLite requires.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString text = QString::fromUtf8(utf8, sqlite3_value_bytes(argv[0]));
    const QByteArray result = NormaliseFeatureText(text, *options).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since result is freed when the function
    // returns.
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

// Makes NormaliseFeatureText callable from one statement for as long as the guard lives, so
// the whole table is recomputed by one UPDATE.
class FeatureTextFunction final
{
  public:
    FeatureTextFunction(store::Database& db, const MatchingOptions& options) : m_db(db.handle())
    {
        // The const_cast only fits the void* user-data parameter; the callback never writes
        // through it.
        sqlite3_create_function_v2(m_db, kName, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   const_cast<MatchingOptions*>(&options), FeatureTextSqlFunction, nullptr,
                                   nullptr, nullptr);
    }
    ~FeatureTextFunction()
    {
        // Registering the name with no callbacks removes the function, so no later statement can
        // reach the options pointer.
        sqlite3_create_function_v2(m_db, kName, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    FeatureTextFunction(const FeatureTextFunction&) = delete;
    FeatureTextFunction& operator=(const FeatureTextFunction&) = delete;

    static constexpr const char* kName = "bidreview_feature_text";

  private:
    sqlite3* m_db;
};

} // namespace

// With compareFeatureNumbers set, "a b//（c）" splits into "a b" and "（c）". These are joined back as
// "a b//(c)" after the sign replacement. Removing spaces and "//" then leaves "ab(c)". Segments
// that end up empty are dropped before joining.
QString NormaliseFeatureText(const QString& text, const MatchingOptions& options)
{
    QStringList kept;
    for (const QString& segment : text.split(u"//"_s)) {
        const QString trimmed = core::TrimBlanks(segment);
        const QString value =
            options.compareFeatureNumbers ? trimmed : core::TrimBlanks(core::StripEnumeration(trimmed));
        if (!value.isEmpty())
            kept << value;
    }
    QString result = kept.join(u"//"_s);
    result.replace(u'）', u')')
        .replace(u'（', u'(')
        .replace(u'｛', u'{')
        .replace(u'｝', u'}')
        .replace(u'，', u',')
        .replace(u'：', u':');
    // Only the ASCII space is removed; the joined separators vanish too, so segment boundaries do
    // not count.
    result.remove(u' ').remove(u"//"_s);
    return result;
}

void RecomputeFeatureTexts(store::Database& db, const MatchingOptions& options)
{
    // Declared before the transaction, so the function stays registered until the transaction
    // object is gone.
    const FeatureTextFunction function(db, options);
    store::UnitOfWork transaction(db);
    db.execute(u"UPDATE FBFX SET XMTZ1 = bidreview_feature_text(XMTZ)"_s);
    transaction.commit();
}

void RefreshFeatureComparison(store::Database& db, qint64 controlId, const MatchingOptions& options)
{
    RecomputeFeatureTexts(db, options);
    // Without a control price the texts are still recomputed, but there is nothing to compare the
    // flags against.
    if (controlId == 0)
        return;
    ComputeBillItemFlags(db, controlId, kAllBidders);
    ComputeMeasureItemFlags(db, controlId, kAllBidders);
}

} // namespace bidreview::matching
