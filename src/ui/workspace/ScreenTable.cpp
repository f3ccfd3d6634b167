/*
 * Maps screen numbers 0..24 to a fixed table of form class, caption and screen code, and turns one
 * row into a ScreenInfo on request. Rows are looked up by position, so each row's place in
 * kScreens must equal the matching constant in ScreenTable.h. For example, kOverviewScreen is 17,
 * which must be the eighteenth row.
 */
#include "workspace/ScreenTable.h"

#include <array>

namespace bidreview::ui {

namespace {

struct Row
{
    const char16_t* formClass;
    const char16_t* caption;
    // Any negative value means no code. Only -1 is used in the table.
    int code; // -1: unchanged
};

// Indexed by screen number.
constexpr std::array<Row, 25> kScreens{{
    {u"TfrmAddPW", u"增加评委", -1},
    {u"TfrmAddYSZJ", u"设置预算造价文件", -1},
    {u"TfrmCalcKZJ", u"计算控制价", -1},
    {u"TfrmAddTBR", u"增加投标人", 3},
    {u"TfrmJSBPS", u"资格标评审", 4},
    {u"TfrmJSBPS", u"技术标评审", 5},
    {u"TfrmJSBPS", u"符合性评审", 6},
    {u"TfrmSSXXZ", u"算术性修正", 7},
    {u"TfrmZYXMQD", u"主要项目清单评审", 10},
    {u"TfrmZYCSXMPS", u"主要措施项目评审", 11},
    {u"TfrmBKJZFPS", u"措施不可竞争费评审", 12},
    {u"TfrmCLYSB", u"材料与设备评审", 13},
    {u"TfrmQT", u"其它评审", 14},
    {u"TfrmHLXFBFX", u"合理性分部分项评审", 15},
    {u"TfrmCSXMPS", u"措施项目评审", 16},
    {u"TfrmBJPC", u"报价偏差评审", 17},
    {u"TfrmPSJG", u"评审结果", 18},
    {u"TfrmGCGK", u"基本信息", -1},
    {u"TfrmPrint", u"报表列印", -1},
    {u"TfrmCheckQD", u"清单核对", 8},
    {u"TfrmBJFS", u"报价负数", 9},
    {u"TfrmCalcJZJ", u"计算基准价", -1},
    {u"TfrmPriceCompare", u"报价对比", -1},
    {u"TfrmBidSimilarity", u"雷同性分析", -1},
    {u"TfrmChartAnalysis", u"图表分析", -1},
}};

} // namespace

std::optional<ScreenInfo> ScreenInfoOf(int number)
{
    if (number < kFirstScreenNumber || number > kLastScreenNumber)
        return std::nullopt;
    // The range check above keeps at() from throwing. For example, number 7 reads row 7 and gets
    // code 7.
    const Row& row = kScreens.at(size_t(number));
    ScreenInfo info;
    info.number = number;
    info.formClass = QString::fromUtf16(row.formClass);
    info.caption = QString::fromUtf16(row.caption);
    // Number 17 has code -1, so info.code stays empty and the current screen code is left as it
    // is.
    if (row.code >= 0)
        info.code = row.code;
    return info;
}

} // namespace bidreview::ui
