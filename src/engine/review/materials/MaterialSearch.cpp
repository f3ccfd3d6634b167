/*
 * Builds the SQL for the resource search of a bidder's unit project and looks up a resource's unit
 * project. Condition turns the search settings into a WHERE fragment whose values start at ?3.
 * MaterialSearchQuery places that fragment after the fixed ?1 (bidder) and ?2 (control unit
 * project) filters and appends its values in that order.
 */
#include "review/materials/MaterialSearch.h"

#include "core/LikeFilter.h"
#include "matching/MaterialMatching.h"
#include "store/Database.h"

#include <QLocale>
#include <QStringList>
#include <optional>

namespace bidreview::review {

namespace {

QString ColumnOf(MaterialSearchField field, bool exact)
{
    // Name is handled after the switch, and so is any value outside the enum: it maps to t.MC when
    // exact and to t.BZ otherwise.
    switch (field) {
    case MaterialSearchField::Code:
        return QStringLiteral("t.BH");
    case MaterialSearchField::Specification:
        return QStringLiteral("t.GG");
    case MaterialSearchField::Price:
        return QStringLiteral("t.DJ");
    case MaterialSearchField::Name:
        break;
    }
    return exact ? QStringLiteral("t.MC") : QStringLiteral("t.BZ");
}

std::optional<double> NumberOf(const QString& text)
{
    bool ok = false;
    // The C locale fixes '.' as the decimal point whatever the user's locale is. So " 12.5 " reads
    // as 12.5, while "12,5" fails and gives nullopt.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The key is stored normalised; each typed word is written the same way so "（" finds "(".
QString KeyWords(const QString& text)
{
    // Empty parts are kept so that joining with a single space restores the exact spacing of the
    // typed text: "a  b" stays "a  b".
    QStringList words = text.split(u' ', Qt::KeepEmptyParts);
    for (QString& word : words)
        word = matching::NormaliseMaterialText(word);
    return words.join(u' ');
}

// The search condition after the statement's numbered values ?1 and ?2.
BoundSql Condition(const MaterialSearch& search)
{
    const QString column = ColumnOf(search.field, search.exact);
    // A price is always compared as a number, even when the search is not exact.
    if (search.field == MaterialSearchField::Price) {
        const std::optional<double> price = NumberOf(search.text);
        // The condition "0" is always false, so a text that is not a number returns no rows and
        // binds nothing.
        if (!price)
            return {QStringLiteral("0"), {}};
        return {column + QStringLiteral("=?3"), {*price}};
    }
    // An exact match binds the text as typed, so even a Name search compares the unnormalised text
    // against t.MC.
    if (search.exact)
        return {column + QStringLiteral("=?3"), {search.text}};
    core::LikeCondition like;
    // Only the Name key is normalised word by word; code and specification words go to the LIKE
    // condition unchanged.
    const QString words = search.field == MaterialSearchField::Name ? KeyWords(search.text) : search.text;
    core::LikeFilter(column, words, QStringLiteral("%"), like);
    return {like.sql, like.values};
}

} // namespace

BoundSql MaterialSearchQuery(qint64 bidder, qint64 controlUnitProject, const MaterialSearch& search)
{
    // The condition is built first because its values must follow ?1 and ?2 in params (see 77).
    const BoundSql condition = Condition(search);
    BoundSql query{
        QStringLiteral(
            "SELECT t.*, '匹配' AS pp, iif(t.DYID>0, '已对应', '未对应') AS dystate FROM YSJG t "
            "WHERE t.TBRID=?1 AND t.DWGCID IN (SELECT DWGCID FROM DWGC WHERE TBRID=?1 AND DYID=?2)") +
            (search.unmatchedOnly ? QStringLiteral(" AND ifnull(t.DYID,0)=0") : QString()) +
            QStringLiteral(" AND ") + condition.sql + QStringLiteral(" ORDER BY t.BH, t.CLID"),
        {bidder, controlUnitProject}};
    // Appending after {bidder, controlUnitProject} keeps the condition's ?3 bound to the third
    // value.
    query.params += condition.params;
    return query;
}

qint64 MaterialUnitProject(store::Database& db, qint64 material)
{
    // The value is converted with toLongLong, which gives 0 for a value that is not a number.
    return db.scalar(QStringLiteral("SELECT DWGCID FROM YSJG WHERE CLID=?1"), {material}).toLongLong();
}

} // namespace bidreview::review
