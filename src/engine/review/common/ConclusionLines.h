#pragma once

#include <QString>

namespace bidreview::review {

// Every conclusion line starts with its number in full-width parentheses and an enumeration comma.
inline QString NumberedLine(int number)
{
    return QStringLiteral("（") + QString::number(number) + QStringLiteral("）、");
}

inline constexpr char16_t kLineEnd[] = u"\r\n";

// The SQL expression of a row's division path (ItemPath): single project, "->", unit project, "->",
// division, "->"; empty when the row's division does not exist, as for measure items outside any.
// The expression reads the joins of ItemPathJoins.
inline QString ItemPathExpression()
{
    return QStringLiteral("iif(f.FBID IS NULL, '', ifnull(s.XMMC,'') || '->' || ifnull(u.DWGCMC,'') || '->' "
                          "|| ifnull(f.FBMC,'') || '->')");
}

// The joins ItemPathExpression reads, for a row table aliased `row`.
inline QString ItemPathJoins(const QString& row)
{
    return QStringLiteral(" LEFT JOIN FB f ON f.FBID=") + row +
           QStringLiteral(
               ".FBID LEFT JOIN DWGC u ON u.DWGCID=f.DWGCID LEFT JOIN GCXM s ON s.DXGCID=u.DXGCID");
}

} // namespace bidreview::review
