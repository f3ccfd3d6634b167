#include "Commands.h"
#include "stages/ReviewStages.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The README's command lines ("    bidreview-cli [--home DIR] NAME ...", "NAME|NAME ..." for two commands
// of one form) by command name, joined.
QMap<QString, QString> ReadmeCommandLines()
{
    QFile file(QStringLiteral(BIDREVIEW_TEST_DATA "/../../README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression line(
        u"^    bidreview-cli (?:\\[--home DIR\\] )?([a-z-]+(?:\\|[a-z-]+)*)(.*)$"_s);
    QMap<QString, QString> lines;
    for (const QString& text : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
            for (const QString& name : match.captured(1).split(u'|'))
                lines[name] += match.captured(2) + u'\n';
    return lines;
}

// The options named in a text, without the home folder every command takes.
QSet<QString> OptionsIn(const QString& text)
{
    static const QRegularExpression option(u"--[a-z][a-z-]*"_s);
    QSet<QString> options;
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        options.insert(match.captured());
    options.remove(u"--home"_s);
    return options;
}

QSet<QString> DeclaredOptions(const bidreview::cli::CommandInfo& command)
{
    QSet<QString> options;
    for (const bidreview::cli::OptionInfo& option : command.options)
        options.insert(u"--"_s + QLatin1String(option.name));
    return options;
}

QString Listed(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(u' ');
}

} // namespace

// The general help lists the commands' usage lines; the README must show the same commands with the same
// options, or a user reading one misses what the other offers.
TEST(CommandListReadme, ListsEveryCommandOfTheHelpWithItsOptions)
{
    const QMap<QString, QString> readme = ReadmeCommandLines();
    QSet<QString> helpNames;
    for (const bidreview::cli::CommandInfo* command : bidreview::cli::AllCommands()) {
        const QString name = QString::fromUtf8(command->name);
        helpNames.insert(name);
        ASSERT_TRUE(readme.contains(name)) << "README misses " << command->name;
        EXPECT_EQ(Listed(OptionsIn(readme.value(name))), Listed(DeclaredOptions(*command))) << command->name;
        EXPECT_EQ(Listed(OptionsIn(QString::fromUtf8(command->usage))), Listed(DeclaredOptions(*command)))
            << command->name;
    }
    const QList<QString> readmeNames = readme.keys();
    EXPECT_EQ(Listed(QSet<QString>(readmeNames.begin(), readmeNames.end())), Listed(helpNames));
}

// The review line names every stage a user can run, the result screen's score included.
TEST(CommandListReadme, ReviewLineNamesEveryStage)
{
    const QString review = ReadmeCommandLines().value(u"review"_s);
    for (const QString& stage : bidreview::stages::ReviewStageNames())
        EXPECT_TRUE(review.contains(QRegularExpression(u"\\b"_s + stage + u"\\b"_s))) << stage.toStdString();
}
