#include "CliTestSupport.h"
#include "ParamNames.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace clitest {

namespace {

// A command's JSON and the keys its first object opens with, in the order the README lists them.
struct KeyOrder
{
    const char* label;
    QStringList args; // after the command name; "GCID" stands for the demo project
    QStringList keys;
};
BIDREVIEW_PRINT_CASE_LABEL(KeyOrder);

class JsonKeyOrderCli : public DemoProjectCli, public ::testing::WithParamInterface<KeyOrder>
{
};

// The object keys of a JSON text as they are written (numeric keys, the bidders' TBRIDs, left out).
QStringList WrittenKeys(const QString& json)
{
    static const QRegularExpression key(u"\"([a-z_]+)\":"_s);
    QStringList keys;
    for (const QRegularExpressionMatch& match : key.globalMatch(json))
        keys << match.captured(1);
    return keys;
}

TEST_P(JsonKeyOrderCli, WritesTheKeysInTheReadmeOrder)
{
    QStringList args = GetParam().args;
    args.replaceInStrings(u"GCID"_s, gcid);
    const CliResult result = run(args);
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(WrittenKeys(result.out).mid(0, GetParam().keys.size()).join(u' ').toStdString(),
              GetParam().keys.join(u' ').toStdString());
}

const KeyOrder kKeyOrders[] = {
    {"price comparison",
     {u"compare"_s, u"GCID"_s, u"--json"_s},
     {u"key"_s, u"code"_s, u"name"_s, u"unit"_s, u"control"_s, u"prices"_s, u"min"_s, u"max"_s, u"mean"_s,
      u"median"_s, u"cv"_s}},
    {"similarity",
     {u"similarity"_s, u"GCID"_s, u"--json"_s},
     {u"pairs"_s, u"a"_s, u"b"_s, u"score"_s, u"identical_price_share"_s, u"ratio_correlation"_s,
      u"close_ratio_share"_s, u"identical_errors"_s, u"identical_extra_items"_s, u"identical_missing_items"_s,
      u"identical_changes"_s, u"header_matches"_s}},
};

INSTANTIATE_TEST_SUITE_P(Table, JsonKeyOrderCli, ::testing::ValuesIn(kKeyOrders),
                         bidreview::test::NameFromLabel{});

} // namespace

} // namespace clitest
