/*
 * Shows the guide as a dialog. The side column holds a search box, a hit count and a tree; a
 * QTextBrowser beside it renders one Markdown page. The tree shows either the contents
 * (fillContents) or, while the search box holds words, one item per matching section
 * (fillSearchResults). Each item carries a page index and a heading in its data roles. openItem,
 * showScreenHelp and followLink all go through showPlace, which loads a page only when it changes
 * and then scrolls to the heading. m_page, m_heading and m_searchWords record what is shown and
 * what was searched.
 */
#include "shell/GuideWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// Item data roles: the page index and the heading of the place an item opens.
constexpr int kPageRole = Qt::UserRole;
constexpr int kHeadingRole = Qt::UserRole + 1;

// Finds a rendered heading block by its trimmed text. The first match on the page wins, so two
// equal headings on one page both lead to the first. Returns an invalid block when nothing
// matches.
QTextBlock HeadingBlock(const QTextDocument* document, const QString& heading)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text().trimmed() == heading)
            return block;
    return {};
}

} // namespace

GuideWindow::GuideWindow(GuideBook book, QWidget* parent) : QDialog(parent), m_book(std::move(book))
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(QStringLiteral("使用说明"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 760);

    auto* side = new QWidget(this);
    m_search = new QLineEdit(side);
    m_search->setObjectName(QStringLiteral("GuideSearch"));
    m_search->setPlaceholderText(QStringLiteral("搜索使用说明"));
    m_search->setClearButtonEnabled(true);
    m_hits = new QLabel(side);
    m_contents = new QTreeWidget(side);
    m_contents->setObjectName(QStringLiteral("GuideContents"));
    m_contents->setHeaderHidden(true);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_hits);
    sideLayout->addWidget(m_contents);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("GuidePage"));
    // The browser does not follow links itself; followLink handles them and keeps them inside the
    // guide.
    m_browser->setOpenLinks(false);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 820});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    fillContents();
    m_hits->hide();
    connect(m_search, &QLineEdit::textChanged, this, &GuideWindow::fillSearchResults);
    connect(m_contents, &QTreeWidget::itemClicked, this, &GuideWindow::openItem);
    connect(m_contents, &QTreeWidget::itemActivated, this, &GuideWindow::openItem);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &GuideWindow::followLink);
}

QTreeWidgetItem* GuideWindow::placeItem(const GuidePlace& place, const QString& text)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPageRole, place.page);
    item->setData(0, kHeadingRole, place.heading);
    return item;
}

void GuideWindow::fillContents()
{
    m_contents->clear();
    const std::vector<GuidePage>& pages = m_book.pages();
    for (int p = 0; p < int(pages.size()); ++p) {
        QTreeWidgetItem* pageItem = placeItem({p, {}}, pages.at(size_t(p)).title);
        m_contents->addTopLevelItem(pageItem);
        QTreeWidgetItem* section = nullptr;
        for (const GuideSection& heading : pages.at(size_t(p)).sections) {
            // A level-3 heading before any level-2 heading hangs directly under the page, and
            // later level-3 headings nest under it. A level-1 heading adds no item, because the
            // page item stands for it.
            if (heading.level == 2 || (heading.level == 3 && !section))
                pageItem->addChild(section = placeItem({p, heading.heading}, heading.heading));
            else if (heading.level == 3)
                section->addChild(placeItem({p, heading.heading}, heading.heading));
        }
    }
}

void GuideWindow::fillSearchResults(const QString& words)
{
    // The trimmed words are kept so that showPlace can select the first of them after a result is
    // opened.
    m_searchWords = words.trimmed();
    // Emptying the box brings back the contents and clears the search words, so later places open
    // without a selection.
    if (m_searchWords.isEmpty()) {
        m_hits->hide();
        fillContents();
        return;
    }
    m_contents->clear();
    const std::vector<GuidePlace> places = m_book.search(m_searchWords);
    for (const GuidePlace& place : places) {
        const QString& title = m_book.pages().at(size_t(place.page)).title;
        m_contents->addTopLevelItem(placeItem(
            place, place.heading.isEmpty() ? title : QString(title + QStringLiteral(" › ") + place.heading)));
    }
    m_hits->setText(places.empty() ? QStringLiteral("没有找到")
                                   : QStringLiteral("找到 %1 处").arg(places.size()));
    m_hits->show();
}

void GuideWindow::openItem(QTreeWidgetItem* item)
{
    if (item)
        showPlace({item->data(0, kPageRole).toInt(), item->data(0, kHeadingRole).toString()});
}

void GuideWindow::showScreenHelp(const QString& caption)
{
    // When no heading matches, the first page's top is shown. An empty book gives page -1, which
    // showPlace ignores.
    showPlace(m_book.findHeading(caption).value_or(GuidePlace{m_book.isEmpty() ? -1 : 0, {}}));
}

void GuideWindow::showPlace(const GuidePlace& place)
{
    // Ignores indices outside the book, such as -1 from an empty book.
    if (place.page < 0 || place.page >= int(m_book.pages().size()))
        return;
    showPage(place.page);
    // The cursor is put at the heading first, so the find that follows selects the first
    // occurrence after the heading, not one at the page's top.
    scrollToHeading(place.heading);
    // A search result shows where its words are, the first of them selected.
    if (!m_searchWords.isEmpty())
        m_browser->find(m_searchWords.section(u' ', 0, 0, QString::SectionSkipEmpty));
}

void GuideWindow::showPage(int page)
{
    // Another place on the same page only scrolls; the page is not loaded again.
    if (page == m_page)
        return;
    m_page = page;
    const QString path = m_book.pages().at(size_t(page)).path;
    // Loading by source renders the file as Markdown and lets followLink resolve relative links
    // against this file.
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
}

void GuideWindow::scrollToHeading(const QString& heading)
{
    const QTextBlock block = heading.isEmpty() ? QTextBlock() : HeadingBlock(m_browser->document(), heading);
    // An empty or unmatched heading puts the cursor at the page's start and clears m_heading.
    QTextCursor cursor(block.isValid() ? block : m_browser->document()->begin());
    m_browser->setTextCursor(cursor);
    m_heading = block.isValid() ? block.text().trimmed() : QString();
    // The heading at the top of the view, not just somewhere in it.
    const int top =
        block.isValid() ? int(m_browser->document()->documentLayout()->blockBoundingRect(block).top()) : 0;
    m_browser->verticalScrollBar()->setValue(top);
}

// Kept apart from the text cursor, which a search result moves on to the words found.
QString GuideWindow::currentHeading() const
{
    return m_heading;
}

void GuideWindow::followLink(const QUrl& url)
{
    // Links with a scheme other than a local file, such as http, do nothing.
    if (!url.isLocalFile() && !url.isRelative())
        return; // the guide links nowhere outside itself
    // A relative link such as "02-投标人.md#新建" is resolved against the shown page's file. Its fully
    // decoded fragment becomes the heading to scroll to, so an escaped heading compares as plain
    // text.
    const QUrl target = m_browser->source().resolved(url);
    const QString path = QDir::cleanPath(target.toLocalFile());
    // Only a link to one of the book's own pages opens anything; any other path does nothing.
    for (int p = 0; p < int(m_book.pages().size()); ++p)
        if (QDir::cleanPath(m_book.pages().at(size_t(p)).path) == path)
            showPlace({p, target.fragment(QUrl::FullyDecoded)});
}

} // namespace bidreview::ui
