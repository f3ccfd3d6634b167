#pragma once

#include "bidfile/BidderImport.h"

#include <QString>

class QWidget;

namespace bidreview::core {
class Prompter;
class TSysConfig;
} // namespace bidreview::core
namespace bidreview::store {
class DataModule;
class Database;
} // namespace bidreview::store

namespace bidreview::ui {

class WidgetPrompter;

// The import settings of this workstation and the open project. When the user asks for the manual
// structure matching after an import, the dialog "匹配工程结构" opens over `parent`.
bidfile::BidderImportOptions DesktopImportOptions(const core::TSysConfig& settings, store::DataModule& data,
                                                  QWidget* parent);

// Opens the manual structure matching of one bidder project, modal over parent.
void OpenStructureMatching(store::Database& db, qint64 bidder, qint64 project, QWidget* parent);

// For the lifetime of the scope, progress reports of the engine go to a window with this caption
// (the import of one file: "导入 " + its name). Prompters without a window (tests) ignore it.
class ProgressCaptionScope final
{
public:
    ProgressCaptionScope(core::Prompter& prompter, const QString& caption);
    ~ProgressCaptionScope();
    ProgressCaptionScope(const ProgressCaptionScope&) = delete;
    ProgressCaptionScope& operator=(const ProgressCaptionScope&) = delete;

private:
    WidgetPrompter* m_prompter;
};

} // namespace bidreview::ui
