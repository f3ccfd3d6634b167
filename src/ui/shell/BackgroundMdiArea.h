#pragma once

#include <QImage>
#include <QMdiArea>

namespace bidreview::ui {

// The area of the main window that holds the inner windows, with the background picture stretched
// over it. Without a picture it keeps the standard background.
class BackgroundMdiArea final : public QMdiArea
{
    Q_OBJECT
  public:
    explicit BackgroundMdiArea(QWidget* parent = nullptr);

    // Loads the picture; false (and no picture) when the file is missing or not a picture.
    bool loadBackground(const QString& path);
    bool hasBackground() const { return !m_picture.isNull() && m_picture.height() > 0; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_picture;
};

} // namespace bidreview::ui
