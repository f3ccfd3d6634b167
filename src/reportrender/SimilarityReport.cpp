/*
 * Turns a similarity analysis into ReportData and lays it out from the home's template. Each entry
 * of analysis.pairs, in its order, becomes one row of eleven text cells under fixed column names.
 * The market screens, the project name and the weights become variables. BuildSimilarityReport
 * reads the template, which throws EngineError when it is missing, and then passes the text, the
 * data and a fixed title to LayOutReport with the optional progress.
 */
#include "reportrender/SimilarityReport.h"

#include "analysis/BidSimilarity.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportData.h"
#include "reportrender/ReportTemplate.h"

namespace bidreview::reportrender {

namespace {

// Figures go in as text: a share or score of 0 is a finding to print, which FormatFloat would leave blank.
QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Percent(double share)
{
    // A share of 0.4567 gives "45.7%", and 0 gives "0.0%", which still prints.
    return Fixed(share * 100, 1) + QLatin1Char('%');
}

QString Optional(const std::optional<double>& value, int decimals)
{
    // A missing correlation, CV or distance prints as a dash, not as blank or 0.
    return value ? Fixed(*value, decimals) : QStringLiteral("—");
}

QVariantList PairRow(const analysis::SimilarityAnalysis& analysis, const analysis::PairSimilarity& pair)
{
    // The order of these cells must follow data.columns: a template's column tag finds its cell by
    // that name's index in the list.
    return {analysis::BidderNameOf(analysis, pair.a),
            analysis::BidderNameOf(analysis, pair.b),
            Fixed(pair.score, 3),
            Percent(pair.identicalPriceShare),
            Optional(pair.ratioCorrelation, 3),
            Percent(pair.closeRatioShare),
            QString::number(pair.identicalErrors),
            QString::number(pair.identicalExtraItems),
            QString::number(pair.identicalMissingItems),
            QString::number(pair.identicalChanges),
            pair.headerMatches.join(QStringLiteral("、"))};
}

ReportData SimilarityReportData(const analysis::SimilarityAnalysis& analysis, const QString& projectName)
{
    ReportData data;
    // Templates name these columns by these strings, with case ignored. Each string's position is
    // the index of its cell in PairRow.
    data.columns = {QStringLiteral("TBRA"), QStringLiteral("TBRB"), QStringLiteral("DF"),
                    QStringLiteral("DJXT"), QStringLiteral("XGXS"), QStringLiteral("BZXJ"),
                    QStringLiteral("XTCW"), QStringLiteral("XTZX"), QStringLiteral("XTLX"),
                    QStringLiteral("XTGD"), QStringLiteral("WJSX")};
    for (const analysis::PairSimilarity& pair : analysis.pairs)
        data.rows.append(PairRow(analysis, pair));
    const analysis::MarketScreens& screens = analysis.screens;
    data.variables.insert(QStringLiteral("GCMC"), projectName);
    data.variables.insert(QStringLiteral("TBRS"), QString::number(screens.bidders));
    data.variables.insert(QStringLiteral("CV"), Optional(screens.cv, 4));
    // The marker is empty unless the screen is flagged, so a {{#CVJL}} section shows only for a
    // flagged CV, because an empty string counts as false.
    data.variables.insert(QStringLiteral("CVJL"),
                          screens.cvSuspicious ? QStringLiteral("（可疑）") : QString());
    data.variables.insert(QStringLiteral("RD"), Optional(screens.relativeDistance, 3));
    data.variables.insert(QStringLiteral("RDJL"),
                          screens.rdSuspicious ? QStringLiteral("（可疑）") : QString());
    data.variables.insert(QStringLiteral("QZ"), analysis::SimilarityWeightsText(analysis.weights));
    return data;
}

} // namespace

std::unique_ptr<ReportDocument> BuildSimilarityReport(const core::HomeFolder& home,
                                                      const analysis::SimilarityAnalysis& analysis,
                                                      const QString& projectName, core::Prompter* progress)
{
    // The template is read before any data is built, so a missing file throws before the pairs are
    // walked.
    const QString text = ReadReportTemplate(core::ReportTemplatePath(home, kSimilarityTemplate));
    return LayOutReport(text, SimilarityReportData(analysis, projectName), QStringLiteral("雷同性分析"),
                        progress);
}

} // namespace bidreview::reportrender
