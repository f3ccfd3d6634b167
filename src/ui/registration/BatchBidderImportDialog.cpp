/*
 * Lets the user pick bidder files for a batch import and assign each one a control-price project,
 * then runs the import with progress shown inside the window. The list of bidders and files in
 * m_list holds every tick, project choice and expansion state; the tree is rebuilt from it after
 * each change, and m_states keeps each row's progress text until the list is replaced.
 * m_rebuilding makes the model's signal handlers ignore changes the code makes itself. While an
 * import runs, m_importing disables the buttons and blocks closing. After an import, m_imported
 * makes every close return Accepted.
 */
#include "registration/BatchBidderImportDialog.h"
#include "shell/GuardedAction.h"

#include "bidfile/BidFileError.h"
#include "core/EvaluationParameters.h"
#include "core/Prompter.h"
#include "core/SysConfig.h"
#include "grid/GridColors.h"
#include "grid/ScreenLayouts.h"
#include "grid/TreeListView.h"
#include "registration/BatchBidderTree.h"
#include "registration/BatchImport.h"
#include "registration/BidderFolders.h"
#include "registration/DesktopImport.h"
#include "shell/InlineProgressPrompter.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// The same filter serves "打开..." and "另存为...": XML files first, then all files.
const QString kListFileFilter = QStringLiteral("XML文件(*.xml);;所有文件(*.*)");

// The first ticked file that has no control-price project yet, as the import checks it.
BatchTreeRow FirstUnassigned(const registration::BidderFileList& list)
{
    // Returns the first ticked file, in bidder then file order, that has no project assigned.
    // Otherwise it returns a default row, which startImport tests with isValid().
    for (int b = 0; b < list.bidders().size(); ++b) {
        const registration::BidderEntry& bidder = list.bidders().at(b);
        // The bidder's own tick is part of the loop condition, so the files of an unticked bidder
        // are never checked, even when they are ticked themselves.
        for (int f = 0; bidder.isImport && f < bidder.files.size(); ++f)
            if (bidder.files.at(f).isImport && !bidder.files.at(f).isAssigned())
                return {b, f};
    }
    return {};
}

bool IsField(const QString& field, const char16_t* name)
{
    // Field names are compared without case, the same way columnOf compares them.
    return field.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0;
}

// What the window leaves on its progress line once the import is over: the count of files brought in
// and of those that failed, which the rows' states only show one by one.
QString OutcomeText(const registration::BatchImportResult& result)
{
    // For example, 5 imported files and 2 failures give "导入完成：5 个成功，2 个失败".
    return QStringLiteral("导入完成：%1 个成功，%2 个失败")
        .arg(result.importedFiles)
        .arg(result.failures.size());
}

} // namespace

BatchBidderImportDialog::BatchBidderImportDialog(ScreenContext context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TfrmBatchImportTBR"));
    setWindowTitle(QStringLiteral("批量导入投标人"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    // From top to bottom: the header, the tree (which takes the spare height), the progress panel
    // (hidden until an import) and the button row.
    layout->addWidget(buildHeader());
    m_tree = new TreeListView(QStringLiteral("tlTBRFile"), this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buildProgress());
    layout->addLayout(buildButtons());

    // Order matters here. setupTree loads the column layouts that loadControlProjects needs to
    // find the project column, and the search matches files against the m_projects list loaded
    // just before it.
    setupTree();
    loadControlProjects();
    searchBidderFiles();
    resize(980, 600);
}

BatchBidderImportDialog::~BatchBidderImportDialog()
{
    // Column changes to the tree are saved to the layout file when the window is destroyed.
    SaveGridLayouts(*this, m_context.data.home().gridLayoutPath());
}

QWidget* BatchBidderImportDialog::buildHeader()
{
    auto* header =
        new QLabel(QStringLiteral("批量导入投标人《福建省建设工程造价电子数据交换导则》文件"), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    QFont font = header->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    header->setFont(font);
    header->setAlignment(Qt::AlignCenter);
    header->setMinimumHeight(40);
    return header;
}

QWidget* BatchBidderImportDialog::buildProgress()
{
    m_progress = new QWidget(this);
    auto* layout = new QVBoxLayout(m_progress);
    layout->setContentsMargins(0, 0, 0, 0);
    m_progressText = new QLabel(m_progress);
    layout->addWidget(m_progressText);
    // Each element of m_bars is filled through the reference and gets a 0–100 bar. startImport
    // passes the first two to the progress prompter.
    for (QProgressBar*& bar : m_bars) {
        bar = new QProgressBar(m_progress);
        bar->setRange(0, 100);
        bar->setValue(0);
        layout->addWidget(bar);
    }
    // The panel stays hidden until startImport shows it.
    m_progress->setVisible(false);
    return m_progress;
}

QLayout* BatchBidderImportDialog::buildButtons()
{
    auto* row = new QHBoxLayout;
    // Every button is added to m_buttons, which setBusy disables during an import and button()
    // searches by caption.
    auto add = [this, row](const QString& caption, void (BatchBidderImportDialog::*action)()) {
        auto* button = new QPushButton(caption, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
        m_buttons << button;
        return button;
    };
    add(QStringLiteral("搜索投标人工程"), &BatchBidderImportDialog::searchBidderFiles);
    add(QStringLiteral("打开..."), &BatchBidderImportDialog::openList);
    add(QStringLiteral("另存为..."), &BatchBidderImportDialog::saveList);
    row->addStretch(1);
    // Only this button is the default, so Enter starts the import. Every button made here has
    // auto-default turned off.
    add(QStringLiteral("开始导入(&O)"), &BatchBidderImportDialog::startImport)->setDefault(true);
    // Closing goes through the reject() override, which refuses to close during an import and
    // accepts after one.
    add(QStringLiteral("关闭(&C)"), &BatchBidderImportDialog::reject);
    return row;
}

void BatchBidderImportDialog::setupTree()
{
    m_style = new BatchTreeStyle(this);
    // The style proxy sits between the tree's model and the view. Indexes from the view and from
    // cell() are therefore proxy indexes, and writes to the model must map them back, as showState
    // does.
    m_style->setSourceModel(m_tree->treeModel());
    m_tree->setModel(m_style);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setAlternatingRowColors(false); // the two row kinds have their own backgrounds
    // The filter lets the space key toggle a bidder row's tick; see eventFilter.
    m_tree->installEventFilter(this);
    m_tree->setStretchField(QString::fromUtf16(BatchField::Name));

    const QString layouts = m_context.data.home().gridLayoutPath();
    QString error;
    // A layout that fails to load is reported through the prompter, and the tree keeps its own
    // columns.
    if (!LoadGridLayouts(*this, layouts, &error))
        m_context.data.prompter().error(error);
    m_tree->setColors(GridColorsFrom(m_context.settings));

    // The model's signals carry ticks and project edits; the view's click signal carries the
    // bidder-row toggle, which is not a real check box.
    connect(m_tree->treeModel(), &TreeListModel::cellChecked, this, &BatchBidderImportDialog::cellChecked);
    connect(m_tree->treeModel(), &TreeListModel::cellEdited, this, &BatchBidderImportDialog::cellEdited);
    connect(m_tree, &QAbstractItemView::clicked, this, &BatchBidderImportDialog::cellClicked);
    // Expansion changes are copied into m_list so that every rebuild can restore them.
    connect(m_tree, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { storeExpanded(index, true); });
    connect(m_tree, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { storeExpanded(index, false); });
    // New columns come in new places: the drop-down and every row's texts follow them.
    connect(m_tree, &TreeListView::layoutEdited, this, [this] {
        m_tree->setColors(GridColorsFrom(m_context.settings));
        // The project column may have moved, so its drop-down items are set again by their new
        // index before the rows are refilled.
        loadControlProjects();
        rebuildTree();
    });
}

void BatchBidderImportDialog::loadControlProjects()
{
    // When the query fails, the project list is emptied, so the drop-down offers nothing.
    if (!RunGuarded(m_context.data.prompter(),
                    [&] { m_projects = registration::ControlProjects(m_context.data.project()); }))
        m_projects.clear();
    QStringList names;
    for (const registration::ControlProjectRow& project : m_projects)
        names << project.name;
    // Without a project column in the layout, no drop-down items are set.
    const int column = columnOf(QString::fromUtf16(BatchField::Project));
    if (column >= 0)
        m_tree->setComboItems(column, names);
}

int BatchBidderImportDialog::columnOf(const QString& field) const
{
    // Returns the first column whose field name matches without case, or -1.
    const TreeListModel* model = m_tree->treeModel();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).xmlAttrName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QModelIndex BatchBidderImportDialog::cell(int bidder, int file, const QString& field) const
{
    // An unknown field falls back to column 0, so callers that need the actual field check
    // columnOf first, as cellText does.
    const int column = qMax(0, columnOf(field));
    const QModelIndex bidderRow = m_style->index(bidder, 0);
    // A negative file number addresses the bidder row itself. File rows are children of the
    // bidder's column-0 index.
    if (file < 0)
        return bidderRow.siblingAtColumn(column);
    return m_style->index(file, column, bidderRow);
}

QString BatchBidderImportDialog::cellText(int bidder, int file, const QString& field) const
{
    if (columnOf(field) < 0)
        return {};
    return cell(bidder, file, field).data(Qt::DisplayRole).toString();
}

QPushButton* BatchBidderImportDialog::button(const QString& caption) const
{
    // Only the buttons created by buildButtons are searched.
    for (QPushButton* button : m_buttons)
        if (button->text() == caption)
            return button;
    return nullptr;
}

void BatchBidderImportDialog::searchBidderFiles()
{
    const registration::BatchImportFolders folders =
        registration::BatchImportFolders::fromParameters(m_context.data.parameters());
    const QString root = folders.billDataPath();
    // When the bill-data folder is missing, the list is cleared and the user is shown the path
    // with native separators, so the settings can be checked.
    if (!QDir(root).exists()) {
        replaceList({});
        m_context.data.prompter().inform(QStringLiteral("找不到清单数据目录“%1”，请检查电子投标文件基本目录、"
                                                        "招标编号和清单数据目录的设置。")
                                             .arg(QDir::toNativeSeparators(root)));
        return;
    }
    // The search receives m_projects, so it sees the control projects loaded before it.
    replaceList(registration::SearchBidderFiles(folders, m_projects));
}

void BatchBidderImportDialog::openList()
{
    const QString path = m_context.data.prompter().chooseOpenFile(QStringLiteral("打开"), kListFileFilter);
    if (path.isEmpty())
        return;
    try {
        // If the load throws, the current list and tree stay unchanged, and only an error is
        // shown.
        replaceList(registration::BidderFileList::load(path));
    } catch (const core::EngineError& e) {
        m_context.data.prompter().error(QStringLiteral("无法读取投标人文件列表：") + e.message());
    }
}

void BatchBidderImportDialog::saveList()
{
    const QString path = m_context.data.prompter().chooseSaveFile(QStringLiteral("另存为"), kListFileFilter,
                                                                  QStringLiteral("投标人文件列表.xml"));
    if (path.isEmpty())
        return;
    try {
        // Ticks, project choices and expansion states are written into m_list as they change, so
        // the saved file holds what the tree shows.
        m_list.save(path);
    } catch (const core::EngineError& e) {
        m_context.data.prompter().error(QStringLiteral("无法保存投标人文件列表：") + e.message());
    }
}

void BatchBidderImportDialog::replaceList(registration::BidderFileList list)
{
    m_list = std::move(list);
    // Progress texts belong to the rows of the previous list, so they are dropped with it.
    m_states.clear();
    rebuildTree();
    // The first bidder row becomes current, when the list has one.
    if (m_style->rowCount() > 0)
        m_tree->setCurrentIndex(m_style->index(0, 0));
}

void BatchBidderImportDialog::rebuildTree()
{
    // The current position is kept as bidder and file numbers plus a column, so it can be found
    // again after the refill.
    const QModelIndex current = m_tree->currentIndex();
    const BatchTreeRow row = BatchTreeRowAt(current);
    const int column = current.column();
    // While this flag is set, cellChecked, cellEdited and storeExpanded ignore the signals that
    // filling and expanding send.
    m_rebuilding = true;
    FillBatchTree(*m_tree->treeModel(), m_list,
                  [this](int bidder, int file) { return stateOf(bidder, file); });
    // Bidders stored as expanded are opened again; because of the flag, storeExpanded does not
    // write this back.
    for (int b = 0; b < m_list.bidders().size(); ++b)
        if (m_list.bidders().at(b).isExpanded)
            m_tree->expand(m_style->index(b, 0));
    m_rebuilding = false;
    // The old position is restored only when its bidder still exists. For example, if bidder 3 was
    // current and only 2 bidders remain, nothing is restored.
    if (row.isValid() && row.bidder < m_style->rowCount()) {
        const QModelIndex bidderRow = m_style->index(row.bidder, column);
        const QModelIndex kept =
            row.isFile() ? m_style->index(row.file, column, bidderRow.siblingAtColumn(0)) : bidderRow;
        // When the file row is gone, the selection falls back to its bidder row.
        m_tree->setCurrentIndex(kept.isValid() ? kept : bidderRow);
    }
}

void BatchBidderImportDialog::focusRow(int bidder, int file)
{
    // A file row can be shown only when its bidder is expanded.
    if (file >= 0)
        m_tree->expand(m_style->index(bidder, 0));
    // The project cell becomes current, since that is where the missing choice is made.
    const QModelIndex row = cell(bidder, file, QString::fromUtf16(BatchField::Project));
    m_tree->setCurrentIndex(row);
    m_tree->scrollTo(row);
    m_tree->setFocus();
}

void BatchBidderImportDialog::cellChecked(const QModelIndex& cell, bool checked)
{
    const BatchTreeRow row = BatchTreeRowAt(cell);
    // Only file rows in the import column count here. Bidder rows are toggled through cellClicked
    // instead.
    if (m_rebuilding || !row.isFile() ||
        !IsField(m_tree->treeModel()->column(cell.column()).xmlAttrName, BatchField::Import))
        return;
    m_list.setFileImport(row.bidder, row.file, checked);
    // Rebuilding lets every row that depends on the changed file's tick show the new state from
    // m_list.
    rebuildTree();
}

void BatchBidderImportDialog::cellClicked(const QModelIndex& cell)
{
    // The bidder's tick is shown as a word; a click on it toggles it like a tick.
    const BatchTreeRow row = BatchTreeRowAt(cell);
    // Ticks cannot change while an import runs.
    if (!row.isBidder() || m_importing)
        return;
    const core::GridColumn& column = m_tree->treeModel()->column(cell.column());
    if (!column.CanEdit || !IsField(column.xmlAttrName, BatchField::Import))
        return;
    // The bidder's tick is flipped in the list: ticked becomes unticked and the other way round.
    m_list.setBidderImport(row.bidder, !m_list.bidders().at(row.bidder).isImport);
    rebuildTree();
}

bool BatchBidderImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Space on a bidder row is handled as a click on the current cell and consumed. If that cell
    // is not in the editable import column, cellClicked changes nothing, but the key is still
    // consumed.
    if (watched == m_tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        BatchTreeRowAt(m_tree->currentIndex()).isBidder()) {
        cellClicked(m_tree->currentIndex());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void BatchBidderImportDialog::cellEdited(const QModelIndex& cell)
{
    const BatchTreeRow row = BatchTreeRowAt(cell);
    TreeListModel* model = m_tree->treeModel();
    if (m_rebuilding || !row.isFile() ||
        !IsField(model->column(cell.column()).xmlAttrName, BatchField::Project))
        return;
    // The list entry is taken by reference and changed in place, so the choice is kept in m_list.
    registration::BidderFileEntry& file = m_list.bidders()[row.bidder].files[row.file];
    registration::ChooseControlProject(file, model->text(cell, cell.column()), m_projects);
    // The cell is still being written by the editor: texts change in place, the tree stays.
    m_rebuilding = true;
    // The project cell then shows file.zbrFileName as ChooseControlProject left it, and the id
    // column, when present, shows file.dyid.
    model->setText(cell, cell.column(), file.zbrFileName);
    const int id = columnOf(QString::fromUtf16(BatchField::ProjectId));
    if (id >= 0)
        model->setText(cell, id, QString::number(file.dyid));
    m_rebuilding = false;
}

void BatchBidderImportDialog::storeExpanded(const QModelIndex& index, bool expanded)
{
    const BatchTreeRow row = BatchTreeRowAt(index);
    // Only expansions of bidder rows made outside a rebuild are stored.
    if (!m_rebuilding && row.isBidder())
        m_list.bidders()[row.bidder].isExpanded = expanded;
}

void BatchBidderImportDialog::showState(int bidder, int file, const QString& state)
{
    // The text is also kept in m_states, which is cleared only when the list is replaced.
    m_states.insert({bidder, file}, state);
    const int column = columnOf(QString::fromUtf16(BatchField::State));
    if (column >= 0) {
        const QModelIndex row = cell(bidder, file, QString::fromUtf16(BatchField::State));
        // setText needs a source-model index, so the proxy index is mapped back first.
        m_tree->treeModel()->setText(m_style->mapToSource(row), column, state);
        m_tree->scrollTo(row);
    }
    // Pending events other than user input are processed so the new state text can repaint during
    // the running import, without accepting clicks or keys.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BatchBidderImportDialog::setBusy(bool busy)
{
    // m_importing also makes startImport, cellClicked and reject do nothing while the import runs.
    m_importing = busy;
    for (QPushButton* button : m_buttons)
        button->setEnabled(!busy);
    if (busy)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BatchBidderImportDialog::startImport()
{
    if (m_importing)
        return;
    const BatchTreeRow unassigned = FirstUnassigned(m_list);
    // When a ticked file has no project, its row is focused and the progress panel stays hidden,
    // but the import is still called so it can report the problem itself.
    if (unassigned.isValid()) {
        focusRow(unassigned.bidder, unassigned.file); // the import itself says why it does not start
    } else {
        m_progressText->clear();
        for (QProgressBar* bar : m_bars)
            bar->setValue(0);
        m_progress->setVisible(true);
        setBusy(true);
    }
    // The prompter sends progress messages to the label and the first two bars in this window.
    InlineProgressPrompter prompter(m_context.data.prompter(), *m_progressText, *m_bars[0], *m_bars[1]);
    registration::BatchImportResult result;
    // finished is true only when the guarded run completes.
    const bool finished = RunGuarded(m_context.data.prompter(), [&] {
        // The engine asks once whether bidders registered already come in again.
        const registration::BatchImportOptions options{
            DesktopImportOptions(m_context.settings, m_context.data, this)};
        result = registration::StartBatchImport(
            m_context.data.project(), m_list, options, prompter,
            [this](int bidder, int file, const QString& state) { showState(bidder, file, state); });
    });
    if (!finished) {
        // Bidders finished before the failure are kept (each is its own unit of work): callers refill.
        setBusy(false);
        // An import counts as having run only when no unassigned file was found beforehand.
        // Closing then returns Accepted, so callers refill.
        m_imported = !unassigned.isValid();
        m_progressText->clear();
        return;
    }
    setBusy(false);
    if (!result.started) {
        // When the engine did not start, it reports the first unassigned row. A negative bidder
        // number leaves nothing to focus.
        if (result.unassignedBidder >= 0)
            focusRow(result.unassignedBidder, result.unassignedFile);
        return;
    }
    // From now on every close returns Accepted.
    m_imported = true;
    m_progressText->setText(OutcomeText(result));
}

void BatchBidderImportDialog::reject()
{
    if (m_importing)
        return; // the import runs on; the window closes when it is over
    // Escape and the title bar's close button also end up here, because QDialog sends them through
    // reject(). So after an import, every way of closing reports Accepted.
    if (m_imported)
        accept();
    else
        QDialog::reject();
}

} // namespace bidreview::ui
