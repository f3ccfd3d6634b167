#pragma once

#include <QMainWindow>

namespace bidreview::ui {

class MainWindow final : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace bidreview::ui
