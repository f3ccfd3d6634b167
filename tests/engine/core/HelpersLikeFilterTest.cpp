/*
 * Tests LikeFilter, which turns blank-separated search words into a "Like ?" condition with bound
 * values, by running the conditions against a small table. Each test gets a fresh database holding
 * a fixed list of names, including quote, percent and underscore characters, an empty string and a
 * NULL. A condition can be built from scratch or extended, and the tests check its SQL text, its
 * values and which rows it selects. Column names are validated before any SQL is built.
 */
#include "core/LikeFilter.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace bidreview::core;
using bidreview::store::Database;
using bidreview::store::RowSet;

namespace {

class HelpersLikeFilter : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Create mode builds a new database file inside the temporary folder, so each test starts
        // from the same rows.
        m_db = std::make_unique<Database>(m_dir.filePath(QStringLiteral("p.mdb")), Database::Mode::Create);
        m_db->executeScript(QStringLiteral("CREATE TABLE QD (ID INTEGER PRIMARY KEY, XMMC TEXT) STRICT"));
        // Rows get IDs in insertion order, 1 to 9 here and 10 for the NULL; the ID checks below
        // count on this.
        const char16_t* names[] = {u"it's",       u"100%纯",     u"100 pure", u"a_b", u"axb",
                                   u"钢筋混凝土", u"混凝土垫层", u"钢管",     u""};
        for (const char16_t* name : names)
            m_db->execute(QStringLiteral("insert into QD (XMMC) values (?1)"), {QString::fromUtf16(name)});
        m_db->execute(QStringLiteral("insert into QD (XMMC) values (null)"));
    }

    // Names the condition selects, in insertion order.
    QStringList select(const LikeCondition& filter)
    {
        // The condition text is appended after "where" and its values are bound in order, so the
        // words never become part of the SQL text.
        RowSet rows = m_db->query(QStringLiteral("select XMMC from QD where ") + filter.sql + u" order by ID",
                                  filter.values);
        QStringList names;
        for (; !rows.atEnd(); rows.next())
            names.append(rows.value(QStringLiteral("XMMC")).toString());
        return names;
    }

    QStringList search(const QString& words)
    {
        LikeCondition filter;
        // The "%" given here wraps each word on both sides, so "a b" becomes the values "%a%" and
        // "%b%".
        LikeFilter(QStringLiteral("XMMC"), words, QStringLiteral("%"), filter);
        return select(filter);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

QStringList TextsOf(std::initializer_list<const char16_t*> items)
{
    QStringList list;
    for (const char16_t* item : items)
        list.append(QString::fromUtf16(item));
    return list;
}

} // namespace

TEST_F(HelpersLikeFilter, WordsAreBoundAndKeepTheirPatternMeaning)
{
    const QStringList everything = TextsOf(
        {u"it's", u"100%纯", u"100 pure", u"a_b", u"axb", u"钢筋混凝土", u"混凝土垫层", u"钢管", u""});
    struct Case
    {
        const char16_t* words;
        QStringList names;
    };
    // "everything" holds the empty string but not NULL, since LIKE never matches NULL. Percent and
    // underscore inside words stay wildcards, so "a_b" also finds "axb". Repeated blanks add no
    // empty word. Quote-laden text is only bound as a value, finds nothing, and the table
    // survives.
    const Case cases[] = {
        {u"", everything},
        {u"'", TextsOf({u"it's"})},
        {u"it's", TextsOf({u"it's"})},
        {u"%", everything},
        {u"100%纯", TextsOf({u"100%纯"})},
        {u"100%", TextsOf({u"100%纯", u"100 pure"})},
        {u"a_b", TextsOf({u"a_b", u"axb"})},
        {u"混凝土", TextsOf({u"钢筋混凝土", u"混凝土垫层"})},
        {u"钢 混凝土", TextsOf({u"钢筋混凝土"})},
        {u"钢  管", TextsOf({u"钢管"})},
        {u"PURE", TextsOf({u"100 pure"})},
        {u"'; drop table QD; --", {}},
        {u"x' or '1'='1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search(QString::fromUtf16(c.words)), c.names) << QString::fromUtf16(c.words).toStdString();
    EXPECT_TRUE(m_db->tableExists(QStringLiteral("QD")));
}

TEST_F(HelpersLikeFilter, ExtendsOrReplacesACondition)
{
    LikeCondition filter;
    LikeFilter(QStringLiteral("XMMC"), QStringLiteral("a b"), QStringLiteral("%"), filter);
    // Each word adds its own LIKE, joined with "and", so a row must contain every word.
    EXPECT_EQ(filter.sql, u"XMMC Like ? and XMMC Like ?");
    EXPECT_EQ(filter.values, (QVariantList{QStringLiteral("%a%"), QStringLiteral("%b%")}));

    // Extending a condition that has its own values; numbered parameters stay in front of it.
    LikeCondition extended{QStringLiteral("ID > ?"), {2}};
    LikeFilter(QStringLiteral("QD.XMMC"), QStringLiteral("混凝土"), QStringLiteral("%"), extended);
    EXPECT_EQ(extended.sql, u"ID > ? and QD.XMMC Like ?");
    // The 7 is bound first for ?1. With ID > 2 and ID < 7, only rows 3 to 6 remain, and row 6 is
    // the one containing the word.
    RowSet rows = m_db->query(QStringLiteral("select XMMC from QD where ID < ?1 and ") + extended.sql,
                              QVariantList{7} + extended.values);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.value(QStringLiteral("XMMC")).toString(), u"钢筋混凝土");

    // Empty words replace whatever the condition held.
    LikeFilter(QStringLiteral("XMMC"), QString(), QStringLiteral("%"), extended);
    EXPECT_EQ(extended.sql, u"XMMC Like ?");
    EXPECT_EQ(extended.values, QVariantList{QStringLiteral("%")});
}

TEST(HelpersLikeFilterColumn, OnlyPlainColumnNames)
{
    // Accepted names are one identifier or a table-qualified identifier, with non-ASCII letters
    // allowed. A leading digit, blanks, quotes, extra points or a trailing point throw
    // std::invalid_argument before any SQL is built.
    for (const char16_t* column : {u"XMMC", u"QD.XMMC", u"_x1", u"名称"}) {
        LikeCondition filter;
        EXPECT_NO_THROW(
            LikeFilter(QString::fromUtf16(column), QStringLiteral("a"), QStringLiteral("%"), filter));
    }
    for (const char16_t* column :
         {u"", u"1abc", u"XMMC; drop table QD", u"a.b.c", u"XMMC Like", u"a.", u"x'"}) {
        LikeCondition filter;
        EXPECT_THROW(LikeFilter(QString::fromUtf16(column), QStringLiteral("a"), QStringLiteral("%"), filter),
                     std::invalid_argument)
            << QString::fromUtf16(column).toStdString();
    }
}
