#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// Links bidder rows of one table to the control row with equal match columns under the
// counterpart of the row's parent (division or unit project), for tables that can hold a
// hundred thousand rows per side.
struct EqualColumnLink
{
    QString table;            // FBFX, DECS, YSJG
    QString key;              // QDID, CSID, CLID
    QString parentTable;      // FB or DWGC
    QString parentKey;        // FBID or DWGCID: the parent's key, also the row's parent column
    QStringList matchColumns; // compared with text equality; NULL never matches
    QString bidderCondition;  // on the bidder row t; may be empty
    QString controlCondition; // on the control row y; may be empty
};

// The control rows a link may choose from, copied for the length of one operation into a
// temporary table indexed on (parent, match columns, key). The project tables have no index on
// the match columns, and a division can hold thousands of items, so looking a partner up in the
// division itself would cost the division's size for every bidder row. Dropped when destroyed;
// the enclosing transaction takes it back as well when the operation fails.
class ControlRowLookup final
{
  public:
    ControlRowLookup(store::Database& db, qint64 controlId, const EqualColumnLink& link);
    ~ControlRowLookup();
    ControlRowLookup(const ControlRowLookup&) = delete;
    ControlRowLookup& operator=(const ControlRowLookup&) = delete;

    // The key of the first agreeing control row for bidder row t (of the link's table) whose
    // parent's counterpart is parentCounterpart, or NULL: a scalar subquery.
    QString partnerOf(const QString& parentCounterpart) const;

  private:
    store::Database& m_db;
    EqualColumnLink m_link;
};

// Links each bidder row that finds a partner; rows without one keep their DYID.
void LinkByEqualColumns(store::Database& db, qint64 controlId, qint64 bidderId, const EqualColumnLink& link);

} // namespace bidreview::matching
