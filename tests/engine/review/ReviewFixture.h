#pragma once

#include "review/common/ReviewContext.h"
#include "store/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace bidreview::reviewtest {

// The bidders of the review project. Every bid has one single project "综合楼", one unit project
// "建筑工程" and the divisions "土石方工程" and "砌筑工程", linked by name as structure matching
// links them; items, fees and other items are then linked by item matching.
//
// control  预算造价: bill items 平整场地, 挖一般土方, 砖基础 and one without code or unit (其他说明);
//          measure items 综合脚手架, 垂直运输; fees 社会保险费 (3 %), 住房公积金 (1 %); tax 9 %;
//          other items 暂列金额 (10000) and 总承包服务费 (200 on subcontracted works of 10000).
//          Resources: main materials 普通硅酸盐水泥 (16.40), 中砂 (100), 塔式起重机 (1000, code 99...)
//          and 热轧带肋钢筋 (0); labour 综合工日 (120), not main. Main items 挖一般土方 (bill) and
//          综合脚手架 (measure). Rate-priced measure items of 土石方工程 on a base of 10000: 文明施工费
//          2 % (200), 临时设施费 1.5 % (150), 夜间施工增加费 0.5 % (50).
// clean    投标人甲: priced everything as issued.
// changed  投标人乙: 平整场地 with quantity 120 instead of 100, 挖一般土方 with other features, an
//          extra bill item 挖沟槽土方, no 砖基础 and no 其他说明, 垂直运输 renamed 垂直运输费 (so it is
//          an extra measure item and the control's is missing), no other items at all.
//          水泥 at 13.94 (exactly 15 % below), 中砂 at 85.01 (just short of 15 %), no 塔式起重机.
//          文明施工 (without "费") at 2 %, no 临时设施费 at all.
// negative 投标人丙: 挖一般土方 at -20, 综合脚手架 at -10; 社会保险费 at 2.5 %, no 住房公积金, an extra
//          fee 工程排污费; tax 3 %; 暂列金额 8000, an extra other item 计日工, 总承包服务费 300.
//          综合工日 at 50, 塔式起重机 at 800 (20 % below), a second 中砂 row at 80. 文明施工费 at 1.8 %
//          (180), 夜间施工增加费 at 0.4 % (40).
struct ReviewProject
{
    qint64 control = 0;
    qint64 clean = 0;
    qint64 changed = 0;
    qint64 negative = 0;
};

// Writes the review project into a project database that has its schema and no bids yet (the
// project of a test home, for screen tests), lowest-price method.
ReviewProject FillReviewProject(store::Database& db);

// The review project in a database of its own.
class ReviewFixture final
{
  public:
    ReviewFixture();
    ReviewFixture(const ReviewFixture&) = delete;
    ReviewFixture& operator=(const ReviewFixture&) = delete;

    store::Database& db() { return *m_db; }
    const ReviewProject& ids() const { return m_ids; }
    // Control price, lowest-price method, bill items without code or unit not reviewed.
    review::ReviewContext context() const;

    // The key of the owner's row of the table named so (XMMC; MC for YSJG, the first of that name); 0
    // when there is none.
    qint64 key(const QString& table, qint64 owner, const QString& name);
    // A column of the TBR row.
    QVariant tbr(qint64 bidder, const QString& column);
    QVariant value(const QString& table, const QString& keyColumn, qint64 key, const QString& column);

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    ReviewProject m_ids;
};

} // namespace bidreview::reviewtest
