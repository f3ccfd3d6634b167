#include "shell/FolderMemory.h"

#include "core/SysConfig.h"

#include <QDir>

namespace bidreview::ui {

FolderMemory::FolderMemory() = default;

// A settings object of its own: the settings read the file for every folder, so what another object
// writes meanwhile is seen, and the memory does not depend on the main window's lifetime.
FolderMemory::FolderMemory(const QString& settingsPath, QString defaultFolder)
    : m_settings(std::make_unique<core::SysConfig>(settingsPath)), m_defaultFolder(std::move(defaultFolder))
{
}

FolderMemory::~FolderMemory() = default;

QString FolderMemory::keptFolder(const QString& purpose) const
{
    if (const auto found = m_session.constFind(purpose); found != m_session.constEnd())
        return found.value();
    return m_settings ? m_settings->lastFolder(purpose) : QString();
}

QString FolderMemory::startFolder(const QString& purpose) const
{
    for (const QString& folder : {keptFolder(purpose), m_defaultFolder})
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    return {};
}

// A folder that cannot be written to the settings is still the start of the next dialog this session.
void FolderMemory::remember(const QString& purpose, const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString cleaned = QDir::cleanPath(folder);
    if (m_settings && m_settings->setLastFolder(purpose, cleaned))
        m_session.remove(purpose);
    else
        m_session.insert(purpose, cleaned);
}

} // namespace bidreview::ui
