/*
 * Reads a template's page set-up text into a PageSetup, then turns a PageSetup into a QPageLayout
 * in millimetres. Items are separated by semicolons, each known key overwrites its field in order,
 * and anything unread leaves the field as it was.
 */
#include "reportrender/PageSetup.h"

#include <QList>
#include <QRegularExpression>

namespace bidreview::reportrender {

namespace {

struct NamedSize
{
    const char* name;
    QPageSize::PageSizeId id;
};

// The size names ReadSize accepts, matched case-insensitively; any other name keeps the current
// size.
constexpr NamedSize kSizes[] = {
    {"A3", QPageSize::A3}, {"A4", QPageSize::A4},         {"A5", QPageSize::A5},      {"B4", QPageSize::B4},
    {"B5", QPageSize::B5}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};

void ReadSize(const QString& value, PageSetup& setup)
{
    for (const NamedSize& size : kSizes)
        if (value.compare(QLatin1String(size.name), Qt::CaseInsensitive) == 0)
            setup.size = size.id;
}

void ReadMargins(const QString& value, PageSetup& setup)
{
    // Numbers may be separated by spaces or commas; one that does not parse, or is negative, drops
    // the whole value and keeps the margins as they were.
    const QStringList parts = value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    QList<double> mm;
    for (const QString& part : parts) {
        bool ok = false;
        const double number = part.toDouble(&ok);
        if (!ok || number < 0)
            return;
        mm << number;
    }
    // CSS order: one value for every side, two as vertical then horizontal, four as top right
    // bottom left, so "20 15 20 15" gives QMarginsF(15, 20, 15, 20); three values, or none, keep
    // the margins.
    if (mm.size() == 1)
        setup.margins = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
    else if (mm.size() == 2)
        setup.margins = QMarginsF(mm[1], mm[0], mm[1], mm[0]);
    else if (mm.size() == 4)
        setup.margins = QMarginsF(mm[3], mm[0], mm[1], mm[2]);
}

} // namespace

PageSetup ParsePageSetup(const QString& content)
{
    PageSetup setup;
    for (const QString& item : content.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = item.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        // Keys are compared trimmed and lower-cased; the value is everything after the first '='.
        const QString value = item.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("size"))
            ReadSize(value, setup);
        else if (key == QLatin1String("orientation"))
            setup.orientation = value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0
                                    ? QPageLayout::Landscape
                                    : QPageLayout::Portrait;
        else if (key == QLatin1String("margins"))
            ReadMargins(value, setup);
    }
    return setup;
}

QPageLayout PageLayoutOf(const PageSetup& setup)
{
    return QPageLayout(QPageSize(setup.size), setup.orientation, setup.margins, QPageLayout::Millimeter);
}

} // namespace bidreview::reportrender
