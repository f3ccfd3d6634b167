/*
 * Builds a throwaway project database for import tests and reads results back as text. The
 * constructor creates the database in a temporary folder, lays down the project schema and
 * registers one owner and one project row. import() hands the fixture's prompter and failure text
 * to ImportBidFile, so a test can read the shown messages and the failure reason afterwards.
 * count, scalar and column build SQL from their arguments, and dump turns whole tables into one
 * string so two database states compare as text.
 */
#include "ImportFixture.h"

#include "bidfile/BidFileImport.h"
#include "store/RowSet.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace bidreview::importtest {

QString FixturePath(const QString& name)
{
    // BIDREVIEW_TEST_DATA is a string literal joined at compile time; the name is appended
    // unchecked, so "full.xml" becomes <data>/bidfile/full.xml.
    return QStringLiteral(BIDREVIEW_TEST_DATA "/bidfile/") + name;
}

// Gives gtest failure output such as { "a", "b" }; an empty list prints { "" }, because join of no
// items is empty.
void PrintTo(const Texts& texts, std::ostream* out)
{
    *out << "{ \"" << texts.join(QStringLiteral("\", \"")).toStdString() << "\" }";
}

Texts TextsOf(std::initializer_list<const char*> utf8)
{
    Texts values;
    for (const char* text : utf8)
        values << QString::fromUtf8(text);
    return values;
}

ImportFixture::ImportFixture()
{
    m_db = std::make_unique<store::Database>(m_dir.filePath(QStringLiteral("project.mdb")),
                                             store::Database::Mode::Create);
    // The schema must exist before addOwner and addProject insert into TBR and GCMS.
    store::CreateProjectSchema(*m_db);
    m_owner = addOwner(QStringLiteral("甲建筑公司"));
    m_project = addProject(m_owner, QStringLiteral("实验楼"));
}

qint64 ImportFixture::addOwner(const QString& name)
{
    // ?1 is bound twice, so TBR and TBDW get the same name; FBLX is always 3.
    m_db->execute(QStringLiteral("INSERT INTO TBR (TBR, TBDW, FBLX) VALUES (?1, ?1, 3)"), {name});
    return m_db->lastInsertId();
}

qint64 ImportFixture::addProject(qint64 owner, const QString& name)
{
    m_db->execute(QStringLiteral("INSERT INTO GCMS (TBRID, DYID, XMMC) VALUES (?1, 0, ?2)"), {owner, name});
    return m_db->lastInsertId();
}

qint64 ImportFixture::import(const QString& file, qint64 owner, qint64 project,
                             const bidfile::ImportOptions& options)
{
    // A relative name is looked up among the fixture files; an absolute path, such as one inside
    // folder(), is used as it is.
    const QString path = QFileInfo(file).isAbsolute() ? file : FixturePath(file);
    return bidfile::ImportBidFile(*m_db, path, owner, project, options, m_prompter, &m_failure);
}

int ImportFixture::count(const QString& table, const QString& where, const QVariantList& params)
{
    // An empty where counts the whole table; only the params are bound, table and where are pasted
    // into the SQL text.
    const QString sql = QStringLiteral("SELECT count(*) FROM ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return m_db->scalar(sql, params).toInt();
}

QVariant ImportFixture::scalar(const QString& sql, const QVariantList& params)
{
    return m_db->scalar(sql, params);
}

Texts ImportFixture::column(const QString& table, const QString& name, const QString& where,
                            const QVariantList& params)
{
    // ORDER BY rowid gives insertion order, so expected lists follow the order in which the import
    // wrote the rows.
    const QString sql = QStringLiteral("SELECT ") + name + QStringLiteral(" FROM ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                        QStringLiteral(" ORDER BY rowid");
    store::RowSet rows = m_db->query(sql, params);
    QStringList values;
    for (; !rows.atEnd(); rows.next()) {
        const QVariant value = rows.value(0);
        // NULL becomes "<null>" so it stays distinct from an empty text.
        values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
    }
    return values;
}

QString ImportFixture::dump()
{
    // Each table is dumped in this fixed order under its own name line, so a row moving between
    // tables changes the dump.
    static const char* const tables[] = {"TBR",  "GCMS",  "GCXM", "DXGCF",  "SBF",  "DWGC",  "DWGCF",
                                         "FB",   "FBFX",  "DECS", "FLCS",   "QTXM", "LXXM",  "GF",
                                         "YSJG", "RGFJC", "FBDE", "FBDEHL", "CSDE", "CSDEHL"};
    QString text;
    for (const char* table : tables) {
        store::RowSet rows =
            m_db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        text += QLatin1String(table) + QLatin1Char('\n');
        for (; !rows.atEnd(); rows.next()) {
            QStringList fields;
            for (int i = 0; i < rows.columns().size(); ++i) {
                // The file's name, size, hash and time tell files apart, not what they hold.
                static const QStringList fingerprint{QStringLiteral("WJM"), QStringLiteral("WJDX"),
                                                     QStringLiteral("WJSHA256"), QStringLiteral("WJSJ")};
                // Compared without case, so the fingerprint columns are skipped whichever case the
                // schema gives them.
                if (fingerprint.contains(rows.columns().at(i), Qt::CaseInsensitive))
                    continue;
                const QVariant value = rows.value(i);
                fields << (value.isNull() ? QStringLiteral("<null>") : value.toString());
            }
            // Fields are joined with '|' in column order; one line per row in rowid order.
            text += fields.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace bidreview::importtest
