#pragma once

#include "registration/BidderFileList.h"

#include <QColor>
#include <QIdentityProxyModel>
#include <functional>

namespace bidreview::ui {

class TreeListModel;

// Which entry of the bidder file list a row of the tree shows: a bidder's own row has file -1.
struct BatchTreeRow
{
    int bidder = -1;
    int file = -1;

    bool isValid() const { return bidder >= 0; }
    bool isBidder() const { return isValid() && file < 0; }
    bool isFile() const { return isValid() && file >= 0; }
};

// The row of a cell of the tree (the tree has two levels, so the position tells it).
BatchTreeRow BatchTreeRowAt(const QModelIndex& cell);

// The state text of a row ("正在导入...", "已完成"); it lives outside the list, which only holds what
// is saved with it.
using BatchRowStateLookup = std::function<QString(int bidder, int file)>;

// The columns the tree gives special meaning; any other column shows the entry's attribute of that name.
namespace BatchField {
inline constexpr char16_t Number[] = u"xh";
inline constexpr char16_t Name[] = u"tbrfilename";
inline constexpr char16_t Import[] = u"isimport";
inline constexpr char16_t Project[] = u"zbrfilename";
inline constexpr char16_t ProjectId[] = u"dyid";
inline constexpr char16_t State[] = u"state";
} // namespace BatchField

// Rebuilds the model from the list: one top node per bidder, its files below.
void FillBatchTree(TreeListModel& model, const registration::BidderFileList& list,
                   const BatchRowStateLookup& state);

// The text a column bound to `field` shows for the bidder or file; "isimport" of a file is a tick, not text.
QString BatchBidderText(const registration::BidderEntry& bidder, int number, const QString& field,
                        const QString& state);
QString BatchFileText(const registration::BidderFileEntry& file, int number, const QString& field,
                      const QString& state);

// How the tree is drawn and edited per row: bidder rows bold in purple on their own light background,
// with "isimport" as text and nothing to edit in the cells; file rows on another light background,
// where only the tick and the drop-down of the control-price project can be changed.
class BatchTreeStyle final : public QIdentityProxyModel
{
    Q_OBJECT
  public:
    static inline const QColor kBidderText{128, 0, 128};
    static inline const QColor kBidderBackground{0xF4, 0xEC, 0xFA};
    static inline const QColor kFileBackground{0xF2, 0xF8, 0xEE};

    explicit BatchTreeStyle(QObject* parent = nullptr) : QIdentityProxyModel(parent) {}

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    const TreeListModel* tree() const;
    QString fieldOf(int column) const;
};

} // namespace bidreview::ui
