#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace bidreview::ui {

// One heading of a guide page and the Markdown text under it, up to the next heading.
struct GuideSection
{
    QString heading;
    int level = 1; // 1 the page's title, 2 and 3 its sections
    QString text;
};

// One page of the user guide: a Markdown file whose first heading is its title.
struct GuidePage
{
    QString path;
    QString title;
    std::vector<GuideSection> sections;
};

// A place to show: a page, and a heading on it (empty: the page's top).
struct GuidePlace
{
    int page = -1;
    QString heading;
};

// The user guide as the help window reads it: every *.md file of its folder, in file-name order (the
// names start with their number), split at their headings for the contents and the search.
class GuideBook final
{
  public:
    static GuideBook load(const QString& folder);

    const std::vector<GuidePage>& pages() const { return m_pages; }
    bool isEmpty() const { return m_pages.empty(); }

    // The sections holding every word of words (case ignored), in the guide's order.
    std::vector<GuidePlace> search(const QString& words) const;
    // Where the guide describes what caption names (a screen's caption): the heading equal to it,
    // else the first heading starting with it.
    std::optional<GuidePlace> findHeading(const QString& caption) const;

  private:
    std::vector<GuidePage> m_pages;
};

} // namespace bidreview::ui
