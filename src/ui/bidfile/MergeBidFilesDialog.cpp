/*
 * A dialog that gathers a main bid file, further files, a name for the merged project and a merge
 * mode, then passes them to MergeBidFiles as one MergeRequest. Choosing the main file also fills
 * in the name from that file. The list shows paths with native separators, and merge() turns them
 * back for the request. A successful merge is kept in m_written and announced; the dialog stays
 * open until the close button rejects it.
 */
#include "bidfile/MergeBidFilesDialog.h"

#include "bidfile/MergeBidFiles.h"
#include "bidfile/SplitBidFile.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

MergeBidFilesDialog::MergeBidFilesDialog(core::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TfrmMergeXML"));
    setWindowTitle(QString::fromUtf16(bidfile::kMergeCaption));
    auto* grid = new QGridLayout(this);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    grid->addWidget(new QLabel(QStringLiteral("合并后工程名称:"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);

    m_main = new QLineEdit(this);
    m_main->setObjectName(QStringLiteral("edtMainFile"));
    m_main->setMinimumWidth(380);
    QPushButton* openMain = NamedButton(QStringLiteral("打开..."), QStringLiteral("btnOpenMain"), this);
    grid->addWidget(new QLabel(QStringLiteral("主XML文件:"), this), 1, 0);
    grid->addWidget(m_main, 1, 1);
    grid->addWidget(openMain, 1, 2);

    m_secondary = new QListWidget(this);
    m_secondary->setObjectName(QStringLiteral("lstFiles"));
    m_secondary->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* listButtons = new QVBoxLayout;
    QPushButton* add = NamedButton(QStringLiteral("打开..."), QStringLiteral("btnOpenFiles"), this);
    QPushButton* remove = NamedButton(QStringLiteral("删除(&D)"), QStringLiteral("btnDelete"), this);
    listButtons->addWidget(add);
    listButtons->addWidget(remove);
    listButtons->addStretch(1);
    auto* secondaryLabel = new QLabel(QStringLiteral("从XML文件:"), this);
    secondaryLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(secondaryLabel, 2, 0);
    grid->addWidget(m_secondary, 2, 1);
    grid->addLayout(listButtons, 2, 2);

    m_by = new QComboBox(this);
    m_by->setObjectName(QStringLiteral("cbbType"));
    // Item order matters: merge() maps index 1 to unit projects and any other index to single
    // projects.
    m_by->addItems({QStringLiteral("按单项工程"), QStringLiteral("按单位工程")});
    grid->addWidget(new QLabel(QStringLiteral("合并方式："), this), 3, 0);
    grid->addWidget(m_by, 3, 1, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* run = NamedButton(QStringLiteral("合并(&M)"), QStringLiteral("btnMerge"), this);
    QPushButton* close = NamedButton(QStringLiteral("关闭(&C)"), QStringLiteral("btnClose"), this);
    buttons->addWidget(run);
    buttons->addWidget(close);
    grid->addLayout(buttons, 4, 0, 1, 3);

    connect(openMain, &QPushButton::clicked, this, &MergeBidFilesDialog::chooseMain);
    connect(add, &QPushButton::clicked, this, &MergeBidFilesDialog::addSecondary);
    connect(remove, &QPushButton::clicked, this, &MergeBidFilesDialog::removeSecondary);
    connect(run, &QPushButton::clicked, this, &MergeBidFilesDialog::merge);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void MergeBidFilesDialog::chooseMain()
{
    const QString file = m_prompter.chooseOpenFile(QString::fromUtf16(bidfile::kMergeCaption),
                                                   QString::fromUtf16(bidfile::kSplitMergeFileFilter));
    if (file.isEmpty())
        return;
    m_main->setText(file);
    // The name becomes the file name without its last suffix, so "a.b.xml" gives "a.b". It
    // replaces any name already typed.
    m_name->setText(QFileInfo(file).completeBaseName());
}

void MergeBidFilesDialog::addSecondary()
{
    // Every chosen file is appended, including files already listed. An empty choice adds nothing.
    for (const QString& file : m_prompter.chooseOpenFiles(QString::fromUtf16(bidfile::kMergeCaption),
                                                          QString::fromUtf16(bidfile::kSplitMergeFileFilter)))
        m_secondary->addItem(QDir::toNativeSeparators(file));
}

void MergeBidFilesDialog::removeSecondary()
{
    // Deleting a QListWidgetItem takes it out of its list, so this removes every selected row.
    // Extended selection lets several rows go at once.
    qDeleteAll(m_secondary->selectedItems());
}

void MergeBidFilesDialog::merge()
{
    bidfile::MergeRequest request;
    // Only the main path is trimmed. List entries are used as they were added.
    request.mainFile = QDir::fromNativeSeparators(m_main->text().trimmed());
    for (int i = 0; i < m_secondary->count(); ++i)
        request.secondaryFiles.append(QDir::fromNativeSeparators(m_secondary->item(i)->text()));
    request.by =
        m_by->currentIndex() == 1 ? bidfile::BidFilePart::UnitProject : bidfile::BidFilePart::SingleProject;
    request.name = m_name->text().trimmed();
    QString written;
    // When the guarded call fails or returns an empty path, m_written keeps its old value and no
    // message is shown.
    if (!RunGuarded(m_prompter, [&] { written = bidfile::MergeBidFiles(request, m_prompter); }) ||
        written.isEmpty())
        return;
    m_written = written;
    m_prompter.inform(QStringLiteral("文件成功合并到") + QDir::toNativeSeparators(written));
}

} // namespace bidreview::ui
