#pragma once

#include <QHash>
#include <QString>
#include <memory>

namespace bidreview::core {
class SysConfig;
}

namespace bidreview::ui {

// Where a file dialog starts: the folder the user last chose for the same purpose (the dialog's
// caption), else the default folder. With a settings file the folders are kept there and outlive the
// program; without one they last as long as this object.
class FolderMemory final
{
  public:
    FolderMemory();
    FolderMemory(const QString& settingsPath, QString defaultFolder);
    ~FolderMemory();
    FolderMemory(const FolderMemory&) = delete;
    FolderMemory& operator=(const FolderMemory&) = delete;

    // A folder that still exists, or empty (the dialog then starts where Qt starts it).
    QString startFolder(const QString& purpose) const;
    void remember(const QString& purpose, const QString& folder);

  private:
    QString keptFolder(const QString& purpose) const;

    std::unique_ptr<core::SysConfig> m_settings;
    QString m_defaultFolder;
    QHash<QString, QString> m_session;
};

} // namespace bidreview::ui
