/*
 * Builds a two-tab screen: a settings page (method radio buttons, four percentage fields, two
 * decimal-count fields, two checkboxes and an apply button) and a totals chart tab. On each show,
 * unless edits are pending, it reloads the project's evaluation parameters into the shared
 * parameters object and fills the fields. It then remembers the stored-form texts in m_shown and
 * the checkbox state in m_shownConsumption. changedValues compares fieldValues to m_shown by
 * parameter name, so apply writes only parameters whose text differs. mayLeave offers to apply or
 * revert pending edits; apply saves the consumption setting apart from the parameters.
 */
#include "workspace/ProjectOverviewScreen.h"
#include "shell/GuardedAction.h"

#include "analysis/TotalsChartTab.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"
#include "core/Prompter.h"
#include "core/SysConfig.h"
#include "shell/Messages.h"
#include "store/DataModule.h"
#include "store/EvaluationParameterStore.h"
#include "workspace/ProjectWorkspace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bidreview::ui {

namespace {

// Shared look of every value field; the object name is what lookups by name find.
QLineEdit* ValueEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(110);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Percentages are shown as plain decimal text, without grouping or trailing zeros.
QString PercentText(double value)
{
    return core::FloatText(value);
}

} // namespace

ProjectOverviewScreen::ProjectOverviewScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TfrmGCGK"));
    setWindowTitle(QStringLiteral("基本信息"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(buildPage(), QStringLiteral("基本设置"));
    tabs->addTab(new TotalsChartTab(context, tabs), QStringLiteral("投标总价图"));
    layout->addWidget(tabs);
}

QWidget* ProjectOverviewScreen::buildMethodGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("评标办法"), parent);
    group->setObjectName(QStringLiteral("rgPBBF"));
    auto* row = new QHBoxLayout(group);
    // Button ids are the evaluation method values themselves: loadValues checks
    // button(p.evaluationMethod) and fieldValues stores checkedId(), so id 0 and id 1 must stay in
    // the order of captions.
    m_method = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("经评审最低价投标价中标法"), QStringLiteral("综合评估法")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), group);
        button->setObjectName(QStringLiteral("rbMethod%1").arg(i));
        m_method->addButton(button, i);
        row->addWidget(button);
        row->addSpacing(24);
    }
    row->addStretch(1);
    return group;
}

QWidget* ProjectOverviewScreen::buildParameterGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("参数设置"), parent);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int row = 0;
    // Puts caption, field and optional unit in columns 0 to 2 of the current row and advances it;
    // the label is returned so a caller can hide the row.
    auto addRow = [&](const QString& caption, QLineEdit* edit, const QString& unit) {
        auto* label = new QLabel(caption, group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit, group), row, 2);
        ++row;
        return label;
    };
    const QString percent = QStringLiteral("%");
    m_mainItemDrop = ValueEdit(group, QStringLiteral("edtZYXMXJBL"));
    m_reasonableItemDrop = ValueEdit(group, QStringLiteral("edtHLXMXJBL"));
    m_mainMaterialDrop = ValueEdit(group, QStringLiteral("edtZYCLXJBL"));
    m_mainMeasureDrop = ValueEdit(group, QStringLiteral("edtZYCSXMXJBL"));
    m_feeTotalDecimals = ValueEdit(group, QStringLiteral("edtBKJZFXSW"));
    m_correctionDecimals = ValueEdit(group, QStringLiteral("edtSSXXZXSW"));
    addRow(QStringLiteral("主要分部分项下降比例："), m_mainItemDrop, percent);
    addRow(QStringLiteral("合理项目清单下降比例："), m_reasonableItemDrop, percent);
    addRow(QStringLiteral("主要材料设备下降比例："), m_mainMaterialDrop, percent);
    addRow(QStringLiteral("主要措施项目下降比例："), m_mainMeasureDrop, percent);
    addRow(QStringLiteral("文明施工、安全施工、临时设施、环境保护汇总保留小数位："), m_feeTotalDecimals,
           QString());
    // Hidden, but still part of fieldValues: its value is loaded and compared like the others, so
    // it is only written when its text differs from the one shown.
    m_correctionDecimalsLabel =
        addRow(QStringLiteral("算术性修正保留小数位："), m_correctionDecimals, QString());
    // The correction rounds as the bids do; its decimals are not offered for change.
    m_correctionDecimalsLabel->hide();
    m_correctionDecimals->hide();
    // The empty stretching column keeps the fields packed to the left.
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* ProjectOverviewScreen::buildPage()
{
    // No parent here; addTab takes ownership of the page.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    // The project name is read once, when the screen is built; later shows do not refresh it.
    auto* project = new QLabel(QStringLiteral("工程名称：") + m_context.data.projectName(), page);
    project->setObjectName(QStringLiteral("lblProject"));
    QFont bold = project->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    project->setFont(bold);
    layout->addWidget(project);

    layout->addWidget(buildMethodGroup(page));
    layout->addWidget(buildParameterGroup(page));

    m_featureNumbers = new QCheckBox(QStringLiteral("比较分部分项清单项目特征序号"), page);
    m_featureNumbers->setObjectName(QStringLiteral("cbCompareXMTZXH"));
    m_importConsumption = new QCheckBox(QStringLiteral("导入定额含量评审"), page);
    m_importConsumption->setObjectName(QStringLiteral("cbImportDEHL"));
    layout->addWidget(m_featureNumbers);
    layout->addWidget(m_importConsumption);

    auto* buttons = new QHBoxLayout;
    m_apply = new QPushButton(QStringLiteral("应用(&O)"), page);
    m_apply->setObjectName(QStringLiteral("btnApply"));
    m_apply->setMinimumWidth(96);
    buttons->addWidget(m_apply);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(m_apply, &QPushButton::clicked, this, &ProjectOverviewScreen::apply);
    return page;
}

QRadioButton* ProjectOverviewScreen::methodButton(int method) const
{
    // nullptr for an id that has no button.
    return qobject_cast<QRadioButton*>(m_method->button(method));
}

void ProjectOverviewScreen::showEvent(QShowEvent* event)
{
    // Showing again must not overwrite what the user typed and has not applied yet; otherwise the
    // fields show what the project holds now, whoever changed it.
    if (m_shown.isEmpty() || !hasUnappliedEdits()) {
        // After the first loadValues m_shown is never empty, as fieldValues always yields at least
        // seven entries, so emptiness marks the first show.
        if (m_context.data.hasProject())
            RunGuarded(m_context.data.prompter(), [this] {
                store::LoadEvaluationParameters(m_context.data.project(), m_context.data.parameters());
            });
        // Runs even when the load failed and said so, showing what the parameters object holds.
        loadValues();
    }
    QWidget::showEvent(event);
}

void ProjectOverviewScreen::loadValues()
{
    const core::EvaluationParameters& p = m_context.data.parameters();
    // For a method id with no button, the radio buttons keep whatever was checked before.
    if (QAbstractButton* button = m_method->button(p.evaluationMethod))
        button->setChecked(true);
    m_mainItemDrop->setText(PercentText(p.mainItemDropPercent));
    m_reasonableItemDrop->setText(PercentText(p.reasonableItemDropPercent));
    m_mainMaterialDrop->setText(PercentText(p.mainMaterialDropPercent));
    m_mainMeasureDrop->setText(PercentText(p.mainMeasureDropPercent));
    m_feeTotalDecimals->setText(QString::number(p.nonCompetitiveFeeTotalDecimals));
    m_correctionDecimals->setText(QString::number(p.correctionDecimals));
    m_featureNumbers->setChecked(p.compareFeatureNumbers);
    m_importConsumption->setChecked(m_context.settings.importConsumption());
    // The baseline is taken back from the fields in stored form, not from the parameters, so
    // typing 5.0 over a shown 5 counts as no change: both become the same text.
    m_shown = fieldValues();
    m_shownConsumption = m_importConsumption->isChecked();
}

QList<stages::ParameterEdit> ProjectOverviewScreen::fieldValues() const
{
    // No validation message: what is not a plain number is stored as 0.
    auto percent = [](const QLineEdit* edit) { return core::FloatText(core::ParseFloatPlain(edit->text())); };
    // Decimal counts are compared as the integer text, so "2" and "02" are equal.
    auto integer = [](const QLineEdit* edit) { return QString::number(core::ParseInt(edit->text())); };
    QList<stages::ParameterEdit> values{
        {QStringLiteral("主要项目下降比例"), percent(m_mainItemDrop)},
        {QStringLiteral("合理项目下降比例"), percent(m_reasonableItemDrop)},
        {QStringLiteral("主要材料下降比例"), percent(m_mainMaterialDrop)},
        {QStringLiteral("主要措施项目下降比例"), percent(m_mainMeasureDrop)},
        {QStringLiteral("文明安全临时环境保护汇总保留位数"), integer(m_feeTotalDecimals)},
        {QStringLiteral("算术性修正保留小数位"), integer(m_correctionDecimals)},
        {QStringLiteral("比较项目特征序号"),
         m_featureNumbers->isChecked() ? QStringLiteral("-1") : QStringLiteral("0")},
    };
    // With no method button checked there is no method entry, so the method is neither compared
    // nor written.
    if (m_method->checkedId() >= 0)
        values.prepend({QStringLiteral("评标办法"), QString::number(m_method->checkedId())});
    return values;
}

QList<stages::ParameterEdit> ProjectOverviewScreen::changedValues() const
{
    QList<stages::ParameterEdit> changed;
    for (const stages::ParameterEdit& value : fieldValues()) {
        const auto shown =
            std::find_if(m_shown.cbegin(), m_shown.cend(),
                         [&](const stages::ParameterEdit& old) { return old.name == value.name; });
        // A parameter missing from the baseline counts as changed, e.g. a method picked when none
        // was checked at load.
        if (shown == m_shown.cend() || shown->text != value.text)
            changed.append(value);
    }
    return changed;
}

bool ProjectOverviewScreen::hasUnappliedEdits() const
{
    // The consumption checkbox is a setting, not a parameter, so it is compared on its own.
    return !changedValues().isEmpty() || m_importConsumption->isChecked() != m_shownConsumption;
}

bool ProjectOverviewScreen::mayLeave()
{
    if (!hasUnappliedEdits())
        return true;
    // apply is passed as the way to keep the edits and loadValues as the way to drop them; the
    // helper's answer is returned as is.
    return AskToApplyBeforeLeaving(
        m_context.data.prompter(), [this] { return apply(); }, [this] { loadValues(); });
}

bool ProjectOverviewScreen::apply()
{
    // The setting is written before the parameters, and its failure only shows an error: the
    // parameter write still runs.
    if (m_importConsumption->isChecked() != m_shownConsumption &&
        !m_context.settings.setImportConsumption(m_importConsumption->isChecked()))
        ShowError(this, m_context.settings.lastError());
    const QList<stages::ParameterEdit> changed = changedValues();
    // False when the write threw; RunGuarded reports that itself.
    const bool applied = RunGuarded(this, [&] {
        stages::ApplyEvaluationParameters(m_context.data.project(), m_context.data.controlPriceId(),
                                          m_context.data.parameters(), changed);
    });
    // Runs even after a failed write, so the bar reflects whatever the parameters object now
    // holds.
    if (ProjectWorkspace* workspace = ProjectWorkspace::instance())
        workspace->ApplyMethodVisibility();
    // Reloading resets the baseline so the applied values no longer count as edits; after a
    // failure the fields keep the user's text and stay pending.
    if (applied)
        loadValues();
    return applied;
}

} // namespace bidreview::ui
