#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace bidreview::ui {

class GridView;

// Shows an item feature text one segment per row: the text is split at every "//", row i shows i
// in column 0 and the trimmed segment in column 1, and one empty row follows.
void ShowFeatureSegments(GridView& grid, const QString& text);

// The same segments one a line, for a memo: reads better than the "//" chain of the file.
QString FeatureLines(const QString& text);

// Two feature panels side by side, control price left and bidder right. A segment is drawn in the
// error colour where it differs from the same row of the other panel (a missing row counts as
// empty); moving to a row in one panel moves the other there when it has that row.
// `normalise` is applied to both segments before comparing; screens pass the feature
// normalisation when the project compares features without their enumeration markers.
class FeaturePanelPair final : public QObject
{
    Q_OBJECT
  public:
    using Normaliser = std::function<QString(const QString&)>;

    FeaturePanelPair(GridView& controlSide, GridView& bidderSide, Normaliser normalise = {});
    ~FeaturePanelPair() override;
    void setNormaliser(Normaliser normalise);
    // True when the row's segment differs from the other panel's segment in the same row.
    bool differs(const GridView& panel, int row) const;

  private:
    void watch(GridView& panel, GridView& other);
    QString segment(const GridView& panel, int row) const;

    QPointer<GridView> m_control;
    QPointer<GridView> m_bidder;
    Normaliser m_normalise;
    bool m_following = false;
};

} // namespace bidreview::ui
