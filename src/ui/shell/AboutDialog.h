#pragma once

#include <QDialog>

namespace bidreview::ui {

// TfrmAbout: title, version, release date, the maker's contact details and the legal notice.
class AboutDialog final : public QDialog
{
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace bidreview::ui
