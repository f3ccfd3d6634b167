#pragma once

#include "bidfile/DocumentOutline.h"
#include "bidfile/FileFingerprint.h"
#include "bidfile/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace bidreview::bidfile {

struct DocumentPart;

// One bid file, decoded to UTF-8 (see BidFileUtf8) and checked to be well-formed when loaded. A file
// larger than a few batches is not held parsed as a whole: the text is kept, and the children of its
// large elements are parsed a batch at a time while they are walked (see XmlElement), so reading a file
// takes little more memory than its text. Only elements and attributes are of interest.
class BidDocument final
{
  public:
    // Bytes of text parsed at a time where a large element's children are walked.
    static constexpr qsizetype kBatchBytes = qsizetype(1) << 20;

    explicit BidDocument(qsizetype batchBytes = kBatchBytes);
    ~BidDocument();
    BidDocument(const BidDocument&) = delete;
    BidDocument& operator=(const BidDocument&) = delete;

    // Both raise BidFileError when the file cannot be read, decoded or parsed.
    void load(const QString& path);
    void loadBytes(QByteArray bytes);

    // The file's name, size, SHA-256 and time, as the reader of the file sets them (ReadBidFile hashes
    // the file beside the parse); empty for a document read otherwise.
    const FileFingerprint& fingerprint() const { return m_fingerprint; }
    void setFingerprint(FileFingerprint fingerprint) { m_fingerprint = std::move(fingerprint); }

    // The root element, whatever its name.
    XmlElement root() const;
    // The root's first GCMS child: the project header; empty when the file has none.
    XmlElement header() const;

    // Whether the text is kept and walked in batches rather than held parsed as a whole.
    bool heldInParts() const { return m_outline.has_value(); }

    // The batches of a large element, for XmlElement.
    int batchCount(int large) const;
    int childCount(int large) const;
    std::shared_ptr<const DocumentPart> loadBatch(int large, int batch) const;

  private:
    bool loadInParts();
    void loadWhole();

    qsizetype m_batchBytes;
    QByteArray m_utf8;
    std::optional<DocumentOutline> m_outline;
    std::shared_ptr<DocumentPart> m_rootPart;
    FileFingerprint m_fingerprint;
};

} // namespace bidreview::bidfile
