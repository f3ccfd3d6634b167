#include "AppFont.h"
#include "MainWindow.h"
#include "core/HomeFolder.h"
#include "store/DatabaseError.h"
#include "store/HomeSetup.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bidreview"));
    bidreview::ui::applyApplicationFont(app);
    QStringList args = QApplication::arguments();
    const auto home = bidreview::core::HomeFolder::fromArguments(args);
    try {
        bidreview::store::initializeHome(home);
    } catch (const bidreview::store::DatabaseError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("提示"), e.message());
        return 1;
    }
    bidreview::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
