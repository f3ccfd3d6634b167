#pragma once

#include <QDialog>

class QTextBrowser;

namespace bidreview::ui {

// Shows a text or HTML document inside the program, for desktops that have no program for it.
class TextViewerDialog final : public QDialog
{
    Q_OBJECT
  public:
    TextViewerDialog(const QString& caption, QWidget* parent = nullptr);

    // HTML when the file ends in .html/.htm, plain text otherwise. False when it cannot be read.
    bool loadFile(const QString& path);
    QString plainText() const;

  private:
    QTextBrowser* m_browser = nullptr;
};

} // namespace bidreview::ui
