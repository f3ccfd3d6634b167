#pragma once

#include <QWidget>

class QButtonGroup;

namespace bidreview::ui {

// The two radio groups of "按主要项目金额比较": "比较类型" (按费率比较 / 按汇总金额) and "金额统计范围："
// (整个工程 / 单项工程 / 单位工程). A click tells the new pair; setChoice shows a pair without telling.
class FeeComparisonChoice final : public QWidget
{
    Q_OBJECT
  public:
    explicit FeeComparisonChoice(QWidget* parent = nullptr);

    void setChoice(int type, int scope);
    int type() const;
    int scope() const;

    QButtonGroup* typeGroup() const { return m_type; }
    QButtonGroup* scopeGroup() const { return m_scope; }

  Q_SIGNALS:
    void chosen(int type, int scope);

  private:
    QButtonGroup* m_type = nullptr;
    QButtonGroup* m_scope = nullptr;
};

} // namespace bidreview::ui
