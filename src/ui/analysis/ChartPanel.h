#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QImage;
class QPushButton;
QT_END_NAMESPACE

namespace bidreview::core {
class Prompter;
}

namespace bidreview::ui {

// One chart with its "导出图片" button. The panel owns the chart shown.
class ChartPanel final : public QWidget
{
    Q_OBJECT
  public:
    // fileName is the file name the export suggests ("投标总价.png").
    ChartPanel(const QString& name, const QString& fileName, core::Prompter& prompter,
               QWidget* parent = nullptr);

    // Replaces the chart; the old one goes.
    void setChart(QChart* chart);
    QChart* chart() const;
    QChartView* view() const { return m_view; }
    QPushButton* exportButton() const { return m_export; }

    // "导出图片": asks where, then writes the chart as PNG.
    void exportPicture();
    // The chart as the panel shows it, at least kPictureWidth wide at kPictureDensity pixels per point
    // (1600 pixels and more); false when no picture could be made, core::FileError when the file
    // cannot be written.
    bool savePicture(const QString& path) const;
    QImage picture() const;

    static constexpr int kPictureWidth = 800;
    static constexpr int kPictureDensity = 2;

  private:
    core::Prompter& m_prompter;
    QString m_fileName;
    QChartView* m_view = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace bidreview::ui
