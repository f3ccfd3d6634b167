#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QHBoxLayout;
class QListWidget;
class QPushButton;

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}
namespace bidreview::reportrender {
class ReportDocument;
}

namespace bidreview::ui {

// "报表列印": the thirteen reports with a tick each (none ticked at first, "全选" / "全不选" under them)
// and "预览", "打印", "编辑", "恢复默认", "关闭". Every action runs the ticked reports in list order, each
// completely before the next; the first that cannot be made says why and ends the action.
class ReportPrintPanel final : public QWidget
{
    Q_OBJECT

  public:
    ReportPrintPanel(store::DataModule& data, core::SysConfig& settings, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    // The numbers of the ticked reports, in list order.
    QList<int> tickedReports() const;
    void setTicked(int number, bool ticked);
    // Hidden where the panel is a screen of the workspace, which has no window to close.
    void setCloseVisible(bool visible);

    void previewTicked();
    void printTicked();
    void editTicked();
    void restoreTicked();

  Q_SIGNALS:
    void closeRequested();

  private:
    QHBoxLayout* buildTickRow();
    void setAllTicked(bool ticked);
    // False, after saying so, when no report is ticked.
    bool anyTicked();
    QPushButton* addButton(const QString& name, const QString& caption, void (ReportPrintPanel::*slot)());
    void forEachTicked(const std::function<void(int number)>& action);
    std::unique_ptr<reportrender::ReportDocument> build(int number);
    QString templatePath(int number) const;

    store::DataModule& m_data;
    core::SysConfig& m_settings;
    QListWidget* m_list = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace bidreview::ui
