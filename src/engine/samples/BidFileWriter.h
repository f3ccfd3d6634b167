#pragma once

#include "samples/BidFileModel.h"

#include <QByteArray>
#include <QString>

namespace bidreview::samples {

struct WriteOptions
{
    enum class Encoding {
        Utf8,
        // Declared "GB2312" but written as GB18030 bytes, as the regional pricing tools do; characters
        // outside GB2312 (镕, 珺, 堃) then come out as their GBK codes.
        Gb2312,
    };
    Encoding encoding = Encoding::Utf8;
    // Element and attribute names in upper case (some tools write them so).
    bool upperCaseNames = false;
    // Statutory fees as rows of the "规费" summary row instead of a separate gf element.
    bool feesInSummary = false;
    // Each item carries its consumption breakdown (quota entries with resources and price composition).
    bool consumption = true;
};

// Writes a described bid as a file of the exchange schema the import reads.
class BidFileWriter final
{
  public:
    static QByteArray toBytes(const BidDescription& bid, const WriteOptions& options = {});
    // Raises BidFileError when the file cannot be written.
    static void save(const BidDescription& bid, const QString& path, const WriteOptions& options = {});
};

} // namespace bidreview::samples
