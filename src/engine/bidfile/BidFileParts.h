#pragma once

namespace bidreview::bidfile {

// What the split and the merge of bid files work by: "按单项工程" or "按单位工程".
enum class BidFilePart { SingleProject, UnitProject };

} // namespace bidreview::bidfile
