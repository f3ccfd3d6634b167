#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class QVBoxLayout;

namespace bidreview::ui {

// The workspace's bar of evaluation steps: headers, each with its list of items, one header open at
// a time as in an outlook bar. An item carries its caption, a visible flag and the text of its
// screen number; stage labels only structure the list. The bar draws the states; what an item does
// when clicked is its owner's business (signal itemClicked).
class NavigationBar final : public QWidget
{
    Q_OBJECT
  public:
    explicit NavigationBar(QWidget* parent = nullptr);

    static bool isStageLabel(const QString& caption);

    int addHeader(const QString& caption);
    int addItem(int header, const QString& caption, const QString& screenNumber = {});

    int headerCount() const { return int(m_headers.size()); }
    int itemCount(int header) const;
    QString headerCaption(int header) const;
    QString itemCaption(int header, int item) const;
    QString itemScreenNumber(int header, int item) const;
    // (header, item) of the first item with that caption under a header with that caption, or -1s.
    QPair<int, int> findItem(const QString& headerCaption, const QString& itemCaption,
                             int fromHeader = 0) const;

    void setHeaderVisible(int header, bool visible);
    bool isHeaderVisible(int header) const;
    void setItemVisible(int header, int item, bool visible);
    bool isItemVisible(int header, int item) const;

    // The open header; -1 when none (after the open one was hidden).
    int activeHeader() const { return m_active; }
    void setActiveHeader(int header);

    // Selected drawing: red caption, the selected-item picture and the selected mark.
    void setItemSelected(int header, int item, bool selected);
    bool isItemSelected(int header, int item) const;

    // Where an item is drawn, in bar coordinates; empty when it is not on screen.
    QRect itemRect(int header, int item) const;
    QToolButton* headerButton(int header) const;

  Q_SIGNALS:
    void itemClicked(int header, int item);

  private:
    struct Header
    {
        QToolButton* button = nullptr;
        QListWidget* list = nullptr;
        bool visible = true;
    };

    QListWidgetItem* listItem(int header, int item) const;
    bool validItem(int header, int item) const;
    void paintItem(QListWidgetItem* item, bool selected) const;
    void updateHeaderStates();

    QList<Header> m_headers;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_filler = nullptr;
    int m_active = -1;
};

} // namespace bidreview::ui
