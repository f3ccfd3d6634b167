/*
 * Shows the control price, the K percentage and the stored lowest control price, and recomputes
 * the lowest price from a typed K. The control price is read from the project database; K and the
 * lowest price come from the in-memory parameters in the screen's own ScreenContext copy. Values
 * are refreshed on each show made by the program and after a successful compute.
 */
#include "review/score/LowestControlPriceScreen.h"
#include "shell/GuardedAction.h"

#include "core/NumberParse.h"
#include "core/NumberText.h"
#include "review/score/ControlTotal.h"
#include "review/score/LowestControlPrice.h"
#include "store/DataModule.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Read-only edits also get the window colour as their base.
QLineEdit* PriceEdit(QWidget* parent, const QString& name, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(160);
    edit->setAlignment(Qt::AlignRight);
    edit->setReadOnly(readOnly);
    if (readOnly) {
        // Drawn on the window's colour, so a result does not invite typing.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
    }
    return edit;
}

// A missing value shows as an empty field rather than 0.
QString OptionalText(const std::optional<double>& value)
{
    return value ? core::FloatText(*value) : QString();
}

} // namespace

LowestControlPriceScreen::LowestControlPriceScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(u"TfrmCalcKZJ"_s);
    setWindowTitle(u"计算控制价"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(buildForm());
    layout->addStretch(1);
}

QWidget* LowestControlPriceScreen::buildForm()
{
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    form->addRow(u"计算公式："_s, new QLabel(u"最低控制价=预算造价*(1-K)"_s, group));
    // The control price is the control-price bid's own total: it is changed by importing that bid.
    m_controlPrice = PriceEdit(group, u"edtMaxKZJ"_s, true);
    m_k = PriceEdit(group, u"edtK"_s, false);
    m_lowest = PriceEdit(group, u"edtLowestKZJ"_s, true);
    form->addRow(u"最高控制价："_s, m_controlPrice);
    auto* kRow = new QHBoxLayout;
    kRow->addWidget(m_k);
    kRow->addWidget(new QLabel(u"%"_s, group));
    kRow->addStretch(1);
    form->addRow(u"K ="_s, kRow);
    form->addRow(u"最低控制价："_s, m_lowest);
    m_compute = new QPushButton(u"保存并计算最低价控制价"_s, group);
    m_compute->setObjectName(u"btnCalc"_s);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_compute);
    buttonRow->addStretch(1);
    form->addRow(QString(), buttonRow);
    group->setMaximumWidth(520);

    // Enter in any of the three edits moves focus to the next widget, as Tab does.
    for (QLineEdit* edit : {m_controlPrice, m_k, m_lowest})
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(m_compute, &QPushButton::clicked, this, &LowestControlPriceScreen::compute);
    return group;
}

// Spontaneous shows come from the window system, such as restoring a minimised window. Those leave
// the fields alone, so a typed K is kept.
void LowestControlPriceScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        showValues();
}

// Only the control price reads the database, so only it is guarded; if that read fails, its field
// keeps its previous text.
void LowestControlPriceScreen::showValues()
{
    const core::ParamRow& param = m_context.data.parameters().param;
    RunGuarded(m_context.data.prompter(), [&] {
        m_controlPrice->setText(OptionalText(review::ControlTotal(m_context.data.project())));
    });
    m_k->setText(OptionalText(param.k));
    m_lowest->setText(OptionalText(param.lowestControlPrice));
}

void LowestControlPriceScreen::compute()
{
    // As every percentage of the program: what is not a plain number counts as 0.
    const double k = core::ParseFloatPlain(m_k->text().trimmed());
    // On failure nothing is re-shown, and the typed K stays in its field.
    if (RunGuarded(m_context.data.prompter(), [&] {
            review::ComputeLowestControlPrice(m_context.data.project(), m_context.data.parameters(), k);
        }))
        showValues();
}

} // namespace bidreview::ui
