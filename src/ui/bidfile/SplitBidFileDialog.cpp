/*
 * A dialog that takes one bid file and a split mode, passes them to SplitBidFile and keeps the
 * list of files written. The progress bar has only two states: empty before a split finishes or
 * after one fails, and full after one succeeds.
 */
#include "bidfile/SplitBidFileDialog.h"

#include "bidfile/SplitBidFile.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

SplitBidFileDialog::SplitBidFileDialog(core::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TfrmSplitXML"));
    setWindowTitle(QString::fromUtf16(bidfile::kSplitCaption));
    setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    auto* banner = new QLabel(
        QStringLiteral("本窗口功能主要是按选择的不同方式拆分全省统一格式的XML文件\n"
                       "按单项工程：每个单项工程拆分为一个XML文件，以单项工程名称命名；\n"
                       "按单位工程：每个单位工程拆分为一个XML文件，以“单项工程名称(单位工程名称)”命名。\n"
                       "拆分后的文件保存在原文件所在的文件夹，原文件保持不变。"),
        this);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setWordWrap(true);
    layout->addWidget(banner);

    auto* form = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("edtFile"));
    m_file->setMinimumWidth(360);
    QPushButton* open = NamedButton(QStringLiteral("打开..."), QStringLiteral("btnOpen"), this);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(open);
    form->addRow(QStringLiteral("XML文件："), fileRow);
    m_by = new QComboBox(this);
    m_by->setObjectName(QStringLiteral("cbbType"));
    // Item order matters: split() maps index 1 to unit projects and any other index to single
    // projects.
    m_by->addItems({QStringLiteral("按单项工程"), QStringLiteral("按单位工程")});
    form->addRow(QStringLiteral("拆分类型："), m_by);
    layout->addLayout(form);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbSplit"));
    // The range is 0..1, so the bar is either empty or full; no steps are reported during a split.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* run = NamedButton(QStringLiteral("拆分(&M)"), QStringLiteral("btnSplit"), this);
    QPushButton* close = NamedButton(QStringLiteral("关闭(&C)"), QStringLiteral("btnClose"), this);
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(open, &QPushButton::clicked, this, &SplitBidFileDialog::chooseFile);
    connect(run, &QPushButton::clicked, this, &SplitBidFileDialog::split);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void SplitBidFileDialog::chooseFile()
{
    const QString file = m_prompter.chooseOpenFile(QString::fromUtf16(bidfile::kSplitCaption),
                                                   QString::fromUtf16(bidfile::kSplitMergeFileFilter));
    if (!file.isEmpty())
        m_file->setText(file);
}

void SplitBidFileDialog::split()
{
    const bidfile::BidFilePart by =
        m_by->currentIndex() == 1 ? bidfile::BidFilePart::UnitProject : bidfile::BidFilePart::SingleProject;
    // Reset first, so a failed run does not leave the bar full from an earlier success.
    m_progress->setValue(0);
    // The path is only trimmed and not converted from native separators. The returned file list is
    // what written() later reports.
    if (!RunGuarded(m_prompter,
                    [&] { m_written = bidfile::SplitBidFile(m_file->text().trimmed(), by, m_prompter); }))
        return;
    m_progress->setValue(1);
    // The done message shows only after the guarded call returned true.
    m_prompter.inform(QString::fromUtf16(bidfile::kSplitDoneMessage));
}

} // namespace bidreview::ui
