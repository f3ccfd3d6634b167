#pragma once

#include <QString>

namespace bidreview::core {

// Kinds of cell a column shows (the `EditorType` of a descriptor).
namespace ColumnEditor {
inline constexpr int Text = 0;   // 编辑框
inline constexpr int Check = 1;  // 选择框
inline constexpr int Button = 2; // 按钮框
inline constexpr int Combo = 3;  // 下拉框
inline constexpr int Memo = 4;   // 备注框
} // namespace ColumnEditor

// Horizontal placement of a column's data cells (the `Alignment` of a descriptor).
namespace ColumnAlignment {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Center = 2;
} // namespace ColumnAlignment

// One column of a grid as the layout file describes it. The field names are those of the file.
struct GridColumn
{
    bool CanEdit = true;
    int ColWidth = 80;
    int Alignment = ColumnAlignment::Left;
    QString Caption;
    QString xmlAttrName; // query field shown in the column; empty leaves the column empty
    QString ColID;       // how screens find the column, case ignored
    bool Showed = true;
    int EditorType = ColumnEditor::Text;
    int Decimal = 0; // negative: values are shown as stored
    bool IsSum = false;

    bool operator==(const GridColumn&) const = default;
};

} // namespace bidreview::core
