#pragma once

#include "shell/GuideBook.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace bidreview::ui {

// "使用说明": the user guide beside the program's windows. The contents tree on the left (or, while
// the search box holds words, the sections holding them), the page on the right.
class GuideWindow final : public QDialog
{
    Q_OBJECT
  public:
    explicit GuideWindow(GuideBook book, QWidget* parent = nullptr);

    // Shows the section describing the screen of that caption, or the first page when the guide has
    // none (or caption is empty).
    void showScreenHelp(const QString& caption);
    void showPlace(const GuidePlace& place);

    QTreeWidget* contents() const { return m_contents; }
    QLineEdit* searchBox() const { return m_search; }
    QTextBrowser* browser() const { return m_browser; }
    // The page shown (an index into the book's pages), -1 before any.
    int currentPage() const { return m_page; }
    // The heading of the section shown, empty at the page's top.
    QString currentHeading() const;

  private:
    void fillContents();
    void fillSearchResults(const QString& words);
    QTreeWidgetItem* placeItem(const GuidePlace& place, const QString& text);
    void openItem(QTreeWidgetItem* item);
    void showPage(int page);
    void scrollToHeading(const QString& heading);
    void followLink(const QUrl& url);

    GuideBook m_book;
    QLineEdit* m_search = nullptr;
    QLabel* m_hits = nullptr;
    QTreeWidget* m_contents = nullptr;
    QTextBrowser* m_browser = nullptr;
    int m_page = -1;
    QString m_heading; // the section shown, empty for a page's top
    QString m_searchWords;
};

} // namespace bidreview::ui
