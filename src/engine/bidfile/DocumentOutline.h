#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace bidreview::bidfile {

// A run of sibling elements, with the text around them, that is parsed on its own.
struct ElementBatch
{
    qsizetype begin = 0;
    qsizetype end = 0;
    int firstChild = 0; // ordinal, among the parent's child elements, of the batch's first element
};

// An element whose content is too large to be held parsed as a whole: its children are parsed a batch
// at a time, and wherever the element itself appears in a parsed part it stands there without content.
struct LargeElement
{
    qsizetype begin = 0;        // '<' of the start tag
    qsizetype contentBegin = 0; // just past the start tag
    qsizetype contentEnd = 0;   // '<' of the end tag
    qsizetype end = 0;          // just past the end tag
    int childCount = 0;
    std::vector<ElementBatch> batches;
    // Children that are large themselves, in document order, as (ordinal among the children, index).
    std::vector<std::pair<int, int>> largeChildren;
};

// Where the large elements of a bid file are, found by a light scan of its UTF-8 text without building
// a tree. Only the levels the import walks child by child can be large (the root, single projects,
// unit projects, the division, measure and price lists and their groups); everything below them is
// always parsed whole, so code that reads an item and its quotas sees all of it.
class DocumentOutline final
{
  public:
    // Nothing when the text has constructs the scan does not follow (a document type with an internal
    // subset, mismatched tags, an unterminated comment …): the caller then parses the whole text, which
    // also gives the parser's own error for a malformed file.
    static std::optional<DocumentOutline> Scan(const QByteArray& utf8, qsizetype batchBytes);

    const std::vector<LargeElement>& elements() const { return m_elements; }
    // Index of the root element's record, or -1 when the root is small enough to be parsed whole.
    int root() const { return m_root; }
    // The text of the whole document with the root's content left out (the whole text when the root is
    // small), and the text of one batch with its large children's contents left out.
    QByteArray rootText(const QByteArray& utf8) const;
    QByteArray batchText(const QByteArray& utf8, int element, int batch) const;
    // For each element of a batch, in order: the index of its record when it is large, else -1.
    std::vector<int> largeElementsOfBatch(int element, int batch) const;

  private:
    friend class OutlineScanner;
    std::vector<LargeElement> m_elements;
    int m_root = -1;
};

} // namespace bidreview::bidfile
