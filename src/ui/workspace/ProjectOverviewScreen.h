#pragma once

#include "stages/ParameterEdits.h"
#include "workspace/LeaveCheck.h"
#include "workspace/ScreenRegistry.h"

#include <QList>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bidreview::ui {

// The project overview screen "基本信息": evaluation method and review thresholds of the project.
// "应用" writes only what the user changed, so a value another program changed meanwhile survives.
class ProjectOverviewScreen final : public QWidget, public LeaveCheck
{
    Q_OBJECT
  public:
    ProjectOverviewScreen(ScreenContext context, QWidget* parent = nullptr);

    // The "应用(&O)" steps; false when the values could not be written.
    bool apply();
    // Whether a field differs from the value it showed.
    bool hasUnappliedEdits() const;
    bool mayLeave() override;

    QRadioButton* methodButton(int method) const;
    QLineEdit* mainItemDropEdit() const { return m_mainItemDrop; }
    QLineEdit* reasonableItemDropEdit() const { return m_reasonableItemDrop; }
    QLineEdit* mainMaterialDropEdit() const { return m_mainMaterialDrop; }
    QLineEdit* mainMeasureDropEdit() const { return m_mainMeasureDrop; }
    QLineEdit* feeTotalDecimalsEdit() const { return m_feeTotalDecimals; }
    QLineEdit* correctionDecimalsEdit() const { return m_correctionDecimals; }
    QCheckBox* featureNumbersCheck() const { return m_featureNumbers; }
    QCheckBox* importConsumptionCheck() const { return m_importConsumption; }
    QPushButton* applyButton() const { return m_apply; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildPage();
    QWidget* buildMethodGroup(QWidget* parent);
    QWidget* buildParameterGroup(QWidget* parent);
    void loadValues();
    // Every field as the parameter it stands for, the text as it would be stored.
    QList<stages::ParameterEdit> fieldValues() const;
    QList<stages::ParameterEdit> changedValues() const;

    ScreenContext m_context;
    QButtonGroup* m_method = nullptr;
    QLineEdit* m_mainItemDrop = nullptr;
    QLineEdit* m_reasonableItemDrop = nullptr;
    QLineEdit* m_mainMaterialDrop = nullptr;
    QLineEdit* m_mainMeasureDrop = nullptr;
    QLineEdit* m_feeTotalDecimals = nullptr;
    QLineEdit* m_correctionDecimals = nullptr;
    QLabel* m_correctionDecimalsLabel = nullptr;
    QCheckBox* m_featureNumbers = nullptr;
    QCheckBox* m_importConsumption = nullptr;
    QPushButton* m_apply = nullptr;
    QList<stages::ParameterEdit> m_shown;
    bool m_shownConsumption = false;
};

} // namespace bidreview::ui
