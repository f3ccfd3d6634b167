/*
 * Edits the registry's users through UserStore, caching them as CachedUser rows that carry a
 * state; CachedUserSource feeds the grid and skips deleted rows. New and modify open the edit
 * panel over the one cached row that m_editing indexes; the bottom bar is hidden and the grid
 * disabled meanwhile. On confirm, the password and fields are copied into that row and checked
 * with isComplete. writeChanges then writes every non-Stored row in one transaction. After
 * success, or after cancel or delete, the users are read again, which drops the cache and ends
 * editing. Typed passwords are overwritten and cleared after a successful write, on each reload
 * and on destruction.
 */
#include "users/UserDialog.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "grid/RowSource.h"
#include "grid/ScreenLayouts.h"
#include "shell/ArtWork.h"
#include "shell/Messages.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/Transaction.h"
#include "store/UserStore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// The cached rows as the grid reads them; the stored password form is not among the fields.
class CachedUserSource final : public RowSource
{
  public:
    explicit CachedUserSource(const std::vector<UserDialog::CachedUser>& rows) : m_rows(rows) {}

    bool next() override
    {
        // Deleted rows are stepped over, so they never reach the grid; m_row starts at -1 so the
        // first call lands on the first shown row.
        do
            ++m_row;
        while (m_row < int(m_rows.size()) &&
               m_rows[size_t(m_row)].state == UserDialog::CachedUser::State::Deleted);
        return m_row < int(m_rows.size());
    }

    int columnIndex(const QString& field) const override
    {
        // The order matches value's switch: USERID 0, USERMC 1, TYPE 2, compared without case.
        static const QStringList fields{QStringLiteral("USERID"), QStringLiteral("USERMC"),
                                        QStringLiteral("TYPE")};
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    QVariant value(int column) const override
    {
        const UserDialog::CachedUser& row = m_rows.at(size_t(m_row));
        switch (column) {
        case 0:
            return row.id;
        case 1:
            return row.name;
        case 2:
            return row.kind;
        default:
            return {};
        }
    }

  private:
    const std::vector<UserDialog::CachedUser>& m_rows;
    int m_row = -1;
};

// With autoDefault off these buttons never become the default button, so Enter does not press
// them.
QPushButton* CommandButton(const QString& caption, Glyph glyph, QWidget* parent)
{
    auto* button = new QPushButton(GlyphIcon(glyph), caption, parent);
    button->setIconSize(QSize(18, 18));
    button->setMinimumWidth(100);
    button->setAutoDefault(false);
    return button;
}

} // namespace

bool UserDialog::CachedUser::isComplete() const
{
    // Either a stored password or a typed one that is not all blanks counts. For example, an
    // existing user with a stored password is complete with an empty password field, as long as
    // name and kind are not blank.
    const bool hasPassword = hasStoredPassword || !newPassword.trimmed().isEmpty();
    return !name.trimmed().isEmpty() && hasPassword && !kind.trimmed().isEmpty();
}

bool EditUsers(QWidget* parent, store::DataModule& data, core::SysConfig& settings)
{
    Q_UNUSED(settings);
    // Without a registry the dialog is not shown and false is returned.
    if (!data.hasRegistry())
        return false;
    UserDialog dialog(data, parent);
    return dialog.exec() == QDialog::Accepted;
}

UserDialog::UserDialog(store::DataModule& data, QWidget* parent, int passwordIterations)
    : QDialog(parent), m_data(data),
      m_store(std::make_unique<store::UserStore>(data.registry(), passwordIterations))
{
    setObjectName(QStringLiteral("TfrmUser"));
    setWindowTitle(QStringLiteral("设置用户"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    m_grid = new GridView(QStringLiteral("Adv_User"), this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is only for choosing a row; all editing goes through the edit panel.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_grid, 1);

    // The bar is built first but added after the panel, so the panel sits above it; both must
    // exist before showEditing runs.
    m_bottomBar = buildBottomBar();
    m_editPanel = buildEditPanel();
    layout->addWidget(m_editPanel);
    layout->addWidget(m_bottomBar);

    QString error;
    if (!LoadGridLayouts(*this, m_data.home().gridLayoutPath(), &error))
        ShowError(this, error);
    // Starts in list mode: panel hidden, bar and grid usable.
    showEditing(false);
    reloadUsers();
    setFixedSize(540, 440);
}

UserDialog::~UserDialog()
{
    // Typed passwords are cleared before the dialog and its cache go away.
    forgetPasswords();
    SaveGridLayouts(*this, m_data.home().gridLayoutPath());
}

QWidget* UserDialog::buildBottomBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlBottom"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 6, 0, 0);
    auto* add = CommandButton(QStringLiteral("新建用户(&N)"), Glyph::NewProject, bar);
    auto* modify = CommandButton(QStringLiteral("修改用户(&M)"), Glyph::UpdateInfo, bar);
    auto* remove = CommandButton(QStringLiteral("删除用户(&D)"), Glyph::CloseWindow, bar);
    auto* quit = CommandButton(QStringLiteral("退出(&E)"), Glyph::Quit, bar);
    row->addWidget(add);
    row->addWidget(modify);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(quit);
    connect(add, &QPushButton::clicked, this, &UserDialog::newUser);
    connect(modify, &QPushButton::clicked, this, &UserDialog::modifyUser);
    connect(remove, &QPushButton::clicked, this, &UserDialog::deleteUser);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

QWidget* UserDialog::buildEditPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("用户资料"), this);
    panel->setObjectName(QStringLiteral("pnlEdit"));
    auto* row = new QHBoxLayout(panel);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_kind = new QComboBox(panel);
    m_kind->setObjectName(QStringLiteral("cbType"));
    m_kind->addItems(store::UserStore::kinds());
    m_name = new QLineEdit(panel);
    m_name->setObjectName(QStringLiteral("edtUserName"));
    // The name field is capped at the store's limit, so the cap is enforced as the name is typed.
    m_name->setMaxLength(store::UserStore::kMaxNameLength);
    m_password = new QLineEdit(panel);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    form->addRow(QStringLiteral("用户类型:"), m_kind);
    form->addRow(QStringLiteral("用户名称:"), m_name);
    form->addRow(QStringLiteral("用户密码:"), m_password);
    row->addLayout(form, 1);

    auto* buttons = new QVBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), panel);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), panel);
    ok->setMinimumWidth(90);
    cancel->setMinimumWidth(90);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &UserDialog::confirmEdit);
    connect(cancel, &QPushButton::clicked, this, &UserDialog::cancelEdit);
    // editingFinished copies a typed password into the cached row as soon as the field is left or
    // Enter is pressed.
    connect(m_password, &QLineEdit::editingFinished, this, &UserDialog::takePassword);
    return panel;
}

QPushButton* UserDialog::button(const QString& caption) const
{
    // The caption must match exactly, mnemonic "&" included; the first match is returned, or
    // nullptr when none matches.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

bool UserDialog::isEditing() const
{
    return m_editing >= 0;
}

void UserDialog::showEditing(bool editing)
{
    // Panel and bar are shown one at a time, and the grid is disabled so the selected row cannot
    // change during an edit.
    m_editPanel->setVisible(editing);
    m_bottomBar->setVisible(!editing);
    m_grid->setEnabled(!editing);
}

// Shows the stored users again, dropping the cached edits; a database error is shown, not thrown.
void UserDialog::reloadUsers()
{
    // readUsers empties the cache before it queries the store, so after a failed read the grid
    // shows no users and no edit is open.
    RunGuarded(this, [&] { readUsers(); });
    fillGrid();
}

void UserDialog::readUsers()
{
    forgetPasswords();
    m_rows.clear();
    m_editing = -1;
    for (const store::UserRecord& record : m_store->users()) {
        CachedUser row;
        row.id = record.id;
        row.name = record.name;
        row.kind = record.kind;
        // Only whether a stored password exists is kept; the stored form itself is not copied into
        // the cache.
        row.hasStoredPassword = !record.storedPassword.trimmed().isEmpty();
        m_rows.push_back(row);
    }
}

void UserDialog::fillGrid()
{
    CachedUserSource source(m_rows);
    FillOptions options;
    options.numberColumn = 0;
    FillGrid(*m_grid, source, options);
    if (m_grid->gridModel()->rowCount() > 0)
        m_grid->selectGridRow(0);
}

int UserDialog::selectedRow() const
{
    const int gridRow = m_grid->currentRow();
    // Maps the grid row to a cache index through the marker's user id; deleted rows never match,
    // and -1 means no usable row.
    const RowMarker* sign = gridRow >= 0 && gridRow < m_grid->gridModel()->rowCount()
                                ? m_grid->gridModel()->rowSign(gridRow)
                                : nullptr;
    if (!sign)
        return -1;
    const qint64 id = sign->keyValue();
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id && m_rows[i].state != CachedUser::State::Deleted)
            return int(i);
    return -1;
}

void UserDialog::newUser()
{
    if (isEditing())
        return;
    // The new row gets id 0 and state Added and is appended. It is written only on confirm, and a
    // cancel or reload drops it.
    m_rows.push_back(CachedUser{0, {}, {}, false, {}, CachedUser::State::Added});
    m_editing = int(m_rows.size()) - 1;
    m_name->clear();
    // No kind is selected, so currentText is empty and the row stays incomplete until a kind is
    // chosen.
    m_kind->setCurrentIndex(-1);
    m_password->clear();
    showEditing(true);
    m_name->setFocus();
}

void UserDialog::modifyUser()
{
    if (isEditing())
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    m_editing = row;
    const CachedUser& user = m_rows[size_t(row)];
    m_name->setText(user.name);
    // A kind missing from the list gives index -1, which leaves the combo empty.
    m_kind->setCurrentIndex(m_kind->findText(user.kind));
    // An empty field keeps the stored password; only a newly typed one replaces it.
    m_password->clear();
    showEditing(true);
    m_name->setFocus();
}

void UserDialog::takePassword()
{
    // An empty field does not erase a password taken earlier. An Added row stays Added; only a
    // Stored row becomes Changed.
    if (!isEditing() || m_password->text().isEmpty())
        return;
    CachedUser& row = m_rows[size_t(m_editing)];
    row.newPassword = m_password->text();
    if (row.state == CachedUser::State::Stored)
        row.state = CachedUser::State::Changed;
}

void UserDialog::takeFields()
{
    CachedUser& row = m_rows[size_t(m_editing)];
    // The row is marked Changed only when name or kind really differ, so opening and confirming
    // without changes writes nothing for it.
    if (row.name != m_name->text() || row.kind != m_kind->currentText()) {
        row.name = m_name->text();
        row.kind = m_kind->currentText();
        if (row.state == CachedUser::State::Stored)
            row.state = CachedUser::State::Changed;
    }
}

void UserDialog::confirmEdit()
{
    if (!isEditing())
        return;
    // The password is taken again so that one typed but not yet passed on by editingFinished is
    // included.
    takePassword();
    takeFields();
    // An incomplete row is not written; the panel stays open with the message.
    if (!m_rows[size_t(m_editing)].isComplete()) {
        ShowInformation(this, store::UserStore::incompleteMessage());
        m_name->setFocus();
        return;
    }
    // When the store refuses a change, the panel stays open and the cached edits, password
    // included, are kept for another try.
    if (!applyChanges()) {
        m_name->setFocus();
        return;
    }
    m_password->clear();
    showEditing(false);
    // Re-reading ends the edit (m_editing -1) and shows what the store now holds.
    reloadUsers();
}

void UserDialog::cancelEdit()
{
    m_password->clear();
    showEditing(false);
    // The reload drops the cached Added or Changed row, so nothing typed in the panel survives.
    reloadUsers();
}

void UserDialog::deleteUser()
{
    if (isEditing())
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    if (!AskYesNo(this, QStringLiteral("确认要删除吗?")))
        return;
    // The deletion is written at once. The reload runs whatever the result, so a user whose
    // removal failed shows again.
    m_rows[size_t(row)].state = CachedUser::State::Deleted;
    applyChanges();
    reloadUsers();
}

bool UserDialog::applyChanges()
{
    bool written = false;
    // If writeChanges throws, RunGuarded reports it and written stays false.
    RunGuarded(this, [&] { written = writeChanges(); });
    if (!written)
        return false;
    // Passwords are forgotten only after success, so a refused write can be retried without typing
    // them again.
    forgetPasswords();
    return true;
}

// All changes of the session in one transaction; false (nothing written) when a row is incomplete.
bool UserDialog::writeChanges()
{
    {
        // commit is reached only after every row was handled; the early return below leaves this
        // scope without it.
        store::Transaction transaction(m_data.registry());
        for (CachedUser& row : m_rows) {
            const store::UserInput input{row.name, row.kind, row.newPassword};
            bool written = true;
            QString problem;
            switch (row.state) {
            case CachedUser::State::Stored:
                // Unchanged rows need no write.
                continue;
            case CachedUser::State::Added:
                problem = m_store->problem(input);
                // The store is called only when it reports no problem with the input, and an id
                // above 0 counts as written.
                written = problem.isEmpty() && m_store->add(input) > 0;
                break;
            case CachedUser::State::Changed:
                // The row's own id is passed with the input, so the check knows which user is
                // being edited.
                problem = m_store->problem(input, row.id);
                written = problem.isEmpty() && m_store->edit(row.id, input);
                break;
            case CachedUser::State::Deleted:
                written = m_store->remove(row.id);
                break;
            }
            // A failed removal does not stop the loop. A refused add or edit ends it without
            // commit, showing the store's problem or, when there is none, the generic incomplete
            // message.
            if (!written && row.state != CachedUser::State::Deleted) {
                ShowInformation(this, problem.isEmpty() ? store::UserStore::incompleteMessage() : problem);
                return false;
            }
        }
        transaction.commit();
    }
    return true;
}

void UserDialog::forgetPasswords()
{
    for (CachedUser& row : m_rows) {
        // Each character is replaced in place before the string is emptied.
        row.newPassword.fill(QLatin1Char(' '));
        row.newPassword.clear();
    }
}

} // namespace bidreview::ui
