/*
 * Shows one line of a hints file at a time and keeps the index in the settings. Each showEvent and
 * each click of "下一条" shows the hint at the stored position and stores the next position, wrapping
 * to 0. The check box writes its setting as soon as the user clicks it. The box is reloaded from
 * the settings each time the dialog is shown.
 */
#include "shell/HintEveryDayDialog.h"

#include "core/SysConfig.h"
#include "shell/ArtWork.h"
#include "shell/ProgramFiles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bidreview::ui {

HintEveryDayDialog::HintEveryDayDialog(const QString& hintsFile, core::SysConfig& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_hints(ProgramFiles::readLines(hintsFile))
{
    setObjectName(QStringLiteral("TfrmHintEveryDay"));
    setWindowTitle(QStringLiteral("每日提示"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(GlyphPixmap(Glyph::Hint, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon->setFixedWidth(64);
    body->addWidget(icon);

    auto* right = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("您知道吗..."), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    title->setFont(bold);
    right->addWidget(title);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("memHint"));
    m_text->setReadOnly(true);
    m_text->setMinimumSize(380, 130);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffdf3; }"));
    right->addWidget(m_text);
    body->addLayout(right, 1);
    layout->addLayout(body);

    auto* bottom = new QHBoxLayout;
    m_showNextTime = new QCheckBox(QStringLiteral("下一次显示本提示"), this);
    m_showNextTime->setChecked(true);
    bottom->addWidget(m_showNextTime);
    bottom->addStretch(1);
    m_next = new QPushButton(QStringLiteral("下一条(&N)"), this);
    // The close button is the default, so Enter closes the dialog rather than moving to the next
    // hint.
    m_next->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setDefault(true);
    bottom->addWidget(m_next);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(m_next, &QPushButton::clicked, this, &HintEveryDayDialog::displayHint);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted only for the user's clicks, not for setChecked in showEvent, so reloading
    // the box writes nothing back.
    connect(m_showNextTime, &QCheckBox::clicked, this, [this](bool on) { m_settings.setDailyHint(on); });
}

void HintEveryDayDialog::showEvent(QShowEvent* event)
{
    m_showNextTime->setChecked(m_settings.dailyHint());
    // Every showing moves the position on, so the next run of the program starts with the
    // following hint.
    displayHint();
    QDialog::showEvent(event);
}

void HintEveryDayDialog::displayHint()
{
    const int position = m_settings.dailyHintPosition();
    const int count = int(m_hints.size());
    // A stored position outside the list, such as one left from a longer file or a negative value,
    // shows an empty text.
    if (position >= 0 && position < count)
        m_text->setPlainText(m_hints.at(position));
    else
        m_text->clear();
    const int next = position + 1;
    // With 3 hints, positions go 0→1, 1→2 and 2→0, because 3 > 2. An out-of-range position also
    // restarts at 0. With no hints, the stored position is always 0.
    m_settings.setDailyHintPosition(next > count - 1 || next < 0 ? 0 : next);
}

QString HintEveryDayDialog::hintText() const
{
    return m_text->toPlainText();
}

} // namespace bidreview::ui
