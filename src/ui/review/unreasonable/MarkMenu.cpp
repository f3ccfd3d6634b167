/*
 * Builds the "标记不合理报价" tool button, whose menu opens on click and holds one action per caption,
 * with a separator before the third; each action calls `run` with two flags taken from its
 * position.
 */
#include "review/unreasonable/MarkMenu.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

QToolButton* MakeMarkMenuButton(QWidget* parent, const QStringList& captions,
                                const std::function<void(bool mark, bool everyBidder)>& run)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(u"btnMarkUnreasonable"_s);
    button->setText(u"标记不合理报价"_s);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(u"pmMarkUnreasonable"_s);
    for (int i = 0; i < captions.size(); ++i) {
        if (i == 2)
            menu->addSeparator();
        // Position decides the flags: 0 marks for the current bidder, 1 marks for every bidder, 2
        // unmarks for the current bidder, 3 unmarks for every bidder.
        const bool mark = i < 2;
        const bool every = i % 2 == 1;
        menu->addAction(captions.at(i), button, [run, mark, every] { run(mark, every); });
    }
    button->setMenu(menu);
    return button;
}

} // namespace bidreview::ui
