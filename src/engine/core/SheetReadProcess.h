#pragma once

#include "core/SheetReadCommand.h"

namespace bidreview::core {

// What the reading process may take before it is stopped.
struct SheetReadLimits
{
    qint64 memoryBytes = qint64(512) << 20;
    int timeoutMs = 20000;
};

// Reads a workbook file in a separate process: the running executable with its hidden sub-command
// `command` (SheetReadCommand.h). The readers' libraries never meet an untrusted file inside the
// program, so a crash, the memory limit or the time limit ends only that process and the file is
// refused with core::EngineError "文件无法读取：<file>" and the details; a file the reader refuses
// gives the reader's own message.
class SheetReadProcess final
{
  public:
    explicit SheetReadProcess(QString command = QString::fromLatin1(kSheetReadCommand),
                              SheetReadLimits limits = {});

    SheetCells read(const QString& path) const;

  private:
    QString m_command;
    SheetReadLimits m_limits;
};

} // namespace bidreview::core
