#pragma once

#include "registration/BidderFileList.h"

#include <QList>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// The question before a batch import of bidders some of whom are registered already: the first line,
// the names one per line, then the question itself.
inline constexpr char16_t kRegisteredBiddersQuestion[] = u"以下投标人已登记：";
inline constexpr char16_t kImportAgainQuestion[] = u"是否再次导入？";
// The state of a bidder's row of the batch tree when it was skipped as registered already.
inline constexpr char16_t kSkippedState[] = u"已登记，未导入";

// What a batch import does with a ticked bidder whose name is registered already.
enum class RegisteredBidders {
    Ask,         // one question for the whole batch (the desktop)
    Skip,        // leave them out (the command line, unless told otherwise)
    ImportAgain, // register them once more
};

// The ticked bidders of the list to leave out, by list index: those whose name is registered already
// (TBR.TBR, compared as the column compares: ASCII case ignored), unless `choice` or the user's answer says
// to import them again. The question, when there is one, is asked here, before any unit of work opens.
QList<int> RegisteredBiddersToSkip(store::Database& db, const BidderFileList& list, RegisteredBidders choice,
                                   core::Prompter& prompter);

} // namespace bidreview::registration
