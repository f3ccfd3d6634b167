#include "matching/StructureAfterImport.h"

#include "core/Prompter.h"
#include "matching/StructureMatching.h"
#include "store/Database.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

// Counted over all of the bidder's projects: the dialog is only worth offering when both unit
// projects and divisions are left over.
bool UnitProjectsAndDivisionsLeftOver(store::Database& db, qint64 bidderId)
{
    return db
        .scalar(u"SELECT EXISTS (SELECT 1 FROM DWGC WHERE TBRID = ?1 AND ifnull(DYID, 0) = 0) "
                "AND EXISTS (SELECT 1 FROM FB WHERE TBRID = ?1 AND ifnull(DYID, 0) = 0)"_s,
                {bidderId})
        .toBool();
}

} // namespace

bool MatchStructureAfterImport(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId,
                               core::Prompter& prompter)
{
    MatchStructureByName(db, controlId, bidderId, projectId);
    if (!IsStructureMatched(db, bidderId, projectId) &&
        prompter.ask(u"当前投标的工程结构与预算造价文件的不相同，是否按顺序自动匹配？"_s) ==
            core::Prompter::Answer::Yes)
        MatchStructureByOrder(db, controlId, bidderId, projectId);
    return UnitProjectsAndDivisionsLeftOver(db, bidderId) &&
           prompter.ask(u"当前投标的工程结构与预算造价文件的不相同，是否手动匹配？"_s) ==
               core::Prompter::Answer::Yes;
}

} // namespace bidreview::matching
