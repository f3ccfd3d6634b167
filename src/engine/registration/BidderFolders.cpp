/*
 * Finds bid files in the batch import folders and assigns each to a control-price project by name.
 * SearchBidderFiles lists the subfolders of the bill data path and makes every one except the
 * tenderee folder a ticked bidder with its XML files. AssignControlProjects then derives each
 * file's project name with ControlProjectNameOfFile, and ChooseControlProject looks that name up
 * among the control projects without regard to case.
 */
#include "registration/BidderFolders.h"

#include "core/EvaluationParameters.h"
#include "core/FileLists.h"

#include <QDir>

namespace bidreview::registration {

namespace {

const ControlProjectRow* ProjectNamed(const QString& name, const QList<ControlProjectRow>& projects)
{
    // The first match wins. The returned pointer points into the caller's list and is valid only
    // while that list is unchanged.
    for (const ControlProjectRow& project : projects)
        if (project.name.compare(name, Qt::CaseInsensitive) == 0)
            return &project;
    return nullptr;
}

QString WithoutSuffix(const QString& name, const QString& suffix)
{
    // endsWith compares with case. Each suffix is tried once in fixed order, so "A(投标)(控制价)"
    // becomes "A(投标)", because "(控制价)" is removed only after the "(投标)" check has passed.
    return name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
}

} // namespace

QString ControlProjectNameOfFile(const QString& path)
{
    QString name = core::FileBaseName(path);
    for (const char16_t* suffix : {u"(投标)", u"(投标报价)", u"(控制价)"})
        name = WithoutSuffix(name, QString::fromUtf16(suffix));
    return name;
}

BatchImportFolders BatchImportFolders::fromParameters(const core::EvaluationParameters& parameters)
{
    return {parameters.importBaseFolder, parameters.tenderNumber, parameters.billDataFolder,
            parameters.tendererFolder};
}

QString BatchImportFolders::billDataPath() const
{
    // The folders are often typed on Windows; a backslash separates there whatever the platform.
    QString base = baseFolder;
    // For example, base "D:\bids\" becomes "D:/bids" before tender number and folder are appended,
    // giving "D:/bids/T01/Data".
    base.replace(u'\\', u'/');
    if (base.endsWith(u'/'))
        base.chop(1);
    // cleanPath removes doubled separators and resolves "." and "..".
    return QDir::cleanPath(base + u'/' + tenderNumber + u'/' + billDataFolder);
}

QString BatchImportFolders::tendererPath() const
{
    return billDataPath() + u'/' + tendererFolder;
}

BidderFileList SearchBidderFiles(const BatchImportFolders& folders,
                                 const QList<ControlProjectRow>& controlProjects)
{
    BidderFileList list;
    const QString root = folders.billDataPath();
    for (const QString& folder : core::ListFolders(root)) {
        // The tenderee folder is recognised by base name without regard to case.
        if (core::FileBaseName(folder).compare(folders.tendererFolder, Qt::CaseInsensitive) == 0)
            continue;
        BidderEntry bidder;
        bidder.tbrmc = core::FileBaseName(folder);
        QStringList files;
        core::ListFiles(root + u'/' + folder, QStringLiteral("*.xml"), files, true, false);
        for (const QString& path : files)
            bidder.files.append({path, QString(), 0, true});
        list.bidders().append(bidder);
    }
    AssignControlProjects(list, controlProjects);
    return list;
}

void AssignControlProjects(BidderFileList& list, const QList<ControlProjectRow>& controlProjects)
{
    for (BidderEntry& bidder : list.bidders())
        for (BidderFileEntry& file : bidder.files)
            ChooseControlProject(file, ControlProjectNameOfFile(file.tbrFileName), controlProjects);
}

void ChooseControlProject(BidderFileEntry& file, const QString& projectName,
                          const QList<ControlProjectRow>& controlProjects)
{
    const ControlProjectRow* project = ProjectNamed(projectName, controlProjects);
    // An unknown name clears both fields, so isAssigned() turns false.
    file.zbrFileName = project ? project->name : QString();
    file.dyid = project ? project->id : 0;
}

} // namespace bidreview::registration
