/*
 * Writes a similarity analysis to an xlsx workbook with two sheets. The first has one row per
 * bidder pair with its score and trait measures, followed by two market screens; the second has
 * one row per evidence item for the leading pairs. Workbook owns the file and its cell formats,
 * and each sheet call adds a sheet with its header row and print setup. The writers then fill rows
 * through XlsxSheetRows, calling next() after each row, and close() comes after every sheet is
 * written.
 */
#include "analysis/BidSimilarity.h"
#include "core/XlsxPrintSetup.h"
#include "core/XlsxSheetRows.h"
#include "core/XlsxWorkbook.h"

#include <QHash>
#include <xlsxwriter.h>

namespace bidreview::analysis {

namespace {

// Scores from this value on are filled like the screen's hottest cells.
constexpr double kHighScore = 0.5;
// Background fill for a score cell at or above kHighScore; the other formats pass 0, which means
// no fill.
constexpr unsigned kHighScoreColor = 0xFFC7CE;

// Holds the workbook and the formats made in it. Copying is deleted because the format pointers
// belong to that one file.
class Workbook final
{
  public:
    explicit Workbook(const QString& path) : m_file(path)
    {
        // The formats are made once, before any sheet exists, and are shared by every cell that
        // uses them. The header format is bold and wrapped, text is wrapped, score and share show
        // three decimals, and count shows whole numbers.
        m_header = format(true, -1, 0);
        m_text = format(false, -1, 0);
        m_score = format(false, 3, 0);
        m_highScore = format(false, 3, kHighScoreColor);
        m_share = format(false, 3, 0);
        m_count = format(false, 0, 0);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Column titles and widths go in the first row, and the sum of the widths decides landscape
    // printing.
    core::XlsxSheetRows sheet(const QString& name, const QList<std::pair<QString, double>>& columns)
    {
        core::XlsxSheetRows rows(m_file, m_file.addSheet(name));
        double totalWidth = 0;
        for (int c = 0; c < columns.size(); ++c) {
            rows.width(lxw_col_t(c), lxw_col_t(c), columns.at(c).second);
            rows.text(lxw_col_t(c), columns.at(c).first, m_header);
            totalWidth += columns.at(c).second;
        }
        // Moves past the header row, so that rows.row() below gives the number of rows to freeze.
        rows.next();
        // Printed on A4 like the reports, the header on every page; the pair stays in view.
        core::XlsxPrintSetup print;
        print.landscape = core::XlsxNeedsLandscape(totalWidth);
        // Row 0, the header, repeats at the top of every printed page.
        print.titleFirstRow = 0;
        print.titleLastRow = 0;
        print.frozenRows = int(rows.row());
        // The two bidder-name columns stay in view while the sheet scrolls right.
        print.frozenColumns = 2;
        core::ApplyPrintSetup(m_file, rows.sheet(), print);
        return rows;
    }

    // Text cells carry the text look unless told otherwise.
    void text(core::XlsxSheetRows& rows, int column, const QString& value, lxw_format* look = nullptr)
    {
        rows.text(lxw_col_t(column), value, look ? look : m_text);
    }

    // These are public so that the writers can choose the look of each cell.
    lxw_format *m_header, *m_text, *m_score, *m_highScore, *m_share, *m_count;

    void close() { m_file.close(); }

  private:
    // A decimals value below 0 gives a wrapped text cell with no number format; 0 gives a
    // whole-number format, and any higher value gives three decimals. A fill of 0 leaves the
    // background unset.
    lxw_format* format(bool bold, int decimals, unsigned fill)
    {
        lxw_format* format = m_file.addFormat();
        if (bold)
            format_set_bold(format);
        format_set_border(format, LXW_BORDER_THIN);
        format_set_font_size(format, 10);
        if (decimals < 0)
            format_set_text_wrap(format);
        if (decimals >= 0)
            format_set_num_format(format, decimals == 0 ? "0" : "0.000");
        if (fill)
            format_set_bg_color(format, fill);
        return format;
    }

    core::XlsxWorkbook m_file;
};

// The column indexes below must follow the order of the titles given to sheet: 13 columns,
// numbered 0 to 12.
void WritePairs(Workbook& book, const SimilarityAnalysis& analysis)
{
    core::XlsxSheetRows sheet =
        book.sheet(QStringLiteral("雷同性分析"), {{QStringLiteral("投标人A"), 28},
                                                  {QStringLiteral("投标人B"), 28},
                                                  {QStringLiteral("综合得分"), 10},
                                                  {QStringLiteral("单价相同比例"), 12},
                                                  {QStringLiteral("下浮比例相关系数"), 14},
                                                  {QStringLiteral("下浮比例相近比例"), 14},
                                                  {QStringLiteral("相同算术错误"), 12},
                                                  {QStringLiteral("相同增项"), 10},
                                                  {QStringLiteral("相同漏项"), 10},
                                                  {QStringLiteral("相同改动"), 10},
                                                  {QStringLiteral("相同文件属性"), 24},
                                                  {QStringLiteral("文件相同"), 10},
                                                  {QStringLiteral("文件大小及时间相同"), 18}});
    for (const PairSimilarity& pair : analysis.pairs) {
        book.text(sheet, 0, BidderNameOf(analysis, pair.a));
        book.text(sheet, 1, BidderNameOf(analysis, pair.b));
        // A score of 0.5 or more takes the filled look.
        sheet.number(2, pair.score, pair.score >= kHighScore ? book.m_highScore : book.m_score);
        sheet.number(3, pair.identicalPriceShare, book.m_share);
        sheet.number(4, pair.ratioCorrelation, book.m_share);
        sheet.number(5, pair.closeRatioShare, book.m_share);
        sheet.number(6, pair.identicalErrors, book.m_count);
        sheet.number(7, pair.identicalExtraItems, book.m_count);
        sheet.number(8, pair.identicalMissingItems, book.m_count);
        sheet.number(9, pair.identicalChanges, book.m_count);
        // Every header trait the pair shares goes into one cell.
        book.text(sheet, 10, pair.headerMatches.join(QStringLiteral("、")));
        // Yes-or-empty columns: the cell holds text only when the flag is set.
        book.text(sheet, 11, pair.identicalFile ? QStringLiteral("是") : QString());
        book.text(sheet, 12, pair.identicalFileMetadata ? QStringLiteral("是") : QString());
        sheet.next();
    }
    const MarketScreens& screens = analysis.screens;
    // Leaves one empty row between the pairs and the market screens.
    sheet.next();
    // Each screen takes one row, with its label in column 0 and its value in column 2 under the
    // score column. A note goes in column 3 only when the screen is flagged.
    book.text(sheet, 0, QStringLiteral("总价变异系数 CV"), book.m_header);
    sheet.number(2, screens.cv, book.m_share);
    book.text(sheet, 3, screens.cvSuspicious ? QStringLiteral("低于 0.06，可疑") : QString());
    sheet.next();
    book.text(sheet, 0, QStringLiteral("最低两价相对距离 RD"), book.m_header);
    sheet.number(2, screens.relativeDistance, book.m_share);
    book.text(sheet, 3, screens.rdSuspicious ? QStringLiteral("高于 1，可疑") : QString());
}

void WriteEvidence(Workbook& book, const SimilarityAnalysis& analysis, const QList<PairEvidence>& evidence)
{
    core::XlsxSheetRows sheet = book.sheet(QStringLiteral("雷同证据"), {{QStringLiteral("投标人A"), 24},
                                                                        {QStringLiteral("投标人B"), 24},
                                                                        {QStringLiteral("类别"), 14},
                                                                        {QStringLiteral("编码"), 14},
                                                                        {QStringLiteral("名称"), 28},
                                                                        {QStringLiteral("单位"), 8},
                                                                        {QStringLiteral("投标人A内容"), 26},
                                                                        {QStringLiteral("投标人B内容"), 26}});
    for (const PairEvidence& item : evidence) {
        // The cells follow the order of the titles above, one row per evidence item.
        const QStringList cells{BidderNameOf(analysis, item.a),
                                BidderNameOf(analysis, item.b),
                                EvidenceKindText(item.kind),
                                item.code,
                                item.name,
                                item.unit,
                                item.valueA,
                                item.valueB};
        for (int c = 0; c < cells.size(); ++c)
            book.text(sheet, c, cells.at(c));
        sheet.next();
    }
}

} // namespace

void WriteSimilarityXlsx(const SimilarityAnalysis& analysis, const QList<PairEvidence>& evidenceOfFirstPairs,
                         const QString& path)
{
    Workbook book(path);
    // The pairs sheet is added first, so it comes before the evidence sheet in the workbook.
    WritePairs(book, analysis);
    WriteEvidence(book, analysis, evidenceOfFirstPairs);
    book.close();
}

void ExportSimilarityWorkbook(const SimilarityAnalysis& analysis, const QString& path)
{
    QList<PairEvidence> evidence;
    // Evidence is gathered only for the first kExportedEvidencePairs pairs in analysis.pairs
    // order, or for all of them when there are fewer. Each pair's items follow the previous
    // pair's.
    for (qsizetype i = 0; i < qMin<qsizetype>(kExportedEvidencePairs, analysis.pairs.size()); ++i)
        evidence += PairEvidenceOf(analysis, analysis.pairs.at(i).a, analysis.pairs.at(i).b);
    WriteSimilarityXlsx(analysis, evidence, path);
}

} // namespace bidreview::analysis
