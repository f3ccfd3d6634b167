#pragma once

#include "bidfile/ImportOptions.h"
#include "bidfile/ImportProgress.h"
#include "bidfile/ImportTables.h"
#include "bidfile/XmlElement.h"
#include "matching/MatchingOptions.h"

#include <QHash>
#include <QString>
#include <pugixml.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace bidreview::bidfile {

class BidDocument;

// Walks one bid file (the levels that may be large through XmlElement, the rest as parsed nodes) and appends
// its rows below one project row. Raises BidFileError or DatabaseError on the first problem; the caller owns
// the transaction that makes the whole walk all-or-nothing.
class BidFileImporter final
{
  public:
    BidFileImporter(store::Database& db, qint64 owner, const ImportOptions& options,
                    core::Prompter& prompter);
    BidFileImporter(const BidFileImporter&) = delete;
    BidFileImporter& operator=(const BidFileImporter&) = delete;

    // Replaces the content of `project` (a new row when it does not exist) and returns its XMID.
    qint64 run(const BidDocument& document, qint64 project);

  private:
    qint64 writeHeader(pugi::xml_node header, qint64 project);
    void importSingleProject(const XmlElement& singleProject, qint64 project);
    void importFeeRows(pugi::xml_node holder, RowInserter& table);

    // Unit projects and their fee, other-item, daywork and price lists.
    void importUnitProject(const XmlElement& unitProject);
    void importFeeSummary(pugi::xml_node summary, pugi::xml_node tax);
    void importStatutoryFees(pugi::xml_node holder);
    void importOtherItems(pugi::xml_node otherItems);
    void importDaywork(pugi::xml_node daywork);
    void importPrices(const XmlElement& prices);
    void importLabourAdjustment(pugi::xml_node adjustment);

    // Divisions, measure groups and their priced items.
    void importDivisions(const XmlElement& divisions);
    void importDivisionItems(const XmlElement& division, qint64 divisionId);
    void importMeasureGroups(const XmlElement& groups);
    void importRateMeasures(pugi::xml_node rows, qint64 divisionId);
    void importQuantityMeasures(const XmlElement& items, qint64 divisionId);
    void insertBillItem(pugi::xml_node item, qint64 divisionId);
    void noteCode(std::string_view code, qint64 divisionId);
    void insertQuantityMeasure(pugi::xml_node item, qint64 divisionId);
    // "正在导入单位工程“<name>” " + what.
    QString stepText(const QString& what) const;
    matching::MatchingOptions featureOptions() const { return {m_options.compareFeatureNumbers}; }

    store::Database& m_db;
    const qint64 m_owner;
    const ImportOptions m_options;
    ImportProgress m_progress;
    ImportTables m_tables;

    // Keys of the parents of the rows being appended.
    qint64 m_singleProjectId = 0;
    qint64 m_unitProjectId = 0;
    QString m_unitProjectName;
    // The current unit project's divisions by name (the first of a name wins), for the measure groups.
    QHash<QString, qint64> m_divisionsByName;
    // Bill item codes of the current division (ASCII case folded, as the column compares them), and the
    // divisions of this import in which a code repeats: only those need numbering afterwards.
    std::unordered_set<std::string> m_codesOfDivision;
    std::vector<qint64> m_divisionsWithRepeatedCodes;
};

} // namespace bidreview::bidfile
