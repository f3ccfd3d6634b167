/*
 * Shows an item feature text one "//" segment per row, and links two such panels. Each panel's
 * cell styler colours segment cells that differ from the other panel's same row. Model resets and
 * data changes in one panel repaint the other, and changing the current row in one moves the other
 * to it.
 */
#include "grid/FeatureSegments.h"

#include "core/FileLists.h"
#include "grid/GridView.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace bidreview::ui {

namespace {

constexpr int kSegmentColumn = 1;

} // namespace

void ShowFeatureSegments(GridView& grid, const QString& text)
{
    grid.finishEditing();
    GridModel& model = *grid.gridModel();
    const QStringList segments = core::SplitText(text, QStringLiteral("//"));
    GridRows rows = model.emptyRows();
    // For n segments there are n + 1 rows, the last one empty; with no segments there are two
    // empty rows.
    rows.append(segments.isEmpty() ? 2 : int(segments.size()) + 1);
    for (int i = 0; i < segments.size(); ++i) {
        rows.setInteger(i, 0, i + 1);
        // A grid with a single column gets only the 1-based numbers.
        if (rows.width() > kSegmentColumn)
            rows.setText(i, kSegmentColumn, segments.at(i).trimmed());
    }
    model.setRows(std::move(rows));
    grid.setGroups({});
}

// Parented to the control panel, so the pair is deleted with it. The QPointers go null if either
// panel is deleted first.
FeaturePanelPair::FeaturePanelPair(GridView& controlSide, GridView& bidderSide, Normaliser normalise)
    : QObject(&controlSide), m_control(&controlSide), m_bidder(&bidderSide), m_normalise(std::move(normalise))
{
    watch(controlSide, bidderSide);
    watch(bidderSide, controlSide);
}

FeaturePanelPair::~FeaturePanelPair()
{
    // The panels may outlive the pair; their colouring must not call into it then.
    for (GridView* panel : {m_control.data(), m_bidder.data()}) {
        if (panel)
            panel->setCellStyler({});
    }
}

void FeaturePanelPair::setNormaliser(Normaliser normalise)
{
    m_normalise = std::move(normalise);
    // Repaints both panels so the colouring reflects the new normaliser at once.
    if (m_control && m_bidder) {
        m_control->viewport()->update();
        m_bidder->viewport()->update();
    }
}

QString FeaturePanelPair::segment(const GridView& panel, int row) const
{
    const GridModel& model = *panel.gridModel();
    // An out-of-range row yields an empty segment, so a row missing from one panel compares as
    // empty.
    if (row < 0 || row >= model.rowCount() || model.columnCount() <= kSegmentColumn)
        return {};
    const QString text = model.text(row, kSegmentColumn);
    return m_normalise ? m_normalise(text) : text;
}

bool FeaturePanelPair::differs(const GridView& panel, int row) const
{
    if (!m_control || !m_bidder)
        return false;
    // The other panel is picked by identity with m_control; any panel that is not the control side
    // is treated as the bidder side.
    const GridView& other = &panel == m_control.data() ? *m_bidder : *m_control;
    return segment(panel, row) != segment(other, row);
}

void FeaturePanelPair::watch(GridView& panel, GridView& other)
{
    GridView* self = &panel;
    // The styler captures this, which is why the destructor clears both stylers.
    panel.setCellStyler([this, self](int row, int column, CellStyle& style) {
        if (column == kSegmentColumn && differs(*self, row))
            style.foreground = self->gridModel()->colors().error;
    });
    // The other panel's colours depend on this one's rows.
    GridView* partner = &other;
    connect(panel.gridModel(), &QAbstractItemModel::modelReset, this,
            [partner] { partner->viewport()->update(); });
    connect(panel.gridModel(), &QAbstractItemModel::dataChanged, this,
            [partner] { partner->viewport()->update(); });
    connect(panel.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, partner](const QModelIndex& current) {
                // m_following stops the partner's own currentRowChanged from echoing back. Rows
                // the partner lacks are not followed.
                if (m_following || !current.isValid() || current.row() >= partner->gridModel()->rowCount())
                    return;
                m_following = true;
                // The column is clamped to the partner's last column.
                const int column = std::min(current.column(), partner->gridModel()->columnCount() - 1);
                partner->setCurrentIndex(partner->gridModel()->index(current.row(), column));
                m_following = false;
            });
}

QString FeatureLines(const QString& text)
{
    // Unlike ShowFeatureSegments, segments are not trimmed here.
    return text.split(QStringLiteral("//")).join(u'\n');
}

} // namespace bidreview::ui
