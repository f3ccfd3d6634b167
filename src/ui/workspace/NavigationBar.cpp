/*
 * Builds a side bar of sections, each a checkable header button paired with an item list, stacked
 * above a filler widget. At most one header is active at a time (m_active). updateHeaderStates
 * shows only the active header's list and the filler when none is active. Items keep their screen
 * number, selected flag and stage flag in user data roles, and paintItem styles each item from
 * those. Header clicks make that header active, and item clicks emit itemClicked with header and
 * row. Every query takes a header index and an item index, and out-of-range indexes give empty
 * results.
 */
#include "workspace/NavigationBar.h"

#include "shell/ArtWork.h"

#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// Item data roles: the screen number, the selected flag set through setItemSelected, and the stage
// flag fixed when the item is added.
constexpr int kScreenNumberRole = Qt::UserRole;
constexpr int kSelectedRole = Qt::UserRole + 1;
constexpr int kStageRole = Qt::UserRole + 2;

// Text colours for ordinary, selected and stage items.
const QColor kItemColor(0x1f, 0x2d, 0x3d);
const QColor kSelectedColor(0xd0, 0x21, 0x21);
const QColor kStageColor(0x14, 0x7a, 0x6a);

QString HeaderStyle()
{
    return QStringLiteral(
        "QToolButton { border: 1px solid #1d4f86; border-radius: 0; padding: 6px 8px;"
        " color: white; font-weight: bold; text-align: left;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5b93cf, stop:1 #2f6fb3); }"
        "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #74a8dd, stop:1 "
        "#3b7cc1); }"
        "QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #f6b662, stop:1 #e0861f); border-color: #b5650f; }");
}

QString ListStyle()
{
    return QStringLiteral("QListWidget { border: none; background: #f2f6fb; outline: 0; }"
                          "QListWidget::item { padding: 6px 6px; border-bottom: 1px solid #e1e9f2; }"
                          "QListWidget::item:hover { background: #dce9f7; }");
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NavigationBar"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_filler = new QWidget(this);
    m_filler->setAutoFillBackground(true);
    m_filler->setStyleSheet(QStringLiteral("background: #f2f6fb;"));
    // With stretch 1 the filler takes the spare height when no list is shown.
    m_layout->addWidget(m_filler, 1);
    setMinimumWidth(190);
}

bool NavigationBar::isStageLabel(const QString& caption)
{
    // Exact matches only, the ">>" forms included; any other caption is painted as an ordinary
    // item.
    static const QStringList labels{QStringLiteral("初步评审"),    QStringLiteral("否决性评审"),
                                    QStringLiteral("合理性评审"),  QStringLiteral("详细评审"),
                                    QStringLiteral("初步评审>>"),  QStringLiteral("否决性评审>>"),
                                    QStringLiteral("合理性评审>>")};
    return labels.contains(caption);
}

int NavigationBar::addHeader(const QString& caption)
{
    Header header;
    header.button = new QToolButton(this);
    header.button->setText(caption);
    header.button->setIcon(GlyphIcon(Glyph::NavHeader));
    header.button->setIconSize(QSize(20, 20));
    header.button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Checkable so that the style's checked look marks the active header; updateHeaderStates sets
    // the checked state.
    header.button->setCheckable(true);
    header.button->setStyleSheet(HeaderStyle());

    header.list = new QListWidget(this);
    // No list selection: the chosen item is shown by paintItem instead.
    header.list->setSelectionMode(QAbstractItemView::NoSelection);
    header.list->setDragEnabled(false);
    header.list->setDragDropMode(QAbstractItemView::NoDragDrop);
    header.list->setIconSize(QSize(24, 24));
    header.list->setFocusPolicy(Qt::NoFocus);
    header.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header.list->setStyleSheet(ListStyle());
    // Hidden until its header becomes active.
    header.list->hide();

    const int index = int(m_headers.size());
    // Headers and lists go before the filler, in pairs.
    m_layout->insertWidget(index * 2, header.button);
    // For example, the header with index 2 goes at layout positions 4 and 5, ahead of the filler.
    // The list gets stretch 1 so the open section fills the height.
    m_layout->insertWidget(index * 2 + 1, header.list, 1);
    m_headers.append(header);

    // Clicking the active header keeps it active: updateHeaderStates sets its button back to
    // checked, so sections do not collapse on a second click.
    connect(header.button, &QToolButton::clicked, this, [this, index] { setActiveHeader(index); });
    connect(header.list, &QListWidget::itemClicked, this, [this, index](QListWidgetItem* item) {
        // The row is taken within that header's own list.
        Q_EMIT itemClicked(index, m_headers.at(index).list->row(item));
    });
    updateHeaderStates();
    return index;
}

int NavigationBar::addItem(int header, const QString& caption, const QString& screenNumber)
{
    // A bad header index adds nothing and returns -1.
    if (header < 0 || header >= headerCount())
        return -1;
    auto* item = new QListWidgetItem(caption);
    const bool stage = isStageLabel(caption);
    item->setData(kScreenNumberRole, screenNumber);
    item->setData(kSelectedRole, false);
    item->setData(kStageRole, stage);
    // Enabled but not selectable, so clicks still reach itemClicked.
    item->setFlags(Qt::ItemIsEnabled);
    item->setSizeHint(QSize(0, 36));
    // Painted unselected at first; stage items get their fixed stage look.
    paintItem(item, false);
    m_headers[header].list->addItem(item);
    // The new item's row within its header.
    return m_headers.at(header).list->count() - 1;
}

int NavigationBar::itemCount(int header) const
{
    return header >= 0 && header < headerCount() ? m_headers.at(header).list->count() : 0;
}

QString NavigationBar::headerCaption(int header) const
{
    return header >= 0 && header < headerCount() ? m_headers.at(header).button->text() : QString();
}

bool NavigationBar::validItem(int header, int item) const
{
    return header >= 0 && header < headerCount() && item >= 0 && item < m_headers.at(header).list->count();
}

QListWidgetItem* NavigationBar::listItem(int header, int item) const
{
    return validItem(header, item) ? m_headers.at(header).list->item(item) : nullptr;
}

QString NavigationBar::itemCaption(int header, int item) const
{
    const QListWidgetItem* entry = listItem(header, item);
    return entry ? entry->text() : QString();
}

QString NavigationBar::itemScreenNumber(int header, int item) const
{
    const QListWidgetItem* entry = listItem(header, item);
    return entry ? entry->data(kScreenNumberRole).toString() : QString();
}

QPair<int, int> NavigationBar::findItem(const QString& headerCaption, const QString& itemCaption,
                                        int fromHeader) const
{
    // Starting from fromHeader lets a caller step past an earlier match when header captions
    // repeat; a negative start counts as 0. The result is {-1, -1} when nothing matches.
    for (int h = std::max(0, fromHeader); h < headerCount(); ++h) {
        if (this->headerCaption(h) != headerCaption)
            continue;
        for (int i = 0; i < itemCount(h); ++i)
            if (this->itemCaption(h, i) == itemCaption)
                return {h, i};
    }
    return {-1, -1};
}

void NavigationBar::setHeaderVisible(int header, bool visible)
{
    if (header < 0 || header >= headerCount())
        return;
    m_headers[header].visible = visible;
    // Hiding the active header leaves no section open, so the filler shows.
    if (!visible && m_active == header)
        m_active = -1;
    updateHeaderStates();
}

bool NavigationBar::isHeaderVisible(int header) const
{
    return header >= 0 && header < headerCount() && m_headers.at(header).visible;
}

void NavigationBar::setItemVisible(int header, int item, bool visible)
{
    if (QListWidgetItem* entry = listItem(header, item))
        entry->setHidden(!visible);
}

bool NavigationBar::isItemVisible(int header, int item) const
{
    const QListWidgetItem* entry = listItem(header, item);
    return entry && !entry->isHidden();
}

void NavigationBar::setActiveHeader(int header)
{
    // A negative index is accepted and closes every section; out-of-range and hidden headers are
    // ignored.
    if (header >= headerCount() || (header >= 0 && !m_headers.at(header).visible))
        return;
    m_active = header;
    updateHeaderStates();
}

void NavigationBar::updateHeaderStates()
{
    for (int h = 0; h < headerCount(); ++h) {
        const Header& header = m_headers.at(h);
        header.button->setVisible(header.visible);
        header.button->setChecked(h == m_active);
        header.list->setVisible(header.visible && h == m_active);
    }
    // The filler shows only when no section is open.
    m_filler->setVisible(m_active < 0);
}

void NavigationBar::paintItem(QListWidgetItem* item, bool selected) const
{
    QFont font = this->font();
    // Stage items keep the bold stage look whatever their selected flag is. The return comes
    // before the background is set, so they never get the selected background.
    if (item->data(kStageRole).toBool()) {
        font.setBold(true);
        item->setFont(font);
        item->setForeground(kStageColor);
        item->setIcon(GlyphIcon(Glyph::NavStage));
        return;
    }
    font.setBold(selected);
    item->setFont(font);
    item->setForeground(selected ? kSelectedColor : kItemColor);
    // Selected ordinary items get a pale background, and unselected ones have theirs cleared.
    item->setBackground(selected ? QBrush(QColor(0xfd, 0xe9, 0xd2)) : QBrush());
    item->setIcon(GlyphIcon(selected ? Glyph::NavItemSelected : Glyph::NavItem));
}

void NavigationBar::setItemSelected(int header, int item, bool selected)
{
    QListWidgetItem* entry = listItem(header, item);
    if (!entry)
        return;
    // The flag is stored even for stage items, whose paint ignores it, so isItemSelected reports
    // what was set.
    entry->setData(kSelectedRole, selected);
    paintItem(entry, selected);
}

bool NavigationBar::isItemSelected(int header, int item) const
{
    const QListWidgetItem* entry = listItem(header, item);
    return entry && entry->data(kSelectedRole).toBool();
}

QRect NavigationBar::itemRect(int header, int item) const
{
    const QListWidgetItem* entry = listItem(header, item);
    // An empty rect is returned for a hidden item or a header that is not active, since its list
    // is not on screen.
    if (!entry || entry->isHidden() || header != m_active)
        return {};
    const QListWidget* list = m_headers.at(header).list;
    const QRect inViewport = list->visualItemRect(entry);
    // The rect is moved from the list viewport's coordinates into the bar's own coordinates.
    return QRect(list->viewport()->mapTo(this, inViewport.topLeft()), inViewport.size());
}

QToolButton* NavigationBar::headerButton(int header) const
{
    // nullptr for an out-of-range header.
    return header >= 0 && header < headerCount() ? m_headers.at(header).button : nullptr;
}

} // namespace bidreview::ui
