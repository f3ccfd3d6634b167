#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

// The project dialog: creates a project ("新建工程") or edits a project's registry data.
class ProjectDialog final : public QDialog
{
    Q_OBJECT
  public:
    enum class Mode { Create, Edit };

    ProjectDialog(store::DataModule& data, Mode mode, qint64 projectId = 0, QWidget* parent = nullptr);

    // Both true when the dialog was closed with "确定(&O)" and the project was saved.
    static bool createProject(QWidget* parent, store::DataModule& data);
    static bool editProject(QWidget* parent, store::DataModule& data, qint64 projectId);

    // The project made by a confirmed create, else 0.
    qint64 createdProjectId() const { return m_createdId; }

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* numberEdit() const { return m_number; }
    QComboBox* methodCombo() const { return m_method; }
    QLineEdit* agentEdit() const { return m_agent; }
    QPushButton* okButton() const { return m_ok; }

    void accept() override;

  private:
    void loadProject();

    store::DataModule& m_data;
    Mode m_mode;
    qint64 m_projectId;
    qint64 m_createdId = 0;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_method = nullptr;
    QLineEdit* m_agent = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace bidreview::ui
