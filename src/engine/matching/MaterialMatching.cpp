/*
 * Derives the comparison key of resource texts, marks resources whose key repeats within a unit
 * project, and relinks a bidder's resources (YSJG) to the control price's. Matching works in two
 * passes through LinkByEqualColumns: by code, then by key for the rows the first pass left
 * unlinked. The key pass only targets rows with isRepeat = 0, so it relies on the marks
 * MarkDuplicateMaterials sets. Each operation runs in a UnitOfWork committed at its end.
 */
#include "matching/MaterialMatching.h"

#include "matching/EqualColumnLink.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

QString NormaliseMaterialText(const QString& text)
{
    // Case is folded before anything else. For example, "Steel Pipe ×2" becomes "steel pipe ×2",
    // then "steelpipe×2", then "steelpipe*2".
    QString key = text.toLower();
    key.remove(u' ');
    key.replace(u'·', u'.')
        .replace(u'（', u'(')
        .replace(u'）', u')')
        .replace(u'～', u'~')
        .replace(u'：', u':')
        .replace(u'＜', u'<')
        .replace(u'×', u'*')
        .replace(u'［', u'[')
        .replace(u'］', u']') // the opening bracket alone would leave "［a］" and "[a]" apart
        .replace(u"㎡"_s, u"m2"_s)
        .replace(u'，', u',');
    return key;
}

// Rows are numbered per key from the highest DJ down, with ties broken by CLID, and every row
// after the first is marked. For example, with DJ 8 (CLID 1), 8 (CLID 2) and 5 (CLID 3), CLID 2
// and CLID 3 get isRepeat. Rows with a null BZ are never marked.
void MarkDuplicateMaterials(store::Database& db, qint64 unitProjectId)
{
    store::UnitOfWork transaction(db);
    db.execute(u"UPDATE YSJG SET isRepeat = 1 "
               "FROM (SELECT CLID, row_number() OVER (PARTITION BY BZ ORDER BY DJ DESC, CLID) AS k "
               "      FROM YSJG WHERE DWGCID = ?1 AND BZ IS NOT NULL) AS r "
               "WHERE YSJG.CLID = r.CLID AND r.k > 1"_s,
               {unitProjectId});
    transaction.commit();
}

void MatchMaterials(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    // Rows whose DYID is already 0 are skipped, and null links become 0.
    db.execute(u"UPDATE YSJG SET DYID = 0 WHERE TBRID = ?1 AND ifnull(DYID, 1) <> 0"_s, {bidderId});
    LinkByEqualColumns(db, controlId, bidderId,
                       {u"YSJG"_s,
                        u"CLID"_s,
                        u"DWGC"_s,
                        u"DWGCID"_s,
                        {u"BH"_s},
                        u"substr(t.BH, 1, 2) <> '99'"_s,
                        u"substr(y.BH, 1, 2) <> '99' AND length(y.BH) >= 9"_s});
    // The t.DYID = 0 condition leaves the links made by the code pass in place.
    LinkByEqualColumns(db, controlId, bidderId,
                       {u"YSJG"_s,
                        u"CLID"_s,
                        u"DWGC"_s,
                        u"DWGCID"_s,
                        {u"BZ"_s, u"CLBZ"_s},
                        u"t.DYID = 0"_s,
                        u"y.isRepeat = 0"_s});
    transaction.commit();
}

} // namespace bidreview::matching
