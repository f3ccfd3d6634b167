/*
 * Splits bid files apart and merges them. Both commands read --by into a BidFilePart, single
 * project by default, and answer questions through a CliPrompter on the error stream. split passes
 * each file in turn to SplitBidFile and prints every path it returns. merge builds a MergeRequest
 * from the main file, the secondary files and the name. It prints the one path written, or an
 * error naming the target when nothing was written.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "bidfile/MergeBidFiles.h"
#include "bidfile/SplitBidFile.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::cli {

namespace {

const QString kSplitUsage = QStringLiteral("usage: bidreview-cli split [--by single|unit] FILE...");
const QString kMergeUsage = QStringLiteral(
    "usage: bidreview-cli merge [--by single|unit] [--name NAME] [--overwrite] MAIN SECONDARY...\n"
    "  writes MAIN's folder + NAME + \".xml\" (NAME: MAIN's base name by default); an existing file is\n"
    "  replaced only with --overwrite");

// What "--by single|unit" asks for.
bidfile::BidFilePart PartOf(const CommandOptions& options, const QString& usage)
{
    // An absent --by and "single" both select SingleProject. Any other value, such as "units",
    // raises the calling command's own usage text.
    const std::optional<QString> value = options.value("by");
    if (!value)
        return bidfile::BidFilePart::SingleProject;
    if (value == QLatin1String("single"))
        return bidfile::BidFilePart::SingleProject;
    if (value == QLatin1String("unit"))
        return bidfile::BidFilePart::UnitProject;
    throw UsageError{usage};
}

} // namespace

// split [--by single|unit] FILE...: every path written, one a line.
int CommandSplit(CliContext& context)
{
    QStringList args = context.args;
    const bidfile::BidFilePart by = PartOf(context.options, kSplitUsage);
    // A first argument that begins with "--" is refused, not taken as a file name.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw UsageError{kSplitUsage};
    CliPrompter prompter(context.err);
    // Files are handled in the order given, and paths are printed as each file is split.
    for (const QString& file : args)
        for (const QString& path : bidfile::SplitBidFile(file, by, prompter))
            context.out << QDir::toNativeSeparators(path) << "\n";
    return 0;
}

// merge [--by single|unit] [--name NAME] [--overwrite] MAIN SECONDARY...: the path written.
int CommandMerge(CliContext& context)
{
    QStringList args = context.args;
    bidfile::MergeRequest request;
    request.by = PartOf(context.options, kMergeUsage);
    const bool overwrite = context.options.isSet("overwrite");
    const std::optional<QString> name = context.options.value("name");
    // At least MAIN and one SECONDARY are required.
    if (args.size() < 2 || args.first().startsWith(QLatin1String("--")))
        throw UsageError{kMergeUsage};
    request.mainFile = args.takeFirst();
    request.secondaryFiles = args;
    // The default name is MAIN's complete base name: "主体.xml" gives "主体", and "a.b.xml" gives
    // "a.b".
    request.name = name ? *name : QFileInfo(request.mainFile).completeBaseName();
    CliPrompter prompter(context.err);
    // With --overwrite, every question the merge asks through the prompter is confirmed, including
    // the replacement of an existing file described in the usage text.
    if (overwrite)
        prompter.confirmEveryQuestion();
    const QString written = bidfile::MergeBidFiles(request, prompter);
    // An empty result is reported as an existing target. The message rebuilds the target path from
    // the same main file and name.
    if (written.isEmpty()) {
        context.err << "error: "
                    << QDir::toNativeSeparators(bidfile::MergeTargetPath(request.mainFile, request.name))
                    << " exists; --overwrite replaces it\n";
        return 1;
    }
    context.out << QDir::toNativeSeparators(written) << "\n";
    return 0;
}

const CommandInfo& SplitCommand()
{
    static const CommandInfo info{
        "split",
        CommandSplit,
        "split [--by single|unit] FILE...  one bid file per single or unit project",
        {{"by", "single|unit", "split by single project (the default) or by unit project"}},
        "bidreview-cli split --by unit 投标文件.xml"};
    return info;
}

const CommandInfo& MergeCommand()
{
    static const CommandInfo info{
        "merge",
        CommandMerge,
        "merge [--by single|unit] [--name NAME] [--overwrite] MAIN SECONDARY...  append bid files to MAIN",
        {{"by", "single|unit", "append single projects (the default) or unit projects"},
         {"name", "NAME", "the merged file's base name (MAIN's by default)"},
         {"overwrite", nullptr, "replace an existing merged file"}},
        "bidreview-cli merge --name 合并 主体.xml 附属.xml"};
    return info;
}

} // namespace bidreview::cli
