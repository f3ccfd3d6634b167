#include "MainWindow.h"

#include <QLabel>

namespace bidreview::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("清单评标辅助系统"));
    auto* title = new QLabel(QStringLiteral("清单评标辅助系统"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(28);
    title->setFont(font);
    setCentralWidget(title);
    resize(1024, 700);
}

} // namespace bidreview::ui
