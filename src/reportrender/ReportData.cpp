/*
 * Copies a report dataset into the plain form a template is bound to: its column names, each row
 * in order, and its variables.
 */
#include "reportrender/ReportData.h"

#include "reports/ReportDataset.h"

namespace bidreview::reportrender {

ReportData ReportDataOf(const reports::ReportDataset& dataset)
{
    ReportData data;
    data.columns = dataset.rows.columns();
    data.rows.reserve(dataset.rows.count());
    for (int i = 0; i < dataset.rows.count(); ++i)
        data.rows.append(dataset.rows.row(i));
    data.variables = dataset.variables;
    return data;
}

} // namespace bidreview::reportrender
