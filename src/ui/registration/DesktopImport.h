#pragma once

#include "registration/BidderImport.h"

#include <QString>

class QWidget;

namespace bidreview::core {
class Prompter;
class SysConfig;
} // namespace bidreview::core
namespace bidreview::store {
class DataModule;
class Database;
} // namespace bidreview::store

namespace bidreview::ui {

// The import settings of this workstation and the open project. When the user asks for the manual
// structure matching after an import, the dialog "匹配工程结构" opens over `parent`.
registration::BidderImportOptions DesktopImportOptions(const core::SysConfig& settings,
                                                       store::DataModule& data, QWidget* parent);

// Opens the manual structure matching of one bidder project, modal over parent.
void OpenStructureMatching(store::Database& db, qint64 bidder, qint64 project, QWidget* parent);

} // namespace bidreview::ui
