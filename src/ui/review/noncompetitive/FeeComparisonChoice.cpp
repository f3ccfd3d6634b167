/*
 * Lays out two titled radio groups side by side, one for the comparison type and one for the
 * totals scope. Clicking a button in either group emits chosen with the checked ids of both
 * groups. setChoice checks the buttons for a given pair while the groups' signals are blocked.
 */
#include "review/noncompetitive/FeeComparisonChoice.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// A titled row of radio buttons whose ids are their positions.
QButtonGroup* AddRadioGroup(QHBoxLayout& row, const QString& title, const QString& name,
                            const QStringList& captions, QWidget* parent)
{
    // The box takes the object name so the group can be found by name.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), box);
        // Button ids are positions: 按汇总金额 has id 1 and 单位工程 has id 2.
        group->addButton(button, i);
        layout->addWidget(button);
    }
    row.addWidget(box);
    return group;
}

} // namespace

FeeComparisonChoice::FeeComparisonChoice(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_type = AddRadioGroup(*row, u"比较类型"_s, u"rgCompareType"_s, {u"按费率比较"_s, u"按汇总金额"_s}, this);
    m_scope = AddRadioGroup(*row, u"金额统计范围："_s, u"rgCompareScope"_s,
                            {u"整个工程"_s, u"单项工程"_s, u"单位工程"_s}, this);
    // Either group emits the whole pair, so a listener always gets the type and the scope
    // together.
    for (QButtonGroup* group : {m_type, m_scope})
        connect(group, &QButtonGroup::idClicked, this, [this] { Q_EMIT chosen(type(), scope()); });
}

void FeeComparisonChoice::setChoice(int type, int scope)
{
    // The blockers last to the end of the function and silence both groups while the buttons
    // change.
    const QSignalBlocker quietType(m_type);
    const QSignalBlocker quietScope(m_scope);
    // An id with no button, such as -1 or 3, leaves that group's check unchanged.
    if (QAbstractButton* button = m_type->button(type))
        button->setChecked(true);
    if (QAbstractButton* button = m_scope->button(scope))
        button->setChecked(true);
}

int FeeComparisonChoice::type() const
{
    // QButtonGroup gives -1 while no button of the group is checked.
    return m_type->checkedId();
}

int FeeComparisonChoice::scope() const
{
    return m_scope->checkedId();
}

} // namespace bidreview::ui
