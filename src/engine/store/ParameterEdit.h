#pragma once

#include <QString>

namespace bidreview::store {

// One parameter a user changed, by the name it is stored under (Config name or PARAM column), with
// the value as text (as the command line's `param` takes it).
struct ParameterEdit
{
    QString name;
    QString text;
};

} // namespace bidreview::store
