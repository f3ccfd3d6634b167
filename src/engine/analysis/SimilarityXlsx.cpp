#include "analysis/BidSimilarity.h"
#include "core/XlsxWorkbook.h"

#include <QHash>
#include <xlsxwriter.h>

namespace bidreview::analysis {

namespace {

// Scores from this value on are filled like the screen's hottest cells.
constexpr double kHighScore = 0.5;
constexpr unsigned kHighScoreColor = 0xFFC7CE;

class Workbook final
{
  public:
    explicit Workbook(const QString& path) : m_file(path), m_book(m_file.get())
    {
        m_header = format(true, -1, 0);
        m_text = format(false, -1, 0);
        m_score = format(false, 3, 0);
        m_highScore = format(false, 3, kHighScoreColor);
        m_share = format(false, 3, 0);
        m_count = format(false, 0, 0);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_worksheet* sheet(const QString& name, const QList<std::pair<QString, double>>& columns)
    {
        lxw_worksheet* sheet = m_file.addSheet(name);
        for (int c = 0; c < columns.size(); ++c) {
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columns.at(c).second, nullptr);
            text(sheet, 0, c, columns.at(c).first, m_header);
        }
        worksheet_freeze_panes(sheet, 1, 2);
        return sheet;
    }

    void text(lxw_worksheet* sheet, int row, int column, const QString& value, lxw_format* look = nullptr)
    {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(),
                               look ? look : m_text);
    }
    void number(lxw_worksheet* sheet, int row, int column, std::optional<double> value, lxw_format* look)
    {
        if (value)
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), *value, look);
    }

    lxw_format *m_header, *m_text, *m_score, *m_highScore, *m_share, *m_count;

    void close() { m_file.close(); }

  private:
    lxw_format* format(bool bold, int decimals, unsigned fill)
    {
        lxw_format* format = workbook_add_format(m_book);
        if (bold)
            format_set_bold(format);
        format_set_border(format, LXW_BORDER_THIN);
        format_set_font_size(format, 10);
        if (decimals >= 0)
            format_set_num_format(format, decimals == 0 ? "0" : "0.000");
        if (fill)
            format_set_bg_color(format, fill);
        return format;
    }

    core::XlsxWorkbook m_file;
    lxw_workbook* m_book; // m_file's, for the formats
};

void WritePairs(Workbook& book, const SimilarityAnalysis& analysis)
{
    lxw_worksheet* sheet = book.sheet(QStringLiteral("雷同性分析"), {{QStringLiteral("投标人A"), 28},
                                                                     {QStringLiteral("投标人B"), 28},
                                                                     {QStringLiteral("综合得分"), 10},
                                                                     {QStringLiteral("单价相同比例"), 12},
                                                                     {QStringLiteral("下浮比例相关系数"), 14},
                                                                     {QStringLiteral("下浮比例相近比例"), 14},
                                                                     {QStringLiteral("相同算术错误"), 12},
                                                                     {QStringLiteral("相同增项"), 10},
                                                                     {QStringLiteral("相同漏项"), 10},
                                                                     {QStringLiteral("相同改动"), 10},
                                                                     {QStringLiteral("相同文件属性"), 24}});
    int row = 1;
    for (const PairSimilarity& pair : analysis.pairs) {
        book.text(sheet, row, 0, BidderNameOf(analysis, pair.a));
        book.text(sheet, row, 1, BidderNameOf(analysis, pair.b));
        book.number(sheet, row, 2, pair.score, pair.score >= kHighScore ? book.m_highScore : book.m_score);
        book.number(sheet, row, 3, pair.identicalPriceShare, book.m_share);
        book.number(sheet, row, 4, pair.ratioCorrelation, book.m_share);
        book.number(sheet, row, 5, pair.closeRatioShare, book.m_share);
        book.number(sheet, row, 6, pair.identicalErrors, book.m_count);
        book.number(sheet, row, 7, pair.identicalExtraItems, book.m_count);
        book.number(sheet, row, 8, pair.identicalMissingItems, book.m_count);
        book.number(sheet, row, 9, pair.identicalChanges, book.m_count);
        book.text(sheet, row, 10, pair.headerMatches.join(QStringLiteral("、")));
        ++row;
    }
    const MarketScreens& screens = analysis.screens;
    row += 1;
    book.text(sheet, row, 0, QStringLiteral("总价变异系数 CV"), book.m_header);
    book.number(sheet, row, 2, screens.cv, book.m_share);
    book.text(sheet, row++, 3, screens.cvSuspicious ? QStringLiteral("低于 0.06，可疑") : QString());
    book.text(sheet, row, 0, QStringLiteral("最低两价相对距离 RD"), book.m_header);
    book.number(sheet, row, 2, screens.relativeDistance, book.m_share);
    book.text(sheet, row, 3, screens.rdSuspicious ? QStringLiteral("高于 1，可疑") : QString());
}

void WriteEvidence(Workbook& book, const SimilarityAnalysis& analysis, const QList<PairEvidence>& evidence)
{
    lxw_worksheet* sheet = book.sheet(QStringLiteral("雷同证据"), {{QStringLiteral("投标人A"), 24},
                                                                   {QStringLiteral("投标人B"), 24},
                                                                   {QStringLiteral("类别"), 14},
                                                                   {QStringLiteral("编码"), 14},
                                                                   {QStringLiteral("名称"), 28},
                                                                   {QStringLiteral("单位"), 8},
                                                                   {QStringLiteral("投标人A内容"), 26},
                                                                   {QStringLiteral("投标人B内容"), 26}});
    int row = 1;
    for (const PairEvidence& item : evidence) {
        const QStringList cells{BidderNameOf(analysis, item.a),
                                BidderNameOf(analysis, item.b),
                                EvidenceKindText(item.kind),
                                item.code,
                                item.name,
                                item.unit,
                                item.valueA,
                                item.valueB};
        for (int c = 0; c < cells.size(); ++c)
            book.text(sheet, row, c, cells.at(c));
        ++row;
    }
}

} // namespace

void WriteSimilarityXlsx(const SimilarityAnalysis& analysis, const QList<PairEvidence>& evidenceOfFirstPairs,
                         const QString& path)
{
    Workbook book(path);
    WritePairs(book, analysis);
    WriteEvidence(book, analysis, evidenceOfFirstPairs);
    book.close();
}

void ExportSimilarityWorkbook(const SimilarityAnalysis& analysis, const QString& path)
{
    QList<PairEvidence> evidence;
    for (qsizetype i = 0; i < qMin<qsizetype>(kExportedEvidencePairs, analysis.pairs.size()); ++i)
        evidence += PairEvidenceOf(analysis, analysis.pairs.at(i).a, analysis.pairs.at(i).b);
    WriteSimilarityXlsx(analysis, evidence, path);
}

} // namespace bidreview::analysis
