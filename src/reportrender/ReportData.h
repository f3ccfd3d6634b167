#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace bidreview::reports {
struct ReportDataset;
}

namespace bidreview::reportrender {

// What a template is bound to: the rows of the report's dataset with their column names, and the
// report's variables.
struct ReportData
{
    QStringList columns;
    QList<QVariantList> rows;
    QVariantMap variables;
};

ReportData ReportDataOf(const reports::ReportDataset& dataset);

} // namespace bidreview::reportrender
