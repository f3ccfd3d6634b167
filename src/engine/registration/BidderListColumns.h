#pragma once

namespace bidreview::core {
struct SheetCells;
}

namespace bidreview::registration {

inline constexpr char16_t kColumnsDifferQuestion[] = u"系统检测到当前的列号与实际的不符,是否修改?";

// Where a bidder list's values are: one-based column numbers ("栏目对应列序号") and the zero-based
// index of the first data row ("开始行数：").
struct BidderListColumns
{
    int serial = 1; // shown, not used
    int name = 2;
    int price = 3;
    int quality = 4;
    int manager = 5;
    int start = 4;
};

// The header row found by its captions, and the columns of each caption; -1 for what was not found.
struct DetectedColumns
{
    int headerRow = -1;
    int name = -1;
    int price = -1;
    int quality = -1;
    int manager = -1;

    bool found() const { return headerRow >= 0; }
    // Whether the boxes already hold the detected columns.
    bool sameAs(const BidderListColumns& columns) const;
    // The boxes with the detected columns, and the first data row right below the header.
    BidderListColumns applied(BidderListColumns columns) const;
};

// Looks for the header row from the second row on: the first row holding a cell with "投标单位" or
// "投标人" (blanks ignored); the price, quality and manager columns are found by "投标报价", "质量"
// and "项目经理" in the rows scanned up to it.
DetectedColumns DetectBidderListColumns(const core::SheetCells& sheet);

} // namespace bidreview::registration
