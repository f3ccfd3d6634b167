#pragma once

#include <QString>
#include <optional>

namespace bidreview::core {

// The single row of table PARAM. Read with the rest of the parameters; written only through
// SaveParamRow, because several screens store single columns of it directly.
struct ParamRow
{
    std::optional<double> k;                  // K: lowering of the lowest control price, percent
    double bondCoefficient = 5;               // BZJXS
    int k1Decimal = 2;                        // K1DECIMAL
    std::optional<double> lowestControlPrice; // lowestKZJ
};

// The evaluation parameters of the open project (Config names in the comments). The values start at
// the defaults; loading a project overwrites only what its Config holds, so a name missing there keeps
// what the previous project had. Whoever opens projects owns one instance for the whole run.
struct EvaluationParameters
{
    int evaluationMethod = 0;                        // 评标办法: 0 最低价评标法, 1 综合评标法
    double mainItemDropPercent = 15;                 // 主要项目下降比例
    double mainMeasureDropPercent = 20;              // 主要措施项目下降比例
    double reasonableItemDropPercent = 20;           // 合理项目下降比例
    double mainMaterialDropPercent = 15;             // 主要材料下降比例
    double benchmarkUpperFactor = 0.92;              // 基准价上限
    double benchmarkLowerFactor = 0.88;              // 基准价下限
    double benchmarkK = 0;                           // 基准价K值
    double benchmarkC = 0;                           // 基准价C值
    int nonCompetitiveFeeCompareType = 1;            // 不可竞争费比较类型
    int nonCompetitiveFeeCompareScope = 0;           // 不可竞争费比较范围
    QString importBaseFolder;                        // XML文件导入基本目录
    QString tendererFolder = QStringLiteral("招标"); // 招标人目录
    QString tenderNumber;                            // 招标编号
    QString billDataFolder = QStringLiteral("清单数据文件"); // 清单数据目录
    bool compareFeatureNumbers = false;                      // 比较项目特征序号
    // 同时选择或取消选择其他单位工程的相同材料的范围: 0 whole project, 1 single project, 2 unit project
    int materialMarkingScope = 0;
    bool showUnmatchedMaterials = false;    // 显示未对应材料
    int nonCompetitiveFeeTotalDecimals = 0; // 文明安全临时环境保护汇总保留位数
    double periodScore = 5;                 // 工期得分
    double qualityScore = 5;                // 质量得分
    double aboveBenchmarkQ = 4;             // 高于基准价Q值
    double belowBenchmarkQ = 2;             // 低于基准价Q值
    double bidBondCoefficient = 5;          // 投标保证金系数
    int correctionDecimals = 0;             // 算术性修正保留小数位

    ParamRow param; // table PARAM, replaced as a whole on every load

    static constexpr int kLowestPriceMethod = 0;
    static constexpr int kComprehensiveMethod = 1;
};

} // namespace bidreview::core
