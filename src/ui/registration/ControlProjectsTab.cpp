/*
 * Edits the control-price projects. Above the grid, a name and an XML file are typed or picked and
 * added as a project. The grid lists the projects of the current control price, with an editable
 * name column and a delete button column. A button below opens the batch import dialog. Every
 * change goes through the registration functions on the project database inside RunGuarded. It is
 * then followed by fill, which re-queries the grid and restores the selected row by its key.
 */
#include "registration/ControlProjectsTab.h"
#include "shell/GuardedAction.h"

#include "bidfile/BidFileImport.h"
#include "core/FileLists.h"
#include "core/Prompter.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "registration/ControlBatchImportDialog.h"
#include "registration/ControlProject.h"
#include "registration/ControlProjectLists.h"
#include "registration/DesktopImport.h"
#include "review/status/PriceLimits.h"
#include "review/status/Reserves.h"
#include "shell/Messages.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/DatabaseError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

const QString kDeleteQuestion = QStringLiteral("是否确定删除当前工程?");

// Compares ignoring case, so "xmmc" matches "XMMC".
bool IsField(const QString& field, QLatin1StringView name)
{
    return field.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

// buildFields must run before the connects below, because it creates m_fileButton and m_add.
ControlProjectsTab::ControlProjectsTab(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tsYSZJ"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(buildFields());

    m_grid = new GridView(QStringLiteral("asgYSZJ"), this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setStretchField(QStringLiteral("XMMC"));
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_batch = new QPushButton(QStringLiteral("批量导入(&B)【招标代理用】"), this);
    m_batch->setObjectName(QStringLiteral("btnBatchImport"));
    buttons->addWidget(m_batch);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_fileButton, &QPushButton::clicked, this, &ControlProjectsTab::chooseFile);
    connect(m_add, &QPushButton::clicked, this, &ControlProjectsTab::addProject);
    connect(m_batch, &QPushButton::clicked, this, &ControlProjectsTab::batchImport);
    connect(m_grid, &GridView::buttonClicked, this, &ControlProjectsTab::onButtonClicked);
    connect(m_grid, &GridView::cellEdited, this, &ControlProjectsTab::onCellEdited);
    // A changed layout refills the grid from the database.
    connect(m_grid, &GridView::layoutEdited, this, &ControlProjectsTab::fill);
}

QWidget* ControlProjectsTab::buildFields()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("edtXMMC"));
    m_file = new QLineEdit(box);
    m_file->setObjectName(QStringLiteral("edtFileName"));
    m_fileButton = new QPushButton(QStringLiteral("..."), box);
    m_fileButton->setObjectName(QStringLiteral("btnFileName"));
    m_fileButton->setFixedWidth(32);
    m_fileButton->setToolTip(QStringLiteral("选择预算造价文件"));
    m_add = new QPushButton(QStringLiteral("增加工程(&I)"), box);
    m_add->setObjectName(QStringLiteral("btnAddGC"));
    m_add->setMinimumWidth(110);

    auto* nameLabel = new QLabel(QStringLiteral("项目名称："), box);
    nameLabel->setBuddy(m_name);
    auto* fileLabel = new QLabel(QStringLiteral("文件位置："), box);
    fileLabel->setBuddy(m_file);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(fileLabel, 1, 0);
    grid->addWidget(m_file, 1, 1);
    grid->addWidget(m_fileButton, 1, 2);
    grid->addWidget(m_add, 1, 3);
    grid->setColumnStretch(1, 1);
    // Column 4 holds no widget; stretching it keeps the file button and the add button packed
    // against the edits.
    grid->setColumnStretch(4, 1);
    return box;
}

// The key of the current row is read before the refill replaces the rows. If that key is empty or
// gone afterwards, the first data row is selected; an empty grid is left with no selection.
void ControlProjectsTab::fill()
{
    const QString selected = m_grid->gridModel()->rowKey(m_grid->currentRow());
    FillOptions options;
    options.numberColumn = 0;
    RunGuarded(this, [&] {
        store::Database& db = m_context.data.project();
        const review::BoundSql query =
            registration::ControlProjectsQuery(registration::ControlPriceId(db), QStringLiteral("删除工程"));
        FillGrid(*m_grid, db, query.sql, query.params, options);
    });
    if (selected.isEmpty() || !SelectRowByKey(*m_grid, selected))
        if (m_grid->gridModel()->dataRowCount() > 0)
            m_grid->selectGridRow(0);
}

// An empty answer means the chooser was cancelled. The name is derived from the file only when the
// name field is empty, so a typed name is kept.
void ControlProjectsTab::chooseFile()
{
    const QString file = m_context.data.prompter().chooseOpenFile(
        QStringLiteral("选择预算造价文件"), QString::fromUtf16(registration::kXmlFileFilter));
    if (file.isEmpty())
        return;
    m_file->setText(file);
    if (m_name->text().isEmpty())
        m_name->setText(core::FileBaseName(file));
}

// The control-price id is taken whenever the engine returns a positive one, whether or not ok()
// holds. The grid is always refilled, and the new project, keyed by its id as text, is selected
// only on success.
void ControlProjectsTab::addProject()
{
    core::Prompter& prompter = m_context.data.prompter();
    registration::ControlProjectResult result;
    RunGuarded(this, [&] {
        store::Database& db = m_context.data.project();
        const registration::BidderImportOptions options =
            DesktopImportOptions(m_context.settings, m_context.data, this);
        result =
            registration::AddControlProject(db, m_name->text(), m_file->text(), options.import, prompter);
    });
    if (result.controlId > 0)
        m_context.data.setControlPriceId(result.controlId);
    fill();
    if (result.ok())
        SelectRowByKey(*m_grid, QString::number(result.projectId));
}

// Header rows and rows out of range give 0 and do nothing. The grid is refilled after the removal
// even when it failed.
void ControlProjectsTab::deleteProject(int row)
{
    const qint64 project = projectOfRow(row);
    if (project <= 0 || !AskYesNo(this, kDeleteQuestion))
        return;
    RunGuarded(this, [&] { registration::RemoveControlProject(m_context.data.project(), project); });
    fill();
}

// Refilled only on acceptance; the dialog is accepted only once the control price has been
// imported.
void ControlProjectsTab::batchImport()
{
    ControlBatchImportDialog dialog(m_context, this);
    if (dialog.exec() == QDialog::Accepted)
        fill();
}

// Only the button column bound to "DeleteGC" acts; any other button column is ignored.
void ControlProjectsTab::onButtonClicked(int row, int column)
{
    if (IsField(fieldOf(column), QLatin1StringView("DeleteGC")))
        deleteProject(row);
}

// Only name edits on project rows are handled. The check trims the name, but a non-empty name is
// stored exactly as typed, spaces included.
void ControlProjectsTab::onCellEdited(int row, int column)
{
    const qint64 project = projectOfRow(row);
    if (project <= 0 || !IsField(fieldOf(column), QLatin1StringView("XMMC")))
        return;
    const QString name = m_grid->gridModel()->text(row, column);
    RunGuarded(this, [&] {
        store::Database& db = m_context.data.project();
        // A project without a name could not be told apart in the bidders' lists; the old name stays.
        if (name.trimmed().isEmpty()) {
            ShowInformation(this, QString::fromUtf16(registration::kControlProjectNameRequiredMessage));
            m_grid->gridModel()->setText(row, column, registration::ControlProjectName(db, project));
        } else {
            registration::RenameControlProject(db, project, name);
        }
    });
}

// Returns 0 for a row outside the model, a row without a marker, or a header row; otherwise the
// row's key.
qint64 ControlProjectsTab::projectOfRow(int row) const
{
    if (row < 0 || row >= m_grid->gridModel()->rowCount())
        return 0;
    const RowMarker* sign = m_grid->gridModel()->rowSign(row);
    return sign && !sign->isHeader() ? sign->keyValue() : 0;
}

// An out-of-range column gives an empty name, which matches no field in IsField.
QString ControlProjectsTab::fieldOf(int column) const
{
    if (column < 0 || column >= m_grid->gridModel()->columnCount())
        return {};
    return m_grid->gridModel()->column(column).xmlAttrName;
}

} // namespace bidreview::ui
