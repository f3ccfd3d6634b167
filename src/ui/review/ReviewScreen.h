#pragma once

#include "review/ReviewPane.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>

namespace bidreview::ui {

// The base of every review screen: its name and caption, the grid layouts read from "GridInfo.xml"
// once its grids exist and written back when it goes, and the opening each time the workspace shows it.
class ReviewScreen : public QWidget
{
    Q_OBJECT
  public:
    ~ReviewScreen() override;
    ReviewScreen(const ReviewScreen&) = delete;
    ReviewScreen& operator=(const ReviewScreen&) = delete;

  protected:
    // formName is the screen's name in the workspace ("TfrmCheckQD"), caption its window title.
    ReviewScreen(ScreenContext context, const QString& formName, const QString& caption, QWidget* parent);

    // Makes a pane (bidder list, tree, pages) as a child of parent.
    ReviewPane* makePane(const ReviewPaneSetup& setup, QWidget* parent);
    // Lays every grid out from the layout file; the screen calls it once all its grids exist.
    void loadLayouts();
    // What the screen does when it is shown: open its pane(s).
    virtual void opened() = 0;

    ScreenContext& context() { return m_context; }
    void showEvent(QShowEvent* event) override;

  private:
    ScreenContext m_context;
};

} // namespace bidreview::ui
