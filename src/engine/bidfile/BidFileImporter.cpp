/*
 * Turns a parsed bid document into rows below one GCMS project row. run counts the unit projects
 * for the progress, removes the project's earlier content, writes the header through writeHeader,
 * then walks each single project (dxgc). The key of the single project row being filled is kept in
 * m_singleProjectId, which its fee rows read. Codes that repeat within a division are only noted
 * during the walk and handled once all rows are in. Nothing here opens or commits a transaction.
 */
#include "bidfile/BidFileImporter.h"

#include "bidfile/BidDocument.h"
#include "bidfile/NumberValue.h"
#include "bidfile/ProjectData.h"
#include "bidfile/XmlNames.h"
#include "core/DateText.h"
#include "store/Database.h"

#include <QStringList>

namespace bidreview::bidfile {

BidFileImporter::BidFileImporter(store::Database& db, qint64 owner, const ImportOptions& options,
                                 core::Prompter& prompter)
    : m_db(db), m_owner(owner), m_options(options), m_progress(prompter), m_tables(db)
{
}

qint64 BidFileImporter::run(const BidDocument& document, qint64 project)
{
    const XmlElement root = document.root();
    // Counted before anything is written, so that progress bar 0 knows its total: two dxgc
    // elements holding 3 and 2 dwgc children give 5.
    int unitProjects = 0;
    for (const XmlElement& single : root.children())
        if (SameName(single.name(), "dxgc"))
            for (const XmlElement& unit : single.children())
                unitProjects += SameName(unit.name(), "dwgc") ? 1 : 0;
    m_progress.setUnitProjectCount(unitProjects);

    DeleteProjectContent(m_db, project);
    // From here on projectId, not project, is the parent key: writeHeader hands back a new XMID
    // when the row did not exist.
    const qint64 projectId = writeHeader(document.header().node(), project);
    for (const XmlElement& single : root.children())
        if (SameName(single.name(), "dxgc"))
            importSingleProject(single, projectId);
    UpdateBidderTotal(m_db, m_owner);
    // Only divisions in which noteCode saw a code twice are renamed, and only after every item of
    // the file has been inserted.
    for (const qint64 division : m_divisionsWithRepeatedCodes)
        RenameDuplicateCodesOfDivision(m_db, division);
    return projectId;
}

qint64 BidFileImporter::writeHeader(pugi::xml_node header, qint64 project)
{
    // Header attributes in the order of the GCMS columns below.
    static const std::array<std::string_view, 13> names{"gcmc",   "jjlx", "zylb", "jzmj", "bzdw",
                                                        "bzr",    "bzrq", "gczj", "zbr",  "zbfrdb",
                                                        "tbfrdb", "tbxz", "zsm"};
    static const QStringList columns =
        QStringLiteral("GCMC,JJLX,ZYLB,JZMJ,BZDW,BZR,BZRQ,GCZJ,ZBR,ZBFRDB,TBFRDB,"
                       "TBXZ,ZSM,TBRID")
            .split(QLatin1Char(','));
    // Positions in names: bzrq is parsed as a date, gczj as a number, and every other attribute
    // goes in as text.
    constexpr std::size_t kDate = 6;
    constexpr std::size_t kTotal = 7;
    const AttributeRow<13> a(header, names);
    store::SqlParams values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == kDate)
            values << core::ParseDateTime(ToQString(a[i]));
        else if (i == kTotal)
            values << NumberParameter(a[i], QStringLiteral("GCMS.GCZJ"));
        else
            values << ToQString(a[i]);
    }
    // The owner fills TBRID, the fourteenth column, so values holds exactly one entry per column.
    values << m_owner;

    QStringList marks;
    // Numbered marks ?1 to ?14 let the same list serve both the INSERT's VALUES and the UPDATE's
    // SET.
    for (qsizetype i = 1; i <= columns.size(); ++i)
        marks << QLatin1Char('?') + QString::number(i);
    const bool exists =
        !m_db.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE XMID=?1"), {project}).isNull();
    if (!exists) {
        // No such project row (the staging owner, or a file without a target): a new row, not linked.
        m_db.execute(QStringLiteral("INSERT INTO GCMS (") + columns.join(QLatin1Char(',')) +
                         QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                     values);
        return m_db.lastInsertId();
    }
    QStringList assignments;
    for (qsizetype i = 0; i < columns.size(); ++i)
        assignments << columns.at(i) + QLatin1Char('=') + marks.at(i);
    // The project key goes last: with 14 values already in the list it becomes ?15, the number
    // built from values.size() below.
    values << project;
    m_db.execute(QStringLiteral("UPDATE GCMS SET ") + assignments.join(QLatin1Char(',')) +
                     QStringLiteral(" WHERE XMID=?") + QString::number(values.size()),
                 values);
    return project;
}

void BidFileImporter::importSingleProject(const XmlElement& singleProject, qint64 project)
{
    static const std::array<std::string_view, 3> names{"xh", "dxgcmc", "je"};
    const AttributeRow<3> a(singleProject.node(), names);
    // The inserted key becomes the parent of this single project's fee rows.
    m_singleProjectId =
        m_tables.singleProject.row().key(project).key(m_owner).text(a[0]).text(a[1]).number(a[2]).insert();

    // Only the first dxgcf child is read; these fee rows come before the unit projects, and the
    // equipment fees (sbf) come after them.
    if (const XmlElement fees = singleProject.firstChild("dxgcf"))
        importFeeRows(fees.node(), m_tables.singleProjectFee);
    for (const XmlElement& unit : singleProject.children())
        if (SameName(unit.name(), "dwgc"))
            importUnitProject(unit);
    if (const XmlElement fees = singleProject.firstChild("sbf"))
        importFeeRows(fees.node(), m_tables.equipmentFee);
}

void BidFileImporter::importFeeRows(pugi::xml_node holder, RowInserter& table)
{
    static const std::array<std::string_view, 5> names{"xh", "xmmc", "fl", "je", "jsbf"};
    for (pugi::xml_node fee : holder.children()) {
        // Text, comments and other non-element children of the holder are skipped; each element
        // becomes one row.
        if (fee.type() != pugi::node_element)
            continue;
        const AttributeRow<5> a(fee, names);
        table.row()
            .key(m_singleProjectId)
            .key(m_owner)
            .text(a[0])
            .text(a[1])
            .number(a[2])
            .number(a[3])
            .text(a[4])
            .insert();
    }
}

QString BidFileImporter::stepText(const QString& what) const
{
    return QStringLiteral("正在导入单位工程“") + m_unitProjectName + QStringLiteral("” ") + what;
}

} // namespace bidreview::bidfile
