/*
 * Runs the batch import of control-price files in a dialog with two stacked pages: folder fields
 * and delete options, then a progress label with two bars. The fields start from the project's
 * evaluation parameters. On confirm they are written back to those parameters, to the settings
 * file and to the project database. The dialog then switches to the progress page and runs the
 * import with a prompter that drives the label and bars. If no project came in, it returns to the
 * fields. Otherwise it records the new control-price id, runs the bidder batch import modally and
 * accepts.
 */
#include "registration/ControlBatchImportDialog.h"
#include "shell/GuardedAction.h"

#include "core/Prompter.h"
#include "core/SysConfig.h"
#include "registration/BatchBidderImportDialog.h"
#include "registration/BidderFolders.h"
#include "registration/ControlBatchImport.h"
#include "registration/DesktopImport.h"
#include "shell/InlineProgressPrompter.h"
#include "shell/Messages.h"
#include "shell/OkCancelRow.h"
#include "shell/WidgetPrompter.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/EvaluationParameterStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// Passed to the prompter's folder chooser as it stands, trailing spaces included.
const QString kFolderPrompt = QStringLiteral("选择要导入的XML文件所在的基本目录：  ");

} // namespace

// The order matters: m_chooseFolder only exists once buildParameterPage has run, and loadValues
// needs every field built.
ControlBatchImportDialog::ControlBatchImportDialog(ScreenContext context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TfrmImportYSZJ"));
    setWindowTitle(QStringLiteral("批量导入工程"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    auto* header = new QLabel(QStringLiteral("批量导入《福建省建设工程造价电子数据交换导则》文件"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont font = header->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    header->setFont(font);
    header->setAlignment(Qt::AlignCenter);
    layout->addWidget(header);

    m_pages = new QStackedWidget(this);
    // Added in this order so index 0 is the parameter page and index 1 the progress page, as
    // showPage and currentPage assume.
    m_pages->addWidget(buildParameterPage());
    m_pages->addWidget(buildProgressPage());
    layout->addWidget(m_pages, 1);

    // Only OK is connected here; both buttons are kept so showPage can disable them during an
    // import.
    const OkCancelButtons buttons = AddOkCancelRow(*this, *layout);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    connect(m_ok, &QPushButton::clicked, this, &ControlBatchImportDialog::confirm);
    connect(m_chooseFolder, &QPushButton::clicked, this, &ControlBatchImportDialog::chooseBaseFolder);
    loadValues();
    resize(600, 290);
}

// Puts a right-aligned caption in column 0 and the edit in column 1 of the given row, both
// parented to the grid's widget. The caption is the edit's buddy, so its mnemonic focuses the
// edit.
QLineEdit* ControlBatchImportDialog::addField(QGridLayout* grid, int row, const QString& caption,
                                              const QString& name)
{
    auto* edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    auto* label = new QLabel(caption, grid->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// Four fields on rows 0 to 3, with the folder button in column 2 beside the base folder on row 2;
// only column 1 stretches, so the edits take the spare width.
QWidget* ControlBatchImportDialog::buildParameterPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(page);
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    layout->addWidget(holder);

    m_tenderNumber = addField(grid, 0, QStringLiteral("招标编号："), QStringLiteral("edtZBBH"));
    m_tendererFolder = addField(grid, 1, QStringLiteral("招标人目录名称："), QStringLiteral("edtZBRML"));
    m_baseFolder = addField(grid, 2, QStringLiteral("电子投标文件基本目录名称："), QStringLiteral("edtJBML"));
    m_billDataFolder = addField(grid, 3, QStringLiteral("清单数据目录名称："), QStringLiteral("edtQDSJML"));
    m_chooseFolder = new QPushButton(QStringLiteral("选择目录"), holder);
    m_chooseFolder->setObjectName(QStringLiteral("btnChooseFolder"));
    grid->addWidget(m_chooseFolder, 2, 2);
    grid->setColumnStretch(1, 1);

    auto* checks = new QHBoxLayout;
    m_deleteControl = new QCheckBox(QStringLiteral("删除原来预算造价文件"), page);
    m_deleteControl->setObjectName(QStringLiteral("cbDeleteYSZJ"));
    m_deleteBidders = new QCheckBox(QStringLiteral("删除原来投标人信息"), page);
    m_deleteBidders->setObjectName(QStringLiteral("cbDeleteTBR"));
    // Both delete options start on; confirm copies their state into the import options.
    m_deleteControl->setChecked(true);
    m_deleteBidders->setChecked(true);
    checks->addSpacing(4);
    checks->addWidget(m_deleteControl);
    checks->addSpacing(24);
    checks->addWidget(m_deleteBidders);
    checks->addStretch(1);
    layout->addSpacing(4);
    layout->addLayout(checks);
    layout->addStretch(1);
    return page;
}

// A caption and two bars, each ranging 0 to 100; confirm hands them to the inline progress
// prompter, which moves them during the import.
QWidget* ControlBatchImportDialog::buildProgressPage()
{
    auto* page = new QGroupBox(QStringLiteral("进度"));
    page->setObjectName(QStringLiteral("tsProgress"));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(10);
    m_progressText = new QLabel(page);
    m_progressText->setObjectName(QStringLiteral("lblProgress"));
    m_progressText->setWordWrap(true);
    layout->addWidget(m_progressText);
    for (int bar = 0; bar < 2; ++bar) {
        m_bars[bar] = new QProgressBar(page);
        m_bars[bar]->setObjectName(QStringLiteral("pbProgress%1").arg(bar));
        m_bars[bar]->setRange(0, 100);
        m_bars[bar]->setValue(0);
        layout->addWidget(m_bars[bar]);
    }
    layout->addStretch(1);
    return page;
}

int ControlBatchImportDialog::currentPage() const
{
    return m_pages->currentIndex();
}

// OK and Cancel are enabled only on page 0, so a second import cannot start while one runs.
// repaint paints at once, because confirm starts the import on this same thread before the event
// loop could paint.
void ControlBatchImportDialog::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_ok->setEnabled(page == 0);
    m_cancel->setEnabled(page == 0);
    repaint();
}

void ControlBatchImportDialog::loadValues()
{
    const core::EvaluationParameters& p = m_context.data.parameters();
    m_tenderNumber->setText(p.tenderNumber);
    m_tendererFolder->setText(p.tendererFolder);
    m_baseFolder->setText(p.importBaseFolder);
    m_billDataFolder->setText(p.billDataFolder);
}

// An empty answer from the chooser leaves the typed folder untouched.
void ControlBatchImportDialog::chooseBaseFolder()
{
    const QString folder = m_context.data.prompter().chooseFolder(kFolderPrompt);
    if (!folder.isEmpty())
        m_baseFolder->setText(folder);
}

// The in-memory parameters are updated first, so a later fromParameters call sees the typed
// values. False comes only from a failed database save, which is shown by RunGuarded.
bool ControlBatchImportDialog::saveValues()
{
    core::EvaluationParameters& p = m_context.data.parameters();
    p.tenderNumber = m_tenderNumber->text();
    p.tendererFolder = m_tendererFolder->text();
    p.importBaseFolder = m_baseFolder->text();
    p.billDataFolder = m_billDataFolder->text();
    core::SysConfig& settings = m_context.settings;
    // The settings file only remembers the folders for the next project; a failure there does not stop
    // the import, which reads the project's own parameters.
    if (!settings.setXmlImportBaseFolder(p.importBaseFolder) ||
        !settings.setTendererFolder(p.tendererFolder) || !settings.setBillDataFolder(p.billDataFolder))
        ShowError(this, settings.lastError());
    // On failure confirm returns before leaving the parameter page, so nothing is imported with
    // unsaved folders.
    if (!RunGuarded(this, [&] { store::SaveEvaluationParameters(m_context.data.project(), p); }))
        return false;
    return true;
}

void ControlBatchImportDialog::confirm()
{
    if (!saveValues())
        return;
    registration::ControlBatchOptions options;
    options.deleteControlProjects = m_deleteControl->isChecked();
    options.deleteBidders = m_deleteBidders->isChecked();
    // Built from the parameters saveValues has just filled, so the folders match the fields.
    const auto folders = registration::BatchImportFolders::fromParameters(m_context.data.parameters());

    // Shown before the import, so the progress appears and OK and Cancel are disabled while it
    // runs.
    showPage(1);
    registration::ControlBatchResult result;
    // The guard's return value is not used; whether anything was imported is judged from result
    // alone.
    RunGuarded(this, [&] {
        const registration::BidderImportOptions importOptions =
            DesktopImportOptions(m_context.settings, m_context.data, this);
        InlineProgressPrompter prompter(m_context.data.prompter(), *m_progressText, *m_bars[0], *m_bars[1]);
        result = registration::ImportControlPriceFiles(m_context.data.project(), folders, options,
                                                       importOptions.import, prompter);
    });
    if (result.projects.isEmpty()) {
        // Nothing changed (the engine said why): the user may correct the folders and try again.
        showPage(0);
        return;
    }
    // The data module gets the new id before the bidder import, so that dialog and later screens
    // work on this control price.
    m_context.data.setControlPriceId(result.controlId);
    // exec's return value is ignored; the dialog is accepted whatever happens to the bidders.
    BatchBidderImportDialog bidders(m_context, this);
    bidders.exec();
    accept();
}

} // namespace bidreview::ui
