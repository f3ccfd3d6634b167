#include "registration/RegisteredBidders.h"

#include "core/Prompter.h"
#include "store/Database.h"

#include <QStringList>

namespace bidreview::registration {

namespace {

// TBR.TBR compares without regard to ASCII case (COLLATE NOCASE), as every lookup of a name does.
bool IsRegistered(store::Database& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TBR WHERE IsYSZJ=0 AND TBR=?1)"), {name})
        .toBool();
}

// The ticked bidders of the list whose name is registered already, by list index.
QList<int> RegisteredInList(store::Database& db, const BidderFileList& list)
{
    QList<int> found;
    for (int b = 0; b < list.bidders().size(); ++b) {
        const BidderEntry& bidder = list.bidders().at(b);
        if (bidder.isImport && IsRegistered(db, bidder.tbrmc))
            found.append(b);
    }
    return found;
}

bool UserWantsThemAgain(const BidderFileList& list, const QList<int>& found, core::Prompter& prompter)
{
    QStringList lines{QString::fromUtf16(kRegisteredBiddersQuestion)};
    for (const int b : found)
        lines.append(list.bidders().at(b).tbrmc);
    lines.append(QString::fromUtf16(kImportAgainQuestion));
    return prompter.ask(lines.join(u'\n')) == core::Prompter::Answer::Yes;
}

} // namespace

QList<int> RegisteredBiddersToSkip(store::Database& db, const BidderFileList& list, RegisteredBidders choice,
                                   core::Prompter& prompter)
{
    if (choice == RegisteredBidders::ImportAgain)
        return {};
    const QList<int> found = RegisteredInList(db, list);
    if (found.isEmpty() || choice == RegisteredBidders::Skip)
        return found;
    return UserWantsThemAgain(list, found, prompter) ? QList<int>{} : found;
}

} // namespace bidreview::registration
