#pragma once

#include "core/EvaluationParameters.h"
#include "core/ScriptedPrompter.h"
#include "review/correction/CorrectionSettings.h"
#include "store/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace bidreview::correctiontest {

// A project database with a control price and two bidders, lowest-price method.
//
// miscounted 投标人甲: one single project "综合楼" (stated 1488) with two unit projects.
//   "建筑工程" (1388): bill items 3 x 0.125 stated 0.37 and 10 x 100 = 1000; rate measure 15 % stated
//   150, quantity measure 50; other item 暂列金额 30 (and its 合计 row); statutory fee 社会保险费
//   ([1]+[2]+[3])*费率 at 3.5 % stated 43; tax 9 % stated 115. Fee summary rows 1 分部分项 1000,
//   2 措施项目 200, 3 其他项目 30, 4 规费 43, 5 税金 115, 6 合计 1388.
//   "安装工程" (100): bill item 2 x 50 = 100; rows 分部分项 100 and 合计 100.
// consistent 投标人乙: one unit project whose bill item 10 x 100 = 1000 and every total agree.
class CorrectionFixture
{
  public:
    CorrectionFixture();
    CorrectionFixture(const CorrectionFixture&) = delete;
    CorrectionFixture& operator=(const CorrectionFixture&) = delete;

    store::Database& db() { return *m_db; }
    core::ScriptedPrompter& prompter() { return m_prompter; }
    core::EvaluationParameters params;
    review::CorrectionSettings settings;

    qint64 miscounted = 0;
    qint64 consistent = 0;
    qint64 building = 0;     // DWGCID of 建筑工程
    qint64 installation = 0; // DWGCID of 安装工程

    // The miscounted bidder's stated summaries with cents: 分部分项 1000.37, 合计 and unit total
    // 1388.37, single project, project and bidder 1488.37.
    void stateCents();
    // An equipment row (CLBZ 'E', 2 x 150.125) in the price list of 安装工程 with that code.
    void addEquipment(const QString& code);

    int correct(qint64 bidder = -1);

    QVariant value(const QString& sql, const QVariantList& params = {});
    // XZJE of the unit project's fee summary row of that name.
    double summary(qint64 unit, const QString& name);
    QVariant tbr(qint64 bidder, const QString& column);

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    core::ScriptedPrompter m_prompter;
};

} // namespace bidreview::correctiontest
