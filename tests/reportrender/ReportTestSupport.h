#pragma once

#include "reportrender/ReportData.h"

#include <QString>

namespace bidreview::reportrender::test {

// A plain table of bill items, one row a line, for tests of pages and exports.
inline ReportData BillItems(int count)
{
    ReportData data;
    data.columns = {QStringLiteral("XMBM"), QStringLiteral("XMMC"), QStringLiteral("HJ")};
    for (int i = 1; i <= count; ++i)
        data.rows.append({QStringLiteral("0101010010%1").arg(i, 2, 10, QLatin1Char('0')),
                          QStringLiteral("挖一般土方 第%1项").arg(i), 12.5 * i});
    data.variables.insert(QStringLiteral("GCMC"), QStringLiteral("综合楼工程"));
    return data;
}

// The table of BillItems with a title, a page footer and the item codes left, the amounts right.
inline QString BillItemsTemplate(const QString& beforeTable = {})
{
    return QStringLiteral(
               "<html><head><meta name=\"page\" content=\"size=A4; orientation=portrait; margins=20 15 20 "
               "15\">"
               "</head><body><footer><p align=\"center\">第 {{Page}} 页 共 {{Pages}} 页</p></footer>") +
           beforeTable +
           QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                          "<thead><tr><th>项目编码</th><th>项目名称</th><th>合价</th></tr></thead>"
                          "<tbody>{{#rows}}<tr><td>{{XMBM}}</td><td>{{XMMC}}</td>"
                          "<td align=\"right\">{{FormatFloat(HJ,2)}}</td></tr>{{/rows}}</tbody></table>"
                          "<p>评标委员会成员签字：</p></body></html>");
}

} // namespace bidreview::reportrender::test
