/*
 * Implements the "bidder" command and its actions: add registers one bidder from files,
 * import-folder imports every bidder file found under the project's bill data folder, and
 * list-files prints or saves that found list as XML. import-list is dispatched to
 * BidderImportList. Each action opens a ProjectSession for the GCID with a CliPrompter, and that
 * prompter answers the engine's questions. CommandBidder takes the action word off the positional
 * arguments, so each action sees only its own arguments. Output on stdout is machine-readable
 * (IDs, tab-separated lines or XML), while notices and errors go to stderr.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "registration/BatchImport.h"
#include "registration/BidderFolders.h"
#include "registration/BidderImport.h"
#include "registration/BidderRegistration.h"
#include "registration/BidderSummary.h"
#include "registration/ControlProject.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::cli {

namespace {

// Thrown as the UsageError text for every malformed bidder command line, including an unknown or
// missing action.
const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] bidder add GCID NAME FILE [FILE...] [--no-order-match]\n"
    "       bidreview-cli [--home DIR] bidder import-folder GCID [--again] [--no-order-match]\n"
    "       bidreview-cli [--home DIR] bidder list-files GCID [--save FILE]\n"
    "       bidreview-cli [--home DIR] bidder import-list GCID FILE [--columns N,P,Q,M] [--start ROW] "
    "[--no-detect]\n"
    "  add imports one FILE per control-price project, in XMID order; a failed file adds nothing\n"
    "  import-folder skips the bidders registered already under the same name; --again adds them again");

// The registration, every file with the price limits, the matching and the ranking are one unit of work:
// a bidder missing one of its projects would stay in review with part of its total and rank as a cheap
// valid bid. The engine's own units become savepoints of it; its questions are answered from the script,
// so none waits while the project is locked.
int BidderAdd(CliContext& context, QStringList args, bool matchByOrder)
{
    // Needs at least GCID, NAME and one FILE.
    if (args.size() < 3)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err, matchByOrder);
    // The two takeFirst calls must run in this order, GCID then NAME. After them, args holds only
    // the files, so args.at(i) lines up with projects.at(i).
    ProjectSession session(context, args.takeFirst(), prompter);
    const QString name = args.takeFirst();
    const QList<registration::ControlProjectRow> projects = registration::ControlProjects(session.db());
    // Checked before the unit of work opens, so too many files writes nothing. For example, 3
    // files against 2 control-price projects prints "3 file(s) for 2" and returns 1. Fewer files
    // than projects passes this check.
    if (args.size() > projects.size()) {
        context.err << "error: " << args.size() << " file(s) for " << projects.size()
                    << " control-price project(s); add the control price first (control add)\n";
        return 1;
    }
    // Opened before RegisterBidder so that the new bidder row belongs to the same unit as its
    // files.
    store::UnitOfWork work(session.db());
    const qint64 bidder = registration::RegisterBidder(session.db(), name);
    // A non-positive ID means the name was refused. The return leaves the unit uncommitted.
    if (bidder <= 0) {
        context.err << QString::fromUtf16(registration::kBidderNameRequiredMessage) << "\n";
        return 1;
    }
    const registration::BidderImportOptions options = session.importOptions();
    // File i is imported into the bidder's project linked to control-price project i, in the order
    // ControlProjects returned them.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const registration::BidderImportResult result = registration::ImportBidderFile(
            session.db(), bidder, registration::LinkedBidderProject(session.db(), bidder, projects.at(i).id),
            args.at(i), options, prompter);
        // The first failing file ends the command with exit code 1, before commit. The files
        // already imported and the registration stay inside the uncommitted unit.
        if (!result.ok()) {
            context.err << "error: " << QDir::toNativeSeparators(args.at(i)) << ": " << result.failure
                        << " (bidder " << name << " not added, the project is unchanged)\n";
            return 1;
        }
    }
    // Reached only when every file imported. The new bidder's ID then goes to stdout as the
    // command's result.
    work.commit();
    context.out << bidder << "\n";
    return 0;
}

// Finds the bidder files under the bill data folder that the project's parameters name, and
// matches them to the control-price projects.
registration::BidderFileList SearchFiles(ProjectSession& session)
{
    const auto folders = registration::BatchImportFolders::fromParameters(session.data().parameters());
    // A missing folder throws before any search, and the message names the folder path so the user
    // can correct the parameters.
    if (!QFileInfo(folders.billDataPath()).isDir())
        throw store::DatabaseError(
            QStringLiteral(
                "no bill data folder: %1 (see 评标参数 XML文件导入基本目录, 招标编号, 清单数据目录)")
                .arg(QDir::toNativeSeparators(folders.billDataPath())));
    return registration::SearchBidderFiles(folders, registration::ControlProjects(session.db()));
}

// The bidders registered on stdout, those left out as registered already and the failures on stderr.
int ReportBatch(CliContext& context, const registration::BidderFileList& list,
                const registration::BatchImportResult& result)
{
    // index walks result.bidders, which is read as one ID per imported entry in list order, while
    // result.skipped is keyed by the entry's position b. For example, with entries 0 imported, 1
    // skipped and 2 imported, entry 2 prints result.bidders.at(1).
    int index = 0;
    for (int b = 0; b < list.bidders().size(); ++b) {
        const registration::BidderEntry& bidder = list.bidders().at(b);
        if (result.skipped.contains(b))
            context.err << "skipped: " << bidder.tbrmc
                        << " is registered already (--again imports it again)\n";
        else if (bidder.isImport)
            context.out << result.bidders.at(index++) << '\t' << LineField(bidder.tbrmc) << "\n";
    }
    for (const QString& failure : result.failures)
        context.err << "error: " << failure << "\n";
    // Any failure gives exit code 1, even when other bidders were registered and printed.
    return result.failures.isEmpty() ? 0 : 1;
}

int BidderImportFolder(CliContext& context, QStringList args, bool matchByOrder)
{
    // A script reruns a batch to pick up what failed; the bidders that came in the first time stay single.
    const bool again = context.options.isSet("again");
    // Exactly one positional argument, the GCID.
    if (args.size() != 1)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err, matchByOrder);
    ProjectSession session(context, args.first(), prompter);
    const registration::BidderFileList list = SearchFiles(session);
    // --again maps to ImportAgain; without it, bidders registered already under the same name are
    // skipped.
    const registration::BatchImportOptions options{session.importOptions(),
                                                   again ? registration::RegisteredBidders::ImportAgain
                                                         : registration::RegisteredBidders::Skip};
    const registration::BatchImportResult result =
        registration::StartBatchImport(session.db(), list, options, prompter);
    // A batch that did not start returns 1 without printing a report.
    if (!result.started)
        return 1;
    return ReportBatch(context, list, result);
}

int BidderListFiles(CliContext& context, QStringList args)
{
    // Read before the argument check. An absent --save leaves the path empty, which selects
    // stdout.
    const QString savePath = context.options.value("save").value_or(QString());
    if (args.size() != 1)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const registration::BidderFileList list = SearchFiles(session);
    if (savePath.isEmpty()) {
        // The list goes out as UTF-8 XML, the same form that list.save writes to a file.
        context.out << QString::fromUtf8(list.toXml());
        return 0;
    }
    try {
        list.save(savePath);
    } catch (const core::EngineError& e) {
        context.err << "error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// Dispatches on the first positional argument. No arguments give an empty action, which falls
// through to the usage error.
int CommandBidder(CliContext& context)
{
    QStringList args = context.args;
    // Matching by order is on unless --no-order-match was given. list-files and import-list do not
    // use it.
    const bool matchByOrder = !context.options.isSet("no-order-match");
    const QString action = args.isEmpty() ? QString() : args.takeFirst();
    if (action == QLatin1String("add"))
        return BidderAdd(context, args, matchByOrder);
    if (action == QLatin1String("import-folder"))
        return BidderImportFolder(context, args, matchByOrder);
    if (action == QLatin1String("list-files"))
        return BidderListFiles(context, args);
    if (action == QLatin1String("import-list"))
        return BidderImportList(context, args);
    throw UsageError{kUsage};
}

const CommandInfo& BidderCommand()
{
    // Built once on first call. The option list is what ParseCommandArguments declares to the
    // parser and what the help text prints, so an option a bidder action reads must also be listed
    // here.
    static const CommandInfo info{
        "bidder",
        CommandBidder,
        "bidder add GCID NAME FILE... [--no-order-match] | import-folder GCID [--again] | list-files GCID "
        "[--save FILE] | import-list GCID FILE [--columns N,P,Q,M] [--start ROW] [--no-detect]",
        {{"no-order-match", nullptr,
          "add: link the files to the control-price projects by name only, not by their order"},
         {"again", nullptr,
          "import-folder: register bidders already registered under the same name once more"},
         {"save", "FILE", "list-files: write the list to FILE"},
         {"columns", "N,P,Q,M",
          "import-list: the columns of name, price, quality and project manager, counted from 1"},
         {"start", "ROW", "import-list: the first row of bidders, counted from 0"},
         {"no-detect", nullptr, "import-list: do not look for a header row"}},
        "bidreview-cli bidder add 1 东南建设 东南建设.xml"};
    return info;
}

} // namespace bidreview::cli
