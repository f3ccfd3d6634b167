#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace bidreview::reportrender {

// A template's page set-up, kept in its <meta name="page" content="...">:
// "size=A4; orientation=landscape; margins=20 15 20 15" (millimetres: top right bottom left, as CSS).
struct PageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 20, 15, 20}; // millimetres, left top right bottom (QMarginsF's order)

    bool operator==(const PageSetup&) const = default;
};

// What a template states; anything missing or unreadable keeps the default.
PageSetup ParsePageSetup(const QString& content);

QPageLayout PageLayoutOf(const PageSetup& setup);

} // namespace bidreview::reportrender
