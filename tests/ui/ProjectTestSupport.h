#pragma once

#include "ShellTestSupport.h"

#include "core/SysConfig.h"
#include "registration/DemoProject.h"
#include "store/Database.h"
#include "store/EvaluationParameterStore.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"

#include <QVariant>
#include <memory>

namespace shelltest {

// A home with one open project and the demo's bid files written below it (control price of two
// single projects, six bidders laid out for the folder batch import). With fill, the control price
// and the bidders are imported as well, as the command "demo" does.
struct ProjectHome : Home
{
    bidreview::core::SysConfig settings{home.settingsPath()};
    bidreview::registration::DemoBidFiles files;
    qint64 projectId = 0;

    explicit ProjectHome(bool fill = false)
    {
        const bidreview::store::ProjectInput input{
            bidreview::store::NextProjectNumber(data->registry()), QStringLiteral("测试工程"),
            bidreview::core::EvaluationParameters::kLowestPriceMethod, QString()};
        projectId = bidreview::store::CreateProject(*data, input);
        bidreview::store::OpenProject(*data, projectId);
        files = bidreview::registration::WriteDemoBidFiles(dir.filePath(QStringLiteral("投标文件")));
        bidreview::core::EvaluationParameters& parameters = data->parameters();
        parameters.importBaseFolder = files.folders.baseFolder;
        parameters.tenderNumber = files.folders.tenderNumber;
        parameters.billDataFolder = files.folders.billDataFolder;
        parameters.tendererFolder = files.folders.tendererFolder;
        bidreview::store::SaveEvaluationParameters(db(), parameters);
        if (fill)
            bidreview::registration::FillDemoProject(db(), files, {}, prompter);
    }

    bidreview::store::Database& db() { return data->project(); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
};

} // namespace shelltest
