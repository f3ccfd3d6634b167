/*
 * Implements the registration test helpers. SmallControlPrice and BidderCopy build bid
 * descriptions through BidFileBuilder. RegistrationFixture creates a project database with its
 * schema and one PARAM row in a temporary folder, writes generated or truncated bid files beneath
 * that folder, imports control projects through AddControlProject, and counts rows by table or by
 * TBRID owner.
 */
#include "RegistrationFixture.h"

#include "registration/ControlProject.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace bidreview::registrationtest {

samples::BidDescription SmallControlPrice(const QString& projectName, quint32 seed)
{
    samples::ControlPriceShape shape;
    shape.projectName = projectName;
    // This shape gives 1 × 1 × 2 × 3 = 6 items with no quotas and 5 resources in the single unit
    // project.
    shape.singleProjects = 1;
    shape.unitProjectsPerSingle = 1;
    shape.divisionsPerUnit = 2;
    shape.itemsPerDivision = 3;
    shape.quotasPerItem = 0;
    shape.resourcesPerUnit = 5;
    shape.seed = seed;
    return samples::BidFileBuilder::controlPrice(shape);
}

samples::BidDescription BidderCopy(const samples::BidDescription& control, const QString& bidder,
                                   double factor)
{
    samples::BidderDeviation deviation;
    deviation.bidderName = bidder;
    deviation.priceFactor = factor;
    // priceSpread is fixed at 0.01 for every copy; only factor varies between tests.
    deviation.priceSpread = 0.01;
    return samples::BidFileBuilder::bidderCopy(control, deviation);
}

RegistrationFixture::RegistrationFixture()
{
    // m_dir is declared before m_db, so the database is destroyed before its temporary folder is
    // removed.
    m_db = std::make_unique<store::Database>(m_dir.filePath(QStringLiteral("project.mdb")),
                                             store::Database::Mode::Create);
    store::CreateProjectSchema(*m_db);
    m_db->execute(QStringLiteral("INSERT INTO PARAM (BZJXS, K1DECIMAL) VALUES (5, 2)"));
}

QString RegistrationFixture::writeBid(const samples::BidDescription& bid, const QString& relativePath)
{
    const QString path = m_dir.filePath(relativePath);
    // Parent folders are made first, so relative paths may reach into subfolders such as the
    // tenderee folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    samples::WriteOptions options;
    options.consumption = false;
    samples::BidFileWriter::save(bid, path, options);
    return path;
}

QString RegistrationFixture::writeBroken(const QString& relativePath)
{
    const QString path = m_dir.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the broken file");
    // The text stops inside an unclosed start tag, so no XML parser can read it.
    file.write("<GCXX><GCMS GCMC=\"unfinished\"");
    return path;
}

qint64 RegistrationFixture::addControlProject(const samples::BidDescription& bid)
{
    // The file name comes from the project name, so two bids with the same name would be written
    // to one path.
    const QString path = writeBid(bid, bid.projectName + QStringLiteral("(控制价).xml"));
    const registration::ControlProjectResult result =
        registration::AddControlProject(*m_db, bid.projectName, path, {}, m_prompter);
    // The failure text becomes the exception message, which stops the calling test.
    if (!result.ok())
        throw std::runtime_error(result.failure.toStdString());
    return result.projectId;
}

int RegistrationFixture::count(const QString& table, const QString& where, const QVariantList& params)
{
    // An empty where counts the whole table; the where text is pasted into the SQL as is, while
    // its values are bound through params.
    return m_db
        ->scalar(QStringLiteral("SELECT count(*) FROM ") + table +
                     (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                 params)
        .toInt();
}

QVariant RegistrationFixture::scalar(const QString& sql, const QVariantList& params)
{
    return m_db->scalar(sql, params);
}

int RegistrationFixture::rowsOwnedBy(qint64 owner)
{
    // These fifteen tables are counted by TBRID; TBR and FENSHU are not among them, which is why
    // the delete tests check those separately.
    static const char* const tables[] = {"GCMS", "GCXM", "DXGCF", "SBF",  "DWGC", "DWGCF", "FB",   "FBFX",
                                         "DECS", "FLCS", "QTXM",  "LXXM", "GF",   "YSJG",  "RGFJC"};
    int rows = 0;
    for (const char* table : tables)
        rows += count(QLatin1String(table), QStringLiteral("TBRID=?1"), {owner});
    return rows;
}

} // namespace bidreview::registrationtest
