/*
 * Builds a search panel over one bidder's resources: a field choice, text, "完全匹配" and "仅查找未对应的材料"
 * above a list grid. setTarget only stores the bidder and unit project; search turns the controls
 * into criteria and refills the list, and every control change calls it. searchFor writes text
 * without the text signal so that exactly one search runs. The grid's "pp" button, on a row with a
 * key, emits matchRequested for the owning screen to link.
 */
#include "review/materials/MaterialSearchPanel.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "store/DataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

MaterialSearchPanel::MaterialSearchPanel(store::DataModule& data, QWidget* parent)
    : QWidget(parent), m_data(data)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(u"查询字段："_s, this);
    m_field = new QComboBox(this);
    m_field->setObjectName(u"cbSearchField"_s);
    m_field->addItems({u"材料编号"_s, u"材料名称"_s, u"材料规格"_s, u"材料单价"_s});
    // criteria casts the combo index straight to MaterialSearchField, so the item order above must
    // follow that enum.
    m_field->setCurrentIndex(int(review::MaterialSearchField::Name));
    label->setBuddy(m_field);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"edSearch"_s);
    m_exact = new QCheckBox(u"完全匹配"_s, this);
    m_exact->setObjectName(u"cbExact"_s);
    m_unmatchedOnly = new QCheckBox(u"仅查找未对应的材料"_s, this);
    m_unmatchedOnly->setObjectName(u"cbUnmatchedOnly"_s);
    m_text->setMinimumWidth(120);
    row->addWidget(label);
    row->addWidget(m_field);
    row->addWidget(m_text, 1);
    layout->addLayout(row);
    // The switches on a row of their own: beside a narrow list the field keeps room to type in.
    auto* switches = new QHBoxLayout;
    switches->addWidget(m_exact);
    switches->addWidget(m_unmatchedOnly);
    switches->addStretch(1);
    layout->addLayout(switches);
    // Single selection, so one resource row is current when "匹配" is pressed.
    m_grid = MakeListGrid(u"sgTBRCL"_s, this);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setStretchField(u"MC"_s);
    layout->addWidget(m_grid, 1);

    // Each control change searches again; a layout edit does too, so the new columns are filled.
    connect(m_field, &QComboBox::currentIndexChanged, this, &MaterialSearchPanel::search);
    connect(m_text, &QLineEdit::textChanged, this, &MaterialSearchPanel::search);
    connect(m_exact, &QCheckBox::toggled, this, &MaterialSearchPanel::search);
    connect(m_unmatchedOnly, &QCheckBox::toggled, this, &MaterialSearchPanel::search);
    connect(m_grid, &GridView::buttonClicked, this, &MaterialSearchPanel::buttonClicked,
            Qt::QueuedConnection);
    connect(m_grid, &GridView::layoutEdited, this, &MaterialSearchPanel::search);
}

void MaterialSearchPanel::setTarget(qint64 bidder, qint64 controlUnitProject)
{
    // Only stored: nothing is searched until search runs.
    m_bidder = bidder;
    m_unitProject = controlUnitProject;
}

void MaterialSearchPanel::searchFor(const QString& text)
{
    // Blocks textChanged, so setting the text does not trigger a search of its own and the
    // explicit call below is the only one.
    const QSignalBlocker quiet(m_text);
    m_text->setText(text);
    // Caret at the end, so typing continues the given text.
    m_text->setCursorPosition(int(text.size()));
    search();
}

review::MaterialSearch MaterialSearchPanel::criteria() const
{
    // The index becomes the enum unchecked, relying on the combo's fixed four items.
    return {review::MaterialSearchField(m_field->currentIndex()), m_text->text(), m_exact->isChecked(),
            m_unmatchedOnly->isChecked()};
}

void MaterialSearchPanel::search()
{
    // With no open project there is nothing to query and the list stays as it was.
    if (!m_data.hasProject())
        return;
    const review::BoundSql query = review::MaterialSearchQuery(m_bidder, m_unitProject, criteria());
    // A failing fill is reported through the prompter; the grid keeps its previous rows.
    RunGuarded(m_data.prompter(), [&] {
        FillOptions options;
        options.numberColumn = 0;
        RefillKeepingRow(*m_grid,
                         [&] { FillGrid(*m_grid, m_data.project(), query.sql, query.params, options); });
    });
}

void MaterialSearchPanel::buttonClicked(int row, int column)
{
    const qint64 material = KeyOfRow(*m_grid, row);
    // Rows without a key and clicks in other columns emit nothing.
    if (material > 0 && IsFieldColumn(*m_grid, column, u"pp"_s))
        Q_EMIT matchRequested(material);
}

} // namespace bidreview::ui
