#pragma once

#include "core/PasswordHash.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
class UserStore;
} // namespace bidreview::store

namespace bidreview::ui {

class GridView;

// Shows "设置用户" modally and destroys it; true when it was closed with OK. The dialog only has
// "退出(&E)": every confirmed edit is written at once, so there is nothing left to accept.
bool EditUsers(QWidget* parent, store::DataModule& data, core::SysConfig& settings);

// The user list dialog. Edits are held in memory and written together on "确定(&O)" or a confirmed
// deletion; "取消(&C)" and "退出(&E)" drop what was not written. Passwords are never shown: the field
// is empty whenever the edit panel opens, and only the engine's stored form is kept.
class UserDialog final : public QDialog
{
    Q_OBJECT
  public:
    UserDialog(store::DataModule& data, QWidget* parent = nullptr,
               int passwordIterations = core::kPasswordIterations);
    ~UserDialog() override;

    bool isEditing() const;
    void newUser();
    void modifyUser();
    void confirmEdit();
    void cancelEdit();
    void deleteUser();

    GridView* grid() const { return m_grid; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* passwordEdit() const { return m_password; }
    QComboBox* kindCombo() const { return m_kind; }
    QWidget* bottomBar() const { return m_bottomBar; }
    QWidget* editPanel() const { return m_editPanel; }
    QPushButton* button(const QString& caption) const;

    // A row of the set the dialog works on.
    struct CachedUser
    {
        enum class State { Stored, Added, Changed, Deleted };
        qint64 id = 0;
        QString name;
        QString kind;
        bool hasStoredPassword = false;
        QString newPassword; // typed, not yet written; cleared as soon as it is
        State state = State::Stored;

        bool isComplete() const;
    };

  private:
    QWidget* buildBottomBar();
    QWidget* buildEditPanel();
    void readUsers();
    void reloadUsers();
    void fillGrid();
    void showEditing(bool editing);
    void takePassword();
    void takeFields();
    // Writes every cached change; false (changes kept) when the engine refused one.
    bool applyChanges();
    bool writeChanges();
    int selectedRow() const;
    void forgetPasswords();

    store::DataModule& m_data;
    std::unique_ptr<store::UserStore> m_store;
    std::vector<CachedUser> m_rows;
    int m_editing = -1;
    GridView* m_grid = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_editPanel = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
};

} // namespace bidreview::ui
