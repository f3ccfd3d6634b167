/*
 * Creates a QPushButton owned by parent, sets its object name and turns auto-default off before
 * returning it.
 */
#include "shell/NamedButton.h"

#include <QPushButton>

namespace bidreview::ui {

QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace bidreview::ui
