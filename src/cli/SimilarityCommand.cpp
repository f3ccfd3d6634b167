/*
 * Compares the bids of every pair of bidders and computes market screens over the bid totals.
 * CommandSimilarity opens the project, requires a control price and runs AnalyseSimilarity once.
 * From that one result it writes the requested outputs: an Excel workbook, a PDF built from report
 * templates, a JSON object, or a tab table. File paths are echoed only without --json, so JSON
 * output stays one object. The table prints only when no file is requested and --json is off.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "analysis/BidSimilarity.h"
#include "core/EngineError.h"
#include "core/ReportTemplateFiles.h"
#include "core/SysConfig.h"
#include "reportrender/ReportExport.h"
#include "reportrender/SimilarityReport.h"
#include "review/common/ReviewContext.h"

#include <QDir>

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] similarity GCID [--json] [--xlsx FILE] [--pdf FILE]");

// The header matches are JSON-quoted one by one into a list. The correlation, like cv and relative
// distance in ScreensJson, goes through JsonNumber rather than JsonValue.
QString PairJson(const analysis::PairSimilarity& pair)
{
    QStringList headers;
    for (const QString& header : pair.headerMatches)
        headers << JsonString(header);
    return JsonFields({{QStringLiteral("a"), JsonValue(pair.a)},
                       {QStringLiteral("b"), JsonValue(pair.b)},
                       {QStringLiteral("score"), JsonValue(pair.score)},
                       {QStringLiteral("identical_price_share"), JsonValue(pair.identicalPriceShare)},
                       {QStringLiteral("ratio_correlation"), JsonNumber(pair.ratioCorrelation)},
                       {QStringLiteral("close_ratio_share"), JsonValue(pair.closeRatioShare)},
                       {QStringLiteral("identical_errors"), JsonValue(pair.identicalErrors)},
                       {QStringLiteral("identical_extra_items"), JsonValue(pair.identicalExtraItems)},
                       {QStringLiteral("identical_missing_items"), JsonValue(pair.identicalMissingItems)},
                       {QStringLiteral("identical_changes"), JsonValue(pair.identicalChanges)},
                       {QStringLiteral("header_matches"), JsonList(headers)},
                       {QStringLiteral("identical_file"), JsonValue(pair.identicalFile)},
                       {QStringLiteral("identical_file_metadata"), JsonValue(pair.identicalFileMetadata)}});
}

QString ScreensJson(const analysis::MarketScreens& screens)
{
    return JsonFields({{QStringLiteral("bidders"), JsonValue(screens.bidders)},
                       {QStringLiteral("cv"), JsonNumber(screens.cv)},
                       {QStringLiteral("relative_distance"), JsonNumber(screens.relativeDistance)},
                       {QStringLiteral("cv_suspicious"), JsonValue(screens.cvSuspicious)},
                       {QStringLiteral("rd_suspicious"), JsonValue(screens.rdSuspicious)}});
}

// An absent value prints "-". With the default of 3 decimals, 0.12345 prints "0.123"; with 4 it
// prints "0.1235".
QString Number(std::optional<double> value, int decimals = 3)
{
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("-");
}

void PrintAnalysis(QTextStream& out, const analysis::SimilarityAnalysis& analysis)
{
    // The 11 headings match the 11 cells of each row. The last column holds the matched headers
    // joined by 、, while identicalFile and identicalFileMetadata appear only in the JSON.
    out << "得分\t投标人A\t投标人B\t单价相同\t相关系数\t下浮相近\t相同错误\t相同增项\t相同漏项\t相同改动\t"
           "相同文件属性\n";
    for (const analysis::PairSimilarity& pair : analysis.pairs)
        out << Number(pair.score) << '\t' << LineField(analysis::BidderNameOf(analysis, pair.a)) << '\t'
            << LineField(analysis::BidderNameOf(analysis, pair.b)) << '\t' << Number(pair.identicalPriceShare)
            << '\t' << Number(pair.ratioCorrelation) << '\t' << Number(pair.closeRatioShare) << '\t'
            << pair.identicalErrors << '\t' << pair.identicalExtraItems << '\t' << pair.identicalMissingItems
            << '\t' << pair.identicalChanges << '\t' << pair.headerMatches.join(QStringLiteral("、")) << "\n";
    const analysis::MarketScreens& screens = analysis.screens;
    // CV prints with 4 decimals and RD with 3. When a screen is flagged, 可疑 is added as an extra
    // tab cell.
    out << "\n总价变异系数 CV\t" << Number(screens.cv, 4) << (screens.cvSuspicious ? "\t可疑" : "") << "\n"
        << "最低两价相对距离 RD\t" << Number(screens.relativeDistance)
        << (screens.rdSuspicious ? "\t可疑" : "") << "\n";
}

} // namespace

// Every pair of bidders, most alike first, and the screens over the totals of all bids.
int CommandSimilarity(CliContext& context)
{
    QStringList args = context.args;
    const bool json = context.options.isSet("json");
    // An option given with an empty value is treated the same as an absent one.
    const QString xlsx = context.options.value("xlsx").value_or(QString());
    const QString pdf = context.options.value("pdf").value_or(QString());
    if (args.size() != 1)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const core::SysConfig settings(context.home.settingsPath());
    const review::ReviewContext review = review::ReviewContextOf(session.data(), settings);
    if (review.control <= 0)
        throw core::EngineError(QStringLiteral("the project has no control price"));
    // This single analysis result feeds the workbook, the PDF and the printed output alike.
    const analysis::SimilarityAnalysis result = analysis::AnalyseSimilarity(session.db(), review);
    if (!xlsx.isEmpty()) {
        analysis::ExportSimilarityWorkbook(result, xlsx);
        if (!json)
            context.out << QDir::toNativeSeparators(xlsx) << "\n";
    }
    if (!pdf.isEmpty()) {
        // Default templates are written into the home before the report is built from that home.
        core::WriteDefaultReportTemplates(context.home);
        const auto document = reportrender::BuildSimilarityReport(context.home, result,
                                                                  session.data().projectName(), &prompter);
        reportrender::WritePdf(*document, pdf);
        if (!json)
            context.out << QDir::toNativeSeparators(pdf) << "\n";
    }
    if (json) {
        QStringList pairs;
        for (const analysis::PairSimilarity& pair : result.pairs)
            pairs << PairJson(pair);
        context.out << JsonFields({{QStringLiteral("pairs"), JsonArray(pairs)},
                                   {QStringLiteral("screens"), ScreensJson(result.screens)}})
                    << "\n";
    } else if (xlsx.isEmpty() && pdf.isEmpty()) {
        PrintAnalysis(context.out, result);
    }
    return 0;
}

const CommandInfo& SimilarityCommand()
{
    static const CommandInfo info{"similarity",
                                  CommandSimilarity,
                                  "similarity GCID [--json] [--xlsx FILE] [--pdf FILE]  bid similarity of "
                                  "every pair of bidders and the market screens",
                                  {{"json", nullptr, "JSON instead of lines"},
                                   {"xlsx", "FILE", "write an Excel workbook"},
                                   {"pdf", "FILE", "write the report as PDF"}},
                                  "bidreview-cli similarity 1 --xlsx 雷同性分析.xlsx"};
    return info;
}

} // namespace bidreview::cli
