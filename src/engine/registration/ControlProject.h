#pragma once

#include "bidfile/ImportOptions.h"

#include <QList>
#include <QString>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

inline constexpr char16_t kControlProjectNameRequiredMessage[] = u"项目名称不能为空";
inline constexpr char16_t kFileMissingMessage[] = u"文件不存在，请重新选择！";
inline constexpr char16_t kXmlFileFilter[] = u"XML文件(*.xml)|*.xml|所有文件(*.*)|*.*";
inline constexpr qint64 kAllControlProjects = -1;

// A project row of the control price.
struct ControlProjectRow
{
    qint64 id = 0; // XMID
    QString name;  // XMMC
};

// TBRID of the control price, 0 while the project has none.
qint64 ControlPriceId(store::Database& db);
// The control-price row, appended when there is none; its TBRID.
qint64 EnsureControlPriceRow(store::Database& db);
// The control price's project rows in XMID order.
QList<ControlProjectRow> ControlProjects(store::Database& db);

struct ControlProjectResult
{
    qint64 controlId = 0; // C, also when nothing was added
    qint64 projectId = 0; // XMID of the new project; 0 when nothing was added
    QString failure;      // why nothing was added, for logs and the command line
    bool ok() const { return projectId > 0; }
};

// "增加工程(&I)": a control-price project named `name` from `file`, an empty project row linked to it
// for every registered bidder, the file imported into it, then the price limits of all bidders.
// A missing file is asked for again through the prompter. When no file is given or the import fails
// nothing is kept (the new rows are taken back), so the user can simply try again. One unit of work.
ControlProjectResult AddControlProject(store::Database& db, const QString& name, const QString& file,
                                       const bidfile::ImportOptions& options, core::Prompter& prompter);

// The rows only, without the import: the control-price project row and one linked project row per
// bidder. Returns the new XMID. Runs inside the caller's unit of work.
qint64 AddControlProjectRows(store::Database& db, qint64 controlId, const QString& name);

// Deletes the control-price project `project` with the bidders' project rows linked to it and all
// their imported data, then recomputes every owner's total; kAllControlProjects deletes each of them.
// The caller recomputes the lowest control price and applies the price limits. One unit of work.
void DeleteControlProject(store::Database& db, qint64 project);

// "删除工程" of the control price: DeleteControlProject, then the admission of every bidder, since the
// price limits moved with the control price. One unit of work.
void RemoveControlProject(store::Database& db, qint64 project);

// Renames a control-price project together with the bidders' rows linked to it.
void RenameControlProject(store::Database& db, qint64 project, const QString& name);

} // namespace bidreview::registration
