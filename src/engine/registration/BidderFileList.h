#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace bidreview::registration {

// One bid file of a bidder in the folder batch import (element "tbrfile").
struct BidderFileEntry
{
    QString tbrFileName;  // "tbrfilename": full path of the bid file
    QString zbrFileName;  // "zbrfilename": name (XMMC) of the control-price project it belongs to
    qint64 dyid = 0;      // "dyid": XMID of that project; 0 while unassigned
    bool isImport = true; // "isimport"

    bool isAssigned() const { return dyid > 0 && !zbrFileName.isEmpty(); }
    friend bool operator==(const BidderFileEntry&, const BidderFileEntry&) = default;
};

// One bidder of the folder batch import (element "tbr") with its files.
struct BidderEntry
{
    QString tbrmc;           // "tbrmc": bidder name
    bool isImport = true;    // "isimport"
    bool isExpanded = false; // "isexpanded": node expanded in the tree
    QList<BidderFileEntry> files;

    friend bool operator==(const BidderEntry&, const BidderEntry&) = default;
};

// The bidder file list of the folder batch import (root element "list"). It is kept as an XML file
// so a prepared import can be saved and opened again.
class BidderFileList final
{
  public:
    QList<BidderEntry>& bidders() { return m_bidders; }
    const QList<BidderEntry>& bidders() const { return m_bidders; }
    bool isEmpty() const { return m_bidders.isEmpty(); }
    void clear() { m_bidders.clear(); }

    // Unticking a bidder unticks its files; ticking a file ticks its bidder.
    void setBidderImport(int bidder, bool on);
    void setFileImport(int bidder, int file, bool on);

    // The XML form: no declaration, booleans "-1" and "0". Reading matches element and attribute names
    // without regard to case and passes over elements of other names.
    QByteArray toXml() const;
    // Both raise BidFileError when the text or file cannot be read or written.
    static BidderFileList fromXml(const QByteArray& xml);
    static BidderFileList load(const QString& path);
    void save(const QString& path) const;

    friend bool operator==(const BidderFileList&, const BidderFileList&) = default;

  private:
    QList<BidderEntry> m_bidders;
};

} // namespace bidreview::registration
