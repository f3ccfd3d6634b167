/*
 * Tests that GuideBook loads Markdown pages from a folder, ordered by file name and split into
 * sections at their headings. It also checks that search and findHeading locate those sections.
 * GuideWindow is then driven through its contents tree, screen help, search box and in-page links,
 * and each of these must land on the expected page and heading. The last test loads the guide that
 * the install layout points to. It checks that every navigation item with a screen number has a
 * section there, and that help opens at the screen the workspace shows.
 */
#include "MainWindow.h"
#include "ShellTestSupport.h"
#include "core/InstallLayout.h"
#include "shell/GuideBook.h"
#include "shell/GuideWindow.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::GuideBook;
using bidreview::ui::GuidePlace;
using bidreview::ui::GuideWindow;

namespace {

// Writes the text as UTF-8 to the named file in dir. A failed ASSERT only returns from this
// helper; the calling test goes on with the failure recorded.
void WritePage(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Two pages, numbered out of their alphabetical order of titles, one with a "#" in a code block.
struct SmallGuide
{
    // The folder is removed together with the fixture, so each test starts from freshly written
    // pages.
    QTemporaryDir dir;
    SmallGuide()
    {
        // This page is written before page 01, so the order of writing cannot be what orders the
        // pages. Its headings nest three levels deep, with 批量导入 under 投标人.
        WritePage(dir, u"02-工作区.md"_s,
                  u"# 工作区\n\n左边是导航栏。\n\n## 投标人\n\n登记投标人，导入投标文件。\n\n"
                  "### 批量导入\n\n按文件夹导入。\n\n## 符合性评审\n\n勾选不符合的投标人。\n"_s);
        // The fenced line starting with "#" must not become a section heading.
        WritePage(dir, u"01-快速开始.md"_s,
                  u"# 快速开始\n\n安装以后运行示例工程。\n\n```\n# 不是标题\nbidreview-cli demo\n```\n\n"
                  "## 示例工程\n\n示例工程有五个投标人。\n"_s);
    }
};

// Collects the column-0 text of the tree's top-level items, which search results replace.
QStringList TopLevelTexts(const QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

TEST(ShellGuideBook, ReadsPagesInFileOrderSplitAtTheirHeadings)
{
    SmallGuide guide;
    // Pages follow the 01/02 file-name prefix, not the alphabetical order of their titles.
    const GuideBook book = GuideBook::load(guide.dir.path());
    ASSERT_EQ(book.pages().size(), 2u);
    EXPECT_EQ(book.pages().at(0).title, u"快速开始"_s);
    EXPECT_EQ(book.pages().at(1).title, u"工作区"_s);
    QStringList headings;
    // The page title itself is the first section heading, so page 0 gives 快速开始 followed by 示例工程.
    for (const auto& section : book.pages().at(0).sections)
        headings << section.heading;
    EXPECT_EQ(headings, (QStringList{u"快速开始"_s, u"示例工程"_s})) << "a # in a code block is no heading";
    // A folder that does not exist gives an empty book, not a failure.
    EXPECT_TRUE(GuideBook::load(guide.dir.filePath(u"nowhere"_s)).isEmpty());
}

TEST(ShellGuideBook, SearchFindsTheSectionsHoldingEveryWord)
{
    SmallGuide guide;
    const GuideBook book = GuideBook::load(guide.dir.path());
    // The query splits at the run of spaces into 导入 and 投标. Only the 投标人 section of page index 1
    // holds both, in 登记投标人，导入投标文件. 批量导入 lacks 投标 and 符合性评审 lacks 导入.
    const std::vector<GuidePlace> places = book.search(u"导入  投标"_s);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places.at(0).page, 1);
    EXPECT_EQ(places.at(0).heading, u"投标人"_s);
    EXPECT_EQ(book.search(u"示例工程"_s).size(), 2u) << "the page's introduction and the section";
    EXPECT_TRUE(book.search(u"电梯"_s).empty());
    // A query made only of spaces has no words and finds nothing.
    EXPECT_TRUE(book.search(u"  "_s).empty());
}

TEST(ShellGuideBook, FindsTheSectionOfAScreenByItsCaption)
{
    SmallGuide guide;
    const GuideBook book = GuideBook::load(guide.dir.path());
    EXPECT_EQ(book.findHeading(u"符合性评审"_s)->heading, u"符合性评审"_s);
    // Part of a heading is enough: 批量 finds 批量导入.
    EXPECT_EQ(book.findHeading(u"批量"_s)->heading, u"批量导入"_s);
    EXPECT_FALSE(book.findHeading(u"报价对比"_s));
    // An empty caption finds nothing, rather than matching every heading.
    EXPECT_FALSE(book.findHeading(QString()));
}

TEST(ShellGuideWindow, ContentsTreeSearchAndLinksLeadToTheSection)
{
    SmallGuide guide;
    GuideWindow window(GuideBook::load(guide.dir.path()));
    window.show();
    QTreeWidget* contents = window.contents();
    EXPECT_EQ(TopLevelTexts(contents), (QStringList{u"快速开始"_s, u"工作区"_s}));
    // The second page has two second-level sections, and 批量导入 sits one level deeper, under 投标人.
    ASSERT_EQ(contents->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(contents->topLevelItem(1)->child(0)->child(0)->text(0), u"批量导入"_s);

    // Screen help opens the section whose heading matches the caption and shows its text in the
    // browser.
    window.showScreenHelp(u"符合性评审"_s);
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(window.currentHeading(), u"符合性评审"_s);
    EXPECT_TRUE(window.browser()->toPlainText().contains(u"勾选不符合的投标人"_s));

    // An unknown caption falls back to the first page with no heading selected.
    window.showScreenHelp(u"没有这一屏"_s);
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_TRUE(window.currentHeading().isEmpty());

    // Typing replaces the contents tree with one flat item per hit, labelled "page title ›
    // heading".
    shelltest::TypeText(window.searchBox(), u"按文件夹"_s);
    EXPECT_EQ(TopLevelTexts(contents), QStringList{u"工作区 › 批量导入"_s});
    // Clicking a hit opens its section and selects the searched words in the browser.
    Q_EMIT contents->itemClicked(contents->topLevelItem(0), 0);
    EXPECT_EQ(window.currentHeading(), u"批量导入"_s);
    EXPECT_EQ(window.browser()->textCursor().selectedText(), u"按文件夹"_s);
    // Clearing the search box brings back the two-page tree.
    window.searchBox()->clear();
    EXPECT_EQ(contents->topLevelItemCount(), 2);

    // A link of the form "file#heading" opens that heading on that page.
    Q_EMIT window.browser()->anchorClicked(QUrl(u"02-工作区.md#投标人"_s));
    EXPECT_EQ(window.currentHeading(), u"投标人"_s);
}

// F1 in a workspace opens the guide at its screen, and every screen the navigation offers has its
// section in the guide the program ships.
TEST(ShellGuideWindow, F1OpensTheShippedGuideAtTheScreenShown)
{
    // The guide is loaded from the folder the install layout reports, so this also checks that the
    // folder is found.
    const GuideBook book = GuideBook::load(bidreview::core::InstallLayout::current().guideFolder());
    ASSERT_FALSE(book.isEmpty()) << "the guide of the source tree is found from a build tree";

    shelltest::Home home;
    // Creates and opens project 1, so a workspace with its navigation bar can be shown.
    bidreview::store::ProjectInput input;
    input.name = u"综合楼"_s;
    input.number = bidreview::store::NextProjectNumber(home.data->registry());
    bidreview::store::CreateProject(*home.data, input);
    ASSERT_TRUE(bidreview::store::OpenProject(*home.data, 1));
    shelltest::ModalAnswerer answerer; // an empty project may say so when a screen opens
    bidreview::ui::MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.show();
    bidreview::ui::ProjectWorkspace* workspace = window.openWorkspace();
    bidreview::ui::NavigationBar* bar = workspace->navigationBar();
    for (int h = 0; h < bar->headerCount(); ++h) {
        for (int i = 0; i < bar->itemCount(h); ++i) {
            // Only items with a screen number must have a section; their captions are trimmed
            // before the lookup.
            if (bar->itemScreenNumber(h, i).isEmpty())
                continue;
            EXPECT_TRUE(book.findHeading(bar->itemCaption(h, i).trimmed()))
                << "no section for " << bar->itemCaption(h, i).toStdString();
        }
    }

    // findItem returns the (header, item) pair that clickItem takes.
    const QPair<int, int> bidders = bar->findItem(u"投标准备"_s, u"投标人"_s);
    workspace->clickItem(bidders.first, bidders.second);
    // After the 投标人 screen is clicked, help must open the guide window at the section of the same
    // name.
    window.showHelp();
    ASSERT_TRUE(window.guideWindow());
    EXPECT_TRUE(window.guideWindow()->isVisible());
    EXPECT_EQ(window.guideWindow()->currentHeading(), u"投标人"_s);
}
