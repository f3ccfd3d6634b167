#pragma once

#include "core/ProgressScope.h"

#include <optional>

namespace bidreview::reportrender {

// A progress scope when there is a prompter to report to, nothing otherwise (a template editor's live
// preview lays out without a progress window).
class OptionalProgress final
{
  public:
    OptionalProgress(core::Prompter* prompter, const QString& caption, int total)
    {
        if (prompter)
            m_scope.emplace(*prompter, caption, total);
    }

    // Counts a step; throws core::OperationCancelled when the user asked to stop.
    void step()
    {
        if (m_scope)
            m_scope->step();
    }

  private:
    std::optional<core::ProgressScope> m_scope;
};

} // namespace bidreview::reportrender
