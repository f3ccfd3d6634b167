#pragma once

#include "registration/BidderFileList.h"
#include "registration/ControlProject.h"

#include <QList>
#include <QString>

namespace bidreview::core {
struct EvaluationParameters;
}

namespace bidreview::registration {

// The control-price project a bid file belongs to, by its name: the file name without folder and
// extension, without a trailing "(投标)", then "(投标报价)", then "(控制价)" (each at most once).
QString ControlProjectNameOfFile(const QString& path);

// The folders of the batch imports: base \ tender number \ bill data folder; inside it the tenderee
// folder holds the control-price files and every other subfolder the bid files of one bidder.
struct BatchImportFolders
{
    QString baseFolder;     // "XML文件导入基本目录"
    QString tenderNumber;   // "招标编号"
    QString billDataFolder; // "清单数据目录"
    QString tendererFolder; // "招标人目录"

    static BatchImportFolders fromParameters(const core::EvaluationParameters& parameters);
    // The folder both batch imports read.
    QString billDataPath() const;
    QString tendererPath() const;
};

// "搜索投标人工程": one ticked bidder per subfolder of the bill data folder except the tenderee folder
// (named after the subfolder), with its XML files ticked, each assigned to the control-price project
// of its name where there is one.
BidderFileList SearchBidderFiles(const BatchImportFolders& folders,
                                 const QList<ControlProjectRow>& controlProjects);

// Assigns every file of the list to the control-price project of its name, or leaves it unassigned.
void AssignControlProjects(BidderFileList& list, const QList<ControlProjectRow>& controlProjects);

// The user's choice of a control-price project for one file, by name; an unknown name unassigns it.
void ChooseControlProject(BidderFileEntry& file, const QString& projectName,
                          const QList<ControlProjectRow>& controlProjects);

} // namespace bidreview::registration
