#include "CliTestSupport.h"
#include "ParamNames.h"
#include "store/Database.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace clitest {

namespace {

// A value a user typed that the program must refuse rather than wrap, read as 0 or store as it is.
struct RefusedValue
{
    const char* label;
    QStringList args; // after the command name; "GCID" stands for the demo project
    int code;         // 2: wrong usage, 1: refused by the engine
    QString named;    // what the message must name
};
BIDREVIEW_PRINT_CASE_LABEL(RefusedValue);

class ValueChecksCli : public DemoProjectCli, public ::testing::WithParamInterface<RefusedValue>
{
  protected:
    // What a refused value must leave alone: the bidders' codes and the evaluation parameters.
    QString state() { return run({u"bidders"_s, gcid}).out + run({u"param"_s, gcid}).out; }
};

TEST_P(ValueChecksCli, IsRefusedNamingTheValueAndChangesNothing)
{
    const RefusedValue& c = GetParam();
    QStringList args = c.args;
    args.replaceInStrings(u"GCID"_s, gcid);
    const QString before = state();
    const CliResult result = run(args);
    EXPECT_EQ(result.code, c.code) << result.out.toStdString() << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(c.named)) << result.err.toStdString();
    EXPECT_EQ(state(), before);
}

const RefusedValue kRefused[] = {
    {"reject code that wraps to a screen code",
     {u"reject"_s, u"GCID"_s, u"2"_s, u"4294967301"_s},
     2,
     u"4294967301"_s},
    {"reject code of no screen", {u"reject"_s, u"GCID"_s, u"2"_s, u"17"_s}, 2, u"17"_s},
    {"reject bidder given as text", {u"reject"_s, u"GCID"_s, u"2x"_s, u"9"_s}, 2, u"2x"_s},
    {"unreject a code the bidder does not hold",
     {u"unreject"_s, u"GCID"_s, u"2"_s, u"7"_s},
     1,
     u"状态代码是 0"_s},
    {"vote code outside the judges reviews",
     {u"vote"_s, u"GCID"_s, u"7"_s, u"1"_s, u"2"_s, u"yes"_s},
     2,
     u"7"_s},
    {"project id beyond any integer",
     {u"bidders"_s, u"99999999999999999999"_s},
     2,
     u"99999999999999999999"_s},
    {"evaluation method 7", {u"param"_s, u"GCID"_s, u"评标办法"_s, u"7"_s}, 1, u"7"_s},
    {"benchmark bound nan", {u"param"_s, u"GCID"_s, u"基准价上限"_s, u"nan"_s}, 1, u"nan"_s},
    {"Q value infinite", {u"param"_s, u"GCID"_s, u"高于基准价Q值"_s, u"inf"_s}, 1, u"inf"_s},
    {"Q value negative", {u"param"_s, u"GCID"_s, u"低于基准价Q值"_s, u"-1"_s}, 1, u"-1"_s},
    {"fee comparison type 2", {u"param"_s, u"GCID"_s, u"不可竞争费比较类型"_s, u"2"_s}, 1, u"2"_s},
    {"fee comparison scope 3", {u"param"_s, u"GCID"_s, u"不可竞争费比较范围"_s, u"3"_s}, 1, u"3"_s},
    {"K over 100", {u"param"_s, u"GCID"_s, u"基准价K值"_s, u"101"_s}, 1, u"101"_s},
    {"stored K infinite", {u"param"_s, u"GCID"_s, u"K"_s, u"-inf"_s}, 1, u"-inf"_s},
    {"lowest price K of 1000 percent", {u"lowest-price"_s, u"GCID"_s, u"1000"_s}, 2, u"1000"_s},
    {"comparison cv nan", {u"compare"_s, u"GCID"_s, u"--cv"_s, u"nan"_s}, 2, u"nan"_s},
    {"consumption mode 4", {u"consumption"_s, u"GCID"_s, u"2"_s, u"--mode"_s, u"4"_s}, 2, u"4"_s},
};

INSTANTIATE_TEST_SUITE_P(Table, ValueChecksCli, ::testing::ValuesIn(kRefused),
                         bidreview::test::NameFromLabel{});

class LineOutputCli : public DemoProjectCli
{
};

// A name with a tab or a line break stays on its bidder's line, written as \t and \n.
TEST_F(LineOutputCli, EscapesTabsAndLineBreaksOfNames)
{
    const QDir projects(QDir(m_home.path()).filePath(u"评标工程"_s));
    const QStringList files = projects.entryList({u"*.mdb"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 1);
    {
        bidreview::store::Database db(projects.filePath(files.first()));
        db.execute(u"UPDATE TBR SET TBR=?1 WHERE TBRID=2"_s, {u"甲\t公司\n分部\\"_s});
    }
    const QStringList lines = run({u"bidders"_s, gcid}).out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList bidder = lines.filter(QRegularExpression(u"^2\t"_s));
    ASSERT_EQ(bidder.size(), 1) << run({u"bidders"_s, gcid}).out.toStdString();
    EXPECT_TRUE(bidder.first().contains(u"甲\\t公司\\n分部\\\\"_s)) << bidder.first().toStdString();
    EXPECT_EQ(bidder.first().count(u'\t'), 4);
}

// The unreject of the screen's own code puts the bidder back; a void bid is never returned by a tick.
TEST_F(LineOutputCli, UnrejectActsOnlyOnItsOwnCode)
{
    ASSERT_EQ(run({u"reject"_s, gcid, u"2"_s, u"9"_s}).code, 0);
    const CliResult other = run({u"unreject"_s, gcid, u"2"_s, u"7"_s});
    EXPECT_EQ(other.code, 1);
    EXPECT_TRUE(other.err.contains(u"状态代码是 9"_s)) << other.err.toStdString();
    EXPECT_EQ(run({u"unreject"_s, gcid, u"2"_s, u"9"_s}).out, u"2\t0\n"_s);
}

} // namespace

} // namespace clitest
