#pragma once

#include "bidfile/BidFileParts.h"

#include <QString>
#include <QStringList>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::bidfile {

inline constexpr char16_t kMergeCaption[] = u"合并XML";
inline constexpr char16_t kMergeNameRequiredMessage[] = u"请输入合并后工程名称";
inline constexpr char16_t kNoSingleProjectMessage[] = u"没有找到单项工程节点";

struct MergeRequest
{
    QString mainFile;
    QStringList secondaryFiles; // appended in this order
    BidFilePart by = BidFilePart::SingleProject;
    QString name; // "合并后工程名称:": the merged project's name and the file's
};

// Where a merge writes: the main file's folder + the name made fit for a file name + ".xml".
QString MergeTargetPath(const QString& mainFile, const QString& name);

// "合并(&M)": appends the single projects (renumbered after the main file's) or the unit projects (into
// the main file's first single project) of every secondary file to the main file, brings the summary
// and the totals in line, names the project and writes the result to MergeTargetPath in the main file's
// encoding, whole or not at all. An existing file there is replaced only when the user says so
// ("文件“…”已存在，是否覆盖？"). Returns the path written, or "" when the user kept the existing file.
// Raises core::EngineError for an empty name, a file that cannot be read or a failed write; nothing is
// written then.
QString MergeBidFiles(const MergeRequest& request, core::Prompter& prompter);

} // namespace bidreview::bidfile
