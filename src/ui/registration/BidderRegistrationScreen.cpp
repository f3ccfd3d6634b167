/*
 * Runs the bidder registration screen: a name box and buttons above two grids split vertically,
 * registered bidders on top and the current bidder's projects below. Every action writes to the
 * project database through registration functions inside RunGuarded, then refills both grids. The
 * refill keeps the current bidder and project selected by key where they still exist. Grid edits
 * and ticks arrive as signals and defer their refill through scheduleRefill; grid buttons arrive
 * queued. Either way, the grids are not rebuilt while they are still handling the event. Grid
 * layouts are loaded when the screen is built and saved when it is destroyed.
 */
#include "registration/BidderRegistrationScreen.h"
#include "shell/ExportNotice.h"
#include "shell/GuardedAction.h"
#include "shell/SaveFileChoice.h"

#include "bidfile/BidFileImport.h"
#include "core/FileError.h"
#include "core/Prompter.h"
#include "core/SpreadsheetExport.h"
#include "grid/GridFill.h"
#include "grid/GridKeys.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "grid/ScreenLayouts.h"
#include "matching/ItemMatching.h"
#include "registration/BatchBidderImportDialog.h"
#include "registration/BidderEdits.h"
#include "registration/BidderImport.h"
#include "registration/BidderListImportDialog.h"
#include "registration/BidderRegistration.h"
#include "registration/BiddersFromFiles.h"
#include "registration/ControlProject.h"
#include "registration/NonStandardImportDialog.h"
#include "registration/RegistrationList.h"
#include "review/status/BidVoid.h"
#include "review/status/Reserves.h"
#include "shell/Messages.h"
#include "shell/NamedButton.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

const QString kDeleteSelectedQuestion = QStringLiteral("是否确定要删除选择投标人？");

// The cell as a spreadsheet should hold it: numbers as numbers with the value the grid shows, what the
// grid leaves empty empty.
QVariant SheetValue(const GridModel& model, int row, int column)
{
    // An empty shown text gives an empty sheet cell even in a numeric column, so a blank in the
    // grid stays blank in the file.
    const QString shown = model.text(row, column);
    if (shown.isEmpty())
        return {};
    const GridRows& rows = model.rows();
    switch (rows.kind(row, column)) {
    case CellFlag::Integer:
        return rows.integer(row, column);
    case CellFlag::Decimal:
        // Decimal cells go out as the value shown with the column's Decimal places, so the sheet
        // matches the grid rather than the stored precision.
        return rows.displayedValue(row, column, model.column(column).Decimal);
    case CellFlag::General:
        return rows.number(row, column);
    default:
        // Any other kind, text for example, is written as the shown string.
        return shown;
    }
}

// The shown text and number columns of the grid with the rows it holds; buttons and ticks are no data.
core::SheetTable SheetOfGrid(const GridView& grid, const QString& sheetName)
{
    const GridModel& model = *grid.gridModel();
    // columns maps each sheet column to its grid column, so the header and every row skip the same
    // hidden, button and tick columns.
    QList<int> columns;
    core::SheetTable table;
    table.sheetName = sheetName;
    for (int c = 0; c < model.columnCount(); ++c) {
        const core::GridColumn& prop = model.column(c);
        if (grid.isColumnHidden(c) || prop.EditorType == core::ColumnEditor::Button ||
            prop.EditorType == core::ColumnEditor::Check)
            continue;
        columns.append(c);
        // The grid's pixel width is converted to a spreadsheet width, and Decimal travels with the
        // column.
        table.columns.push_back({prop.Caption, core::SheetWidthOfPixels(grid.columnWidth(c)), prop.Decimal});
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        // Only data rows and total rows are exported; every other row kind is dropped.
        if (!model.rowInfo(r).isData() && !model.isTotalRow(r))
            continue;
        QVariantList cells;
        for (const int c : columns)
            cells.append(SheetValue(model, r, c));
        table.rows.append(cells);
    }
    return table;
}

} // namespace

BidderRegistrationScreen::BidderRegistrationScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TfrmAddTBR"));
    setWindowTitle(QStringLiteral("增加投标人"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(buildButtons());
    layout->addWidget(buildGrids(), 1);

    QString error;
    // A layout that fails to load is reported, and the screen still opens.
    if (!LoadGridLayouts(*this, m_context.data.home().gridLayoutPath(), &error))
        ShowError(this, error);
}

BidderRegistrationScreen::~BidderRegistrationScreen()
{
    // Layouts are saved to the same path the constructor loaded them from.
    SaveGridLayouts(*this, m_context.data.home().gridLayoutPath());
}

QPushButton* BidderRegistrationScreen::addButton(QWidget* parent, const QString& caption, const QString& name)
{
    return NamedButton(caption, name, parent);
}

QWidget* BidderRegistrationScreen::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    rows->addLayout(first);
    rows->addLayout(second);

    auto* label = new QLabel(QStringLiteral("单位名称："), bar);
    m_name = new QLineEdit(bar);
    m_name->setObjectName(QStringLiteral("edtTBDW"));
    m_name->setFixedWidth(320);
    label->setBuddy(m_name);
    QPushButton* add = addButton(bar, QStringLiteral("增加(&A)"), QStringLiteral("btnAdd"));
    QPushButton* addFiles = addButton(bar, QStringLiteral("批量增加(&P)"), QStringLiteral("btnAddFiles"));
    QPushButton* remove = addButton(bar, QStringLiteral("删除(&D)"), QStringLiteral("btnDelete"));
    QPushButton* importSheet = addButton(bar, QStringLiteral("导入Excel"), QStringLiteral("btnImportExcel"));
    QPushButton* exportSheet = addButton(bar, QStringLiteral("导出Excel"), QStringLiteral("btnExportExcel"));
    QPushButton* nonStandard = addButton(bar, QStringLiteral("导入与预算价工程结构不一致XML文件"),
                                         QStringLiteral("btnImportNonStandard"));
    QPushButton* batch =
        addButton(bar, QStringLiteral("批量导入投标人..."), QStringLiteral("btnBatchImport"));

    first->addWidget(label);
    first->addWidget(m_name);
    for (QPushButton* button : {add, addFiles, remove})
        first->addWidget(button);
    first->addStretch(1);
    for (QPushButton* button : {batch, importSheet, exportSheet, nonStandard})
        second->addWidget(button);
    second->addStretch(1);

    // Pressing Enter in the name box adds the bidder, just as the add button does.
    connect(m_name, &QLineEdit::returnPressed, this, &BidderRegistrationScreen::addBidder);
    connect(add, &QPushButton::clicked, this, &BidderRegistrationScreen::addBidder);
    connect(addFiles, &QPushButton::clicked, this, &BidderRegistrationScreen::addBiddersFromFiles);
    connect(remove, &QPushButton::clicked, this, &BidderRegistrationScreen::deleteSelectedBidders);
    connect(exportSheet, &QPushButton::clicked, this, &BidderRegistrationScreen::exportSpreadsheet);
    // Only a dialog that imported triggers a refill; a cancelled one leaves the grids as they are.
    connect(importSheet, &QPushButton::clicked, this, [this] {
        if (ImportBidderListDialog(m_context.data.project(), m_context.data.prompter(), this))
            refill();
    });
    connect(batch, &QPushButton::clicked, this, &BidderRegistrationScreen::openBatchImport);
    connect(nonStandard, &QPushButton::clicked, this, &BidderRegistrationScreen::openNonStandardImport);
    return bar;
}

QWidget* BidderRegistrationScreen::buildGrids()
{
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);

    m_bidders = new GridView(QStringLiteral("asgAddTBR"), splitter);
    // Whole rows: the selected bidder is the one whose projects show below.
    m_bidders->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_bidders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_bidders->setEnterNavigation(true);
    // Bidders' names are the longest texts: they get the room a wide window leaves.
    m_bidders->setStretchField(QStringLiteral("TBR"));
    splitter->addWidget(m_bidders);

    auto* group = new QGroupBox(QStringLiteral("投标工程"), splitter);
    auto* inner = new QVBoxLayout(group);
    inner->setContentsMargins(4, 4, 4, 4);
    m_projects = new GridView(QStringLiteral("asgAddTBRGC"), group);
    m_projects->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_projects->setStretchField(QStringLiteral("XMMC"));
    inner->addWidget(m_projects);
    splitter->addWidget(group);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // While fillBidders rebuilds the grid, current-row changes are ignored; refill fills the
    // projects once afterwards.
    connect(m_bidders->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_filling)
            fillProjects();
    });
    connect(m_bidders, &GridView::cellEdited, this, &BidderRegistrationScreen::bidderEdited);
    connect(m_bidders, &GridView::cellChecked, this, &BidderRegistrationScreen::bidderChecked);
    // Buttons act once the grid has finished with the click: their actions refill the grids.
    connect(m_bidders, &GridView::buttonClicked, this, &BidderRegistrationScreen::bidderButton,
            Qt::QueuedConnection);
    connect(m_projects, &GridView::buttonClicked, this, &BidderRegistrationScreen::projectButton,
            Qt::QueuedConnection);
    // A bidder layout change refills both grids, because refill also fills projects. A project
    // layout change only needs the lower grid.
    connect(m_bidders, &GridView::layoutEdited, this, &BidderRegistrationScreen::refill);
    connect(m_projects, &GridView::layoutEdited, this, &BidderRegistrationScreen::fillProjects);
    return splitter;
}

QPushButton* BidderRegistrationScreen::button(const QString& caption) const
{
    // Buttons are matched by their full caption, mnemonic marker included, for example "增加(&A)".
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

qint64 BidderRegistrationScreen::selectedBidder() const
{
    // Callers treat a key of 0 or less as "no bidder".
    return KeyOfRow(*m_bidders, m_bidders->currentRow());
}

void BidderRegistrationScreen::showEvent(QShowEvent* event)
{
    // The reject column is hidden before the refill, so it is out of sight again on every showing.
    hideRejectColumn();
    refill();
    QWidget::showEvent(event);
}

// The registration tick is kept out of sight unless the user shows it for the current visit.
void BidderRegistrationScreen::hideRejectColumn()
{
    const int column = ColumnOfField(*m_bidders, QStringLiteral("fjtb"));
    if (column < 0 || m_bidders->isColumnHidden(column))
        return;
    // The column is hidden by setting Showed to false in a copy of the column list and applying
    // that copy back to the grid.
    std::vector<core::GridColumn> columns = m_bidders->gridModel()->columns();
    columns[size_t(column)].Showed = false;
    m_bidders->applyColumns(std::move(columns));
}

void BidderRegistrationScreen::refill()
{
    // The flag is cleared first, so a refill scheduled while this one runs can queue again.
    m_refillPending = false;
    if (!m_context.data.hasProject())
        return;
    // Two separate guards: if filling the bidders fails, the error is reported and the project
    // grid is still filled.
    RunGuarded(this, [this] { fillBidders(); });
    RunGuarded(this, [this] { fillProjects(); });
}

void BidderRegistrationScreen::scheduleRefill()
{
    // Several edits within one event cycle collapse into a single queued refill.
    if (m_refillPending)
        return;
    m_refillPending = true;
    QMetaObject::invokeMethod(this, &BidderRegistrationScreen::refill, Qt::QueuedConnection);
}

void BidderRegistrationScreen::fillBidders()
{
    // Row number and key are read before FillGrid replaces the rows.
    const int row = m_bidders->currentRow();
    const qint64 bidder = selectedBidder();
    m_filling = true;
    // The scope guard clears m_filling even when FillGrid throws, so selection changes are not
    // muted for good.
    const auto filled = qScopeGuard([this] { m_filling = false; });
    FillOptions options;
    options.numberColumn = 0;
    FillGrid(*m_bidders, registration::QueryRegisteredBidders(m_context.data.project()), options);
    // "取消废标" is only offered where there is a void bid to take back.
    GridModel& model = *m_bidders->gridModel();
    const int cancel = ColumnOfField(*m_bidders, QStringLiteral("QXFB"));
    // A QXFB button whose cell has no text is switched off. Only rows where the query gave the
    // button a caption keep it.
    for (int r = 0; cancel >= 0 && r < model.rowCount(); ++r)
        if (model.hasButton(r, cancel) && model.text(r, cancel).isEmpty())
            model.setButton(r, cancel, false);
    const int rows = model.dataRowCount();
    // The old bidder is reselected by key. If it is gone, the old row number is clamped: row 7
    // with 5 rows left selects row 4.
    if (!(bidder > 0 && SelectRowByKey(*m_bidders, QString::number(bidder))) && rows > 0)
        m_bidders->selectGridRow(qBound(0, row, rows - 1));
}

void BidderRegistrationScreen::fillProjects()
{
    // The project key is read before the fill. When that project is not in the new list, the first
    // row is selected.
    const qint64 project = KeyOfRow(*m_projects, m_projects->currentRow());
    FillOptions options;
    options.numberColumn = 0;
    FillGrid(*m_projects, registration::QueryBidderProjects(m_context.data.project(), selectedBidder()),
             options);
    if (!(project > 0 && SelectRowByKey(*m_projects, QString::number(project))) &&
        m_projects->gridModel()->dataRowCount() > 0)
        m_projects->selectGridRow(0);
}

void BidderRegistrationScreen::selectBidder(qint64 bidder)
{
    // Key 0, as from a failed registration, selects nothing and leaves the project grid as it is.
    if (bidder > 0 && SelectRowByKey(*m_bidders, QString::number(bidder)))
        RunGuarded(this, [this] { fillProjects(); });
}

void BidderRegistrationScreen::addBidder()
{
    const QString name = m_name->text().trimmed();
    core::Prompter& prompter = m_context.data.prompter();
    if (name.isEmpty()) {
        prompter.inform(QString::fromUtf16(registration::kBidderNameRequiredMessage));
        m_name->setFocus();
        return;
    }
    qint64 bidder = 0;
    // The name box is cleared only after a successful registration, so a refused name stays there
    // to be corrected; the grids refill in either case.
    if (RunGuarded(this, [&] { bidder = registration::RegisterBidder(m_context.data.project(), name); }))
        m_name->clear();
    refill();
    selectBidder(bidder);
}

void BidderRegistrationScreen::addBiddersFromFiles()
{
    core::Prompter& prompter = m_context.data.prompter();
    const QStringList files = prompter.chooseOpenFiles(QStringLiteral("批量增加投标人"),
                                                       QString::fromUtf16(registration::kXmlFileFilter));
    if (files.isEmpty())
        return;
    registration::AddBiddersOptions options;
    options.import = DesktopImportOptions(m_context.settings, m_context.data, this);
    registration::AddBiddersResult result;
    const bool done = RunGuarded(this, [&] {
        result = registration::AddBiddersFromFiles(m_context.data.project(), files, options, prompter);
    });
    refill();
    // The last bidder added becomes the current one.
    if (done && !result.bidders.isEmpty())
        selectBidder(result.bidders.last());
}

void BidderRegistrationScreen::deleteSelectedBidders()
{
    QSet<int> rows;
    // selectedIndexes has one entry per selected cell; the set turns a row selected across several
    // columns into one row.
    for (const QModelIndex& index : m_bidders->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // With no selection, the current row is deleted instead.
    if (rows.isEmpty() && m_bidders->currentRow() >= 0)
        rows.insert(m_bidders->currentRow());
    QList<qint64> bidders;
    for (const int row : rows)
        if (const qint64 bidder = KeyOfRow(*m_bidders, row); bidder > 0)
            bidders.append(bidder);
    if (bidders.isEmpty())
        return;
    // One question covers all the selected bidders.
    if (m_context.data.prompter().ask(kDeleteSelectedQuestion) != core::Prompter::Answer::Yes)
        return;
    RunGuarded(this, [&] { registration::DeleteBidders(m_context.data.project(), bidders); });
    refill();
}

void BidderRegistrationScreen::exportSpreadsheet()
{
    core::Prompter& prompter = m_context.data.prompter();
    const QString path =
        ChooseExportFile(prompter, QStringLiteral("导出Excel"), QStringLiteral("Excel文件(*.xlsx)|*.xlsx"),
                         QStringLiteral("投标单位.xlsx"), QStringLiteral("xlsx"));
    if (path.isEmpty())
        return;
    // The open editor is finished first, so text still being typed reaches the model before
    // export.
    m_bidders->finishEditing();
    if (RunGuarded(prompter, [&] {
            core::WriteSpreadsheet(path, SheetOfGrid(*m_bidders, QStringLiteral("投标单位")));
        }))
        ShowExportNotice(this, path);
}

void BidderRegistrationScreen::openBatchImport()
{
    {
        BatchBidderImportDialog dialog(m_context, this);
        dialog.exec();
    }
    refill();
}

void BidderRegistrationScreen::openNonStandardImport()
{
    const qint64 bidder = selectedBidder();
    // Without a current bidder, the button does nothing.
    if (bidder <= 0)
        return;
    {
        NonStandardImportDialog dialog(m_context.data.project(), m_context.data.prompter(), bidder,
                                       DesktopImportOptions(m_context.settings, m_context.data, this).import,
                                       this);
        dialog.exec();
    }
    refill();
}

void BidderRegistrationScreen::bidderEdited(int row, int column)
{
    const qint64 bidder = KeyOfRow(*m_bidders, row);
    const std::optional<registration::BidderField> field =
        registration::BidderFieldOfColumn(m_bidders->gridModel()->column(column).xmlAttrName);
    // Columns that BidderFieldOfColumn does not map to a bidder field are not written.
    if (bidder <= 0 || !field)
        return;
    const QString text = m_bidders->gridModel()->text(row, column);
    registration::BidderEdit outcome = registration::BidderEdit::Written;
    RunGuarded(this, [&] {
        outcome = registration::EditBidderField(m_context.data.project(), bidder, *field, text);
    });
    // Only a refused name gets a message; other refusals just show the stored value again after
    // the refill.
    if (outcome == registration::BidderEdit::Refused && *field == registration::BidderField::Name)
        m_context.data.prompter().inform(QString::fromUtf16(registration::kBidderNameRequiredMessage));
    // The cell shows what was stored (a number for any text, the old name for a blank one) once the
    // editor is gone.
    scheduleRefill();
}

void BidderRegistrationScreen::bidderChecked(int row, int column, bool checked)
{
    const qint64 bidder = KeyOfRow(*m_bidders, row);
    // Only the fjtb tick is stored; ticks in any other column are ignored.
    if (bidder <= 0 || !IsFieldColumn(*m_bidders, column, QStringLiteral("fjtb")))
        return;
    RunGuarded(this,
               [&] { registration::SetRejectedAtRegistration(m_context.data.project(), bidder, checked); });
    scheduleRefill();
}

void BidderRegistrationScreen::bidderButton(int row, int column)
{
    const qint64 bidder = KeyOfRow(*m_bidders, row);
    if (bidder <= 0)
        return;
    if (IsFieldColumn(*m_bidders, column, QStringLiteral("DeleteXM")))
        deleteBidder(bidder);
    else if (IsFieldColumn(*m_bidders, column, QStringLiteral("QXFB")) &&
             m_bidders->gridModel()->hasButton(row, column))
        cancelVoidBid(bidder);
}

void BidderRegistrationScreen::projectButton(int row, int column)
{
    const qint64 project = KeyOfRow(*m_projects, row);
    const qint64 bidder = selectedBidder();
    // A project row and a current bidder are both needed.
    if (project <= 0 || bidder <= 0)
        return;
    if (IsFieldColumn(*m_projects, column, QStringLiteral("OpenXMLFile")))
        openProjectFile(bidder, project);
    else if (IsFieldColumn(*m_projects, column, QStringLiteral("MatchXM")))
        matchProject(bidder, project);
}

void BidderRegistrationScreen::deleteBidder(qint64 bidder)
{
    // Deleting a single bidder asks its own question; the bulk delete uses
    // kDeleteSelectedQuestion.
    if (m_context.data.prompter().ask(QString::fromUtf16(registration::kDeleteBidderQuestion)) !=
        core::Prompter::Answer::Yes)
        return;
    RunGuarded(this, [&] { registration::DeleteBidders(m_context.data.project(), {bidder}); });
    refill();
}

void BidderRegistrationScreen::cancelVoidBid(qint64 bidder)
{
    bool cancelled = false;
    RunGuarded(this, [&] {
        cancelled = review::CancelBidVoid(m_context.data.project(), bidder, m_context.data.prompter());
    });
    // The grids refill only when CancelBidVoid reports a cancellation; a declined or failed cancel
    // leaves them as they are.
    if (cancelled)
        refill();
}

void BidderRegistrationScreen::openProjectFile(qint64 bidder, qint64 project)
{
    core::Prompter& prompter = m_context.data.prompter();
    const QString file =
        prompter.chooseOpenFile(QStringLiteral("打开文件"), QString::fromUtf16(registration::kXmlFileFilter));
    if (file.isEmpty())
        return;
    const registration::BidderImportOptions options =
        DesktopImportOptions(m_context.settings, m_context.data, this);
    RunGuarded(this, [&] {
        registration::ImportBidderFile(m_context.data.project(), bidder, project, file, options, prompter);
    });
    // The grids refill whether or not the import succeeded.
    refill();
}

void BidderRegistrationScreen::matchProject(qint64 bidder, qint64 project)
{
    store::Database& db = m_context.data.project();
    OpenStructureMatching(db, bidder, project, this);
    // The rematch runs after OpenStructureMatching returns, and the grids refill afterwards even
    // if the rematch failed.
    RunGuarded(this, [&] { registration::RematchBidder(db, bidder); });
    refill();
}

} // namespace bidreview::ui
