#pragma once

#include <QDialog>

class QPushButton;
class QTabBar;

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

class GridView;

// The project manager "工程管理": the registered projects on three tabs (all, and per evaluation
// method), with create, edit, open and delete. Number and name are edited in place.
class ProjectManager final : public QDialog
{
    Q_OBJECT
  public:
    ProjectManager(store::DataModule& data, core::SysConfig& settings, QWidget* parent = nullptr);
    ~ProjectManager() override;

    // The project opened from here (the dialog closed then), else 0.
    qint64 openedProjectId() const { return m_openedId; }

    void reload();
    void newProject();
    void editSelected();
    bool openSelected();
    void deleteSelected();
    // GCID of the selected row; 0 when no project row is selected.
    qint64 selectedProjectId() const;

    GridView* grid() const { return m_grid; }
    QTabBar* tabs() const { return m_tabs; }
    QPushButton* button(const QString& caption) const;

  private:
    void onCellEdited(int row, int column);

    store::DataModule& m_data;
    core::SysConfig& m_settings;
    QTabBar* m_tabs = nullptr;
    GridView* m_grid = nullptr;
    qint64 m_openedId = 0;
};

} // namespace bidreview::ui
