#include "CliContext.h"
#include "Commands.h"
#include "store/HomeSetup.h"

#include <QDir>

namespace bidreview::cli {

int CommandInit(CliContext& context)
{
    store::InitializeHome(context.home);
    context.out << QDir::toNativeSeparators(context.home.root()) << "\n";
    return 0;
}

} // namespace bidreview::cli
