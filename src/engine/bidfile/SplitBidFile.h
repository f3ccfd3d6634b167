#pragma once

#include "bidfile/BidFileParts.h"

#include <QString>
#include <QStringList>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::bidfile {

inline constexpr char16_t kSplitDoneMessage[] = u"拆分XML文件成功";
inline constexpr char16_t kSplitCaption[] = u"拆分XML";
// The file types the split and merge windows open.
inline constexpr char16_t kSplitMergeFileFilter[] = u"xml文件(*.xml)|*.xml|所有文件(*.*)|*.*";

// "拆分(&M)": writes one file per single project (named after it) or per unit project (single
// project name + "(" + unit name + ").xml") into the source's folder, each keeping the source's
// encoding, layout and everything outside the parts left out and the totals brought in line. A name
// taken by an existing file gets the part's position appended; the source and the files written by
// this run are never written over. Each file is written whole or not at all. Returns the paths
// written, in order. Raises core::EngineError when the source cannot be read or a file cannot be
// written; the message then names the files written before.
QStringList SplitBidFile(const QString& path, BidFilePart by, core::Prompter& prompter);

} // namespace bidreview::bidfile
