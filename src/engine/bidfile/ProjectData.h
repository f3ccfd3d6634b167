#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::bidfile {

// Deletes everything below project row `projectId` (children before parents); with deleteProjectRow
// also the row itself, and then refreshes its owner's total. One unit of work: on any error nothing is
// deleted and the result is false.
bool DeleteProjectData(store::Database& db, qint64 projectId, bool DeleteProjectRow);

// The deletion itself, inside the caller's transaction; raises on error.
void DeleteProjectContent(store::Database& db, qint64 projectId);

// TBR.GCZJ := sum of the owner's GCMS.GCZJ, for one owner or, with -1, for every owner that has
// project rows (owners without project rows keep their total).
void UpdateBidderTotal(store::Database& db, qint64 owner);

// Bill item codes repeated within one division of the owner become code_1, code_2, ... in key order
// (an empty code counts as "空"), so that every item of a division can be told apart by its code.
// XMBM1 keeps the code of the file.
void RenameDuplicateCodes(store::Database& db, qint64 owner);
// The same for one division only: what an import runs for the divisions it has just filled, as every
// other division of the owner was numbered when it was imported.
void RenameDuplicateCodesOfDivision(store::Database& db, qint64 division);

} // namespace bidreview::bidfile
