/*
 * Lists the registered projects in a grid, filtered by a tab bar that holds "全部工程" plus one tab
 * per evaluation method. Buttons create, edit, open or delete the selected row through
 * ProjectDialog and store functions, and each change is followed by reload(), which refills the
 * grid and selects the first row. Grid layouts are read from the data home's layout file when the
 * window is built and written back when it is destroyed. Edits to the number and name columns go
 * straight to the registry. Opening a project records its id and closes the window with Accepted.
 */
#include "project/ProjectManager.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "grid/ScreenLayouts.h"
#include "project/ProjectDialog.h"
#include "shell/ArtWork.h"
#include "shell/Messages.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"
#include "store/RowSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace bidreview::ui {

ProjectManager::ProjectManager(store::DataModule& data, core::SysConfig& settings, QWidget* parent)
    : QDialog(parent), m_data(data), m_settings(settings)
{
    setObjectName(QStringLiteral("TfrmGCManage"));
    setWindowTitle(QStringLiteral("工程管理"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabPBBF"));
    // Tab 0 is the unfiltered list and tabs from 1 on carry method texts. reload() relies on this
    // order: it filters by the caption of any tab past 0.
    m_tabs->addTab(QStringLiteral("全部工程"));
    for (const QString& method : store::MethodTexts())
        m_tabs->addTab(method);
    m_tabs->setExpanding(false);
    layout->addWidget(m_tabs);

    m_grid = new GridView(QStringLiteral("asgGC"), this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    // In the command table a null slot marks "打开工程". openSelected returns bool, so it cannot be
    // stored as a void member pointer and is connected through a lambda instead.
    const struct
    {
        const char16_t* caption;
        Glyph glyph;
        void (ProjectManager::*slot)();
    } commands[] = {{u"新建工程", Glyph::NewProject, &ProjectManager::newProject},
                    {u"修改工程", Glyph::UpdateInfo, &ProjectManager::editSelected},
                    {u"打开工程", Glyph::OpenProject, nullptr},
                    {u"删除工程", Glyph::CloseWindow, &ProjectManager::deleteSelected}};
    for (const auto& command : commands) {
        auto* button = new QPushButton(GlyphIcon(command.glyph), QString::fromUtf16(command.caption), this);
        button->setIconSize(QSize(20, 20));
        button->setMinimumWidth(104);
        // Turning off auto-default stops Enter in the dialog from pressing whichever command
        // button has focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        if (command.slot)
            connect(button, &QPushButton::clicked, this, command.slot);
        else
            connect(button, &QPushButton::clicked, this, [this] { openSelected(); });
    }
    buttons->addStretch(1);
    auto* quit = new QPushButton(GlyphIcon(Glyph::Quit), QStringLiteral("退出"), this);
    quit->setIconSize(QSize(20, 20));
    quit->setMinimumWidth(96);
    quit->setAutoDefault(false);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Each tab switch refills the grid with that tab's filter.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { reload(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click into an editable cell edits it; elsewhere it opens the project.
        if (!m_grid->gridModel()->isCellEditable(index.row(), index.column()))
            openSelected();
    });
    connect(m_grid, &GridView::cellEdited, this, &ProjectManager::onCellEdited);
    // After a column layout change the rows are refilled so they fit the new columns.
    connect(m_grid, &GridView::layoutEdited, this, &ProjectManager::reload);

    QString error;
    // A layout file that fails to load is reported, but the window still opens with the grid's own
    // columns.
    if (!LoadGridLayouts(*this, m_data.home().gridLayoutPath(), &error))
        ShowError(this, error);
    reload();
    resize(900, 520);
}

ProjectManager::~ProjectManager()
{
    // Column changes made in this window are saved to the layout file when it is destroyed.
    SaveGridLayouts(*this, m_data.home().gridLayoutPath());
}

// Returns the first child push button whose text equals the caption exactly, or nullptr when none
// matches.
QPushButton* ProjectManager::button(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void ProjectManager::reload()
{
    // Without a registry the grid is left as it is.
    if (!m_data.hasRegistry())
        return;
    FillOptions options;
    options.numberColumn = 0;
    RunGuarded(this, [&] {
        const int tab = m_tabs->currentIndex();
        // Tab 0, or -1 when no tab is current, gives an empty method, which means no filter. Tab
        // 2, for example, passes the second method text.
        const QString method = tab <= 0 ? QString() : m_tabs->tabText(tab);
        FillGrid(*m_grid, store::ProjectManagerRows(m_data.registry(), method), options);
    });
    // Selecting row 0 after every fill means edit, open and delete act on the first project until
    // the user picks another. An empty grid selects nothing.
    if (m_grid->gridModel()->rowCount() > 0)
        m_grid->selectGridRow(0);
}

qint64 ProjectManager::selectedProjectId() const
{
    const int row = m_grid->currentRow();
    // A current row outside the model, or a row without a marker, gives 0, which every command
    // treats as no selection.
    if (row < 0 || row >= m_grid->gridModel()->rowCount())
        return 0;
    const RowMarker* sign = m_grid->gridModel()->rowSign(row);
    return sign ? sign->keyValue() : 0;
}

void ProjectManager::newProject()
{
    // The grid is refilled only when the dialog confirmed a saved project.
    if (ProjectDialog::createProject(this, m_data))
        reload();
}

void ProjectManager::editSelected()
{
    const qint64 id = selectedProjectId();
    // The short circuit keeps the edit dialog closed when no project is selected.
    if (id > 0 && ProjectDialog::editProject(this, m_data, id))
        reload();
}

bool ProjectManager::openSelected()
{
    const qint64 id = selectedProjectId();
    if (id <= 0)
        return false;
    bool opened = false;
    // The open fails both when the guarded call reports failure and when OpenProject returns
    // false. The window then stays open and m_openedId keeps its old value.
    if (!RunGuarded(this, [&] { opened = store::OpenProject(m_data, id); }) || !opened)
        return false;
    // The id is stored before accept() so that a caller reacting to the close can read it from
    // openedProjectId().
    m_openedId = id;
    accept();
    return true;
}

void ProjectManager::deleteSelected()
{
    const qint64 id = selectedProjectId();
    if (id <= 0)
        return;
    RunGuarded(this, [&] { store::DeleteProject(m_data, id); });
    // The grid is refilled whether or not the delete succeeded, so it shows what the registry now
    // holds.
    reload();
}

void ProjectManager::onCellEdited(int row, int column)
{
    const RowMarker* sign = m_grid->gridModel()->rowSign(row);
    // Rows without a marker or a positive key are not written back.
    const qint64 id = sign ? sign->keyValue() : 0;
    if (id <= 0)
        return;
    // The edited column's field name decides what is saved: GCBH sets the number and GCMC the
    // name, compared without case. Edits in any other column are not written here.
    const QString field = m_grid->gridModel()->column(column).xmlAttrName;
    const QString text = m_grid->gridModel()->text(row, column);
    RunGuarded(this, [&] {
        if (field.compare(QLatin1String("GCBH"), Qt::CaseInsensitive) == 0)
            store::SetProjectNumber(m_data.registry(), id, text);
        else if (field.compare(QLatin1String("GCMC"), Qt::CaseInsensitive) == 0)
            store::SetProjectName(m_data.registry(), id, text);
    });
}

} // namespace bidreview::ui
