#pragma once

#include <QString>

namespace bidreview::ui {

// What a row is, as its marker says.
namespace RowSignKind {
inline constexpr int Data = 0;
inline constexpr int GroupHeader = 1;
inline constexpr int SubgroupHeader = 2;
inline constexpr int FlaggedData = 3;
} // namespace RowSignKind

// The marker of a grid row: the row's key as text, its kind and up to three texts the caller
// asked the loader to keep with the row.
struct RowMarker
{
    QString key;
    int kind = RowSignKind::Data;
    QString extra1;
    QString extra2;
    QString extra3;

    // The key as a number: 0 unless it is made of digits and "-" only and converts.
    qint64 keyValue() const;
    bool isHeader() const { return kind == RowSignKind::GroupHeader || kind == RowSignKind::SubgroupHeader; }
};

} // namespace bidreview::ui
