#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace bidreview::ui {

// A push button with an object name (tests and layouts find it by name) that never becomes the
// window's default button, so Enter in a field does not press it.
QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent);

} // namespace bidreview::ui
