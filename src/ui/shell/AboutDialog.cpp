/*
 * Builds a fixed-width About dialog from top to bottom: a header with the application glyph,
 * title, version and release date, then a separator, a wrapped description, the support text,
 * another separator, a smaller grey notice and one accept button. The helpers in the anonymous
 * namespace create every widget with a parent, so the dialog owns and deletes all it builds. The
 * title, version text and date come from the VersionInfo functions and the icon from GlyphPixmap,
 * so this file holds no version data of its own.
 */
#include "shell/AboutDialog.h"

#include "shell/ArtWork.h"
#include "shell/VersionInfo.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// Word wrap lets long Chinese paragraphs break inside the fixed dialog width. The selectable flag
// lets the reader copy the text but not edit it.
QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A sunken horizontal line that splits the dialog's text groups.
QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The icon sits on the left, aligned to the top. The text column is added with stretch 1, so it
// takes all spare width while the icon keeps its 64-pixel size.
QWidget* HeaderBlock(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(block);
    icon->setPixmap(GlyphPixmap(Glyph::Application, 64));
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(ApplicationTitle(), block);
    // The title starts from the label's own font and grows by 6 points, so it follows the
    // platform's default size.
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setObjectName(QStringLiteral("lblTitle"));
    texts->addWidget(title);

    auto* facts = new QGridLayout;
    auto* version = new QLabel(QStringLiteral("版本: ") + ProgramVersionText(), block);
    version->setObjectName(QStringLiteral("lblVersion"));
    // The version label spans both grid columns. The date row below it splits into a caption and a
    // value.
    facts->addWidget(version, 0, 0, 1, 2);
    facts->addWidget(new QLabel(QStringLiteral("版本发行日期："), block), 1, 0);
    auto* date = new QLabel(ShortDateText(ProgramReleaseDate()), block);
    date->setObjectName(QStringLiteral("lblDate"));
    facts->addWidget(date, 1, 1);
    // Stretching only column 1 keeps the date caption narrow and gives the spare width to the
    // value.
    facts->setColumnStretch(1, 1);
    texts->addLayout(facts);
    layout->addLayout(texts, 1);
    return block;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于"));
    // Removes the context-help button that some platforms add to dialog title bars.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setObjectName(QStringLiteral("TfrmAbout"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(HeaderBlock(this));
    layout->addWidget(Separator(this));

    layout->addWidget(WrappedLabel(QStringLiteral("本系统供评标委员会在工程量清单计价招标的评标工作中使用："
                                                  "导入招标控制价和投标文件，完成算术性修正、否决性评审、"
                                                  "合理性评审并打印评审报表。"),
                                   this));
    auto* contact = WrappedLabel(QStringLiteral("技术支持：清单评标辅助系统开发组\n"
                                                "支持方式：请将问题描述、所用版本和出错时的界面截图"
                                                "交给本单位的系统管理员，由其汇总后转交开发组。"),
                                 this);
    contact->setObjectName(QStringLiteral("lblContact"));
    layout->addWidget(contact);
    layout->addWidget(Separator(this));

    auto* legal =
        WrappedLabel(QStringLiteral("声明：本软件仅作为评标工作的辅助工具，计算结果须经评标委员会核对确认，"
                                    "评标结论以评标委员会的书面评审意见为准。软件按现状提供，"
                                    "开发者不对因使用本软件产生的任何直接或间接损失承担责任。"
                                    "未经许可，不得对本软件进行反向工程、修改后再发布或用于商业销售。"),
                     this);
    legal->setObjectName(QStringLiteral("lblLegal"));
    QFont small = legal->font();
    // One point below the default size, but never under 8. A default of 9 gives 8, and a default
    // of 8 stays 8.
    small.setPointSize(std::max(8, small.pointSize() - 1));
    legal->setFont(small);
    legal->setStyleSheet(QStringLiteral("color: #5a6672;"));
    layout->addWidget(legal);

    auto* buttons = new QDialogButtonBox(this);
    // "&C" makes Alt+C the accelerator, and setDefault lets Enter accept the dialog.
    auto* ok = buttons->addButton(QStringLiteral("确定(&C)"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // The width is fixed, so the wrapped labels decide the height. Disabling the grip keeps the
    // user from resizing the dialog.
    setFixedWidth(460);
    setSizeGripEnabled(false);
}

} // namespace bidreview::ui
