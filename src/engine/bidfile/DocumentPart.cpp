#include "bidfile/DocumentPart.h"

namespace bidreview::bidfile {

pugi::xml_parse_result DocumentPart::parse(bool fragment)
{
    // Raw line breaks and tabs inside attribute values are kept as written (no attribute normalisation),
    // because feature texts and work contents carry them.
    constexpr unsigned options = pugi::parse_default & ~pugi::parse_wconv_attribute;
    return document.load_buffer_inplace(text.data(), std::size_t(text.size()),
                                        fragment ? options | pugi::parse_fragment : options,
                                        pugi::encoding_utf8);
}

} // namespace bidreview::bidfile
