/*
 * Holds the tick state of the batch import tree and converts it to and from XML. toXml builds a
 * pugixml document of "list", "tbr" and "tbrfile" elements with every field as an attribute.
 * fromXml reads it back through BidDocument, matching names without regard to case. load and save
 * wrap these in file access, and save writes the file atomically. The two setters keep the bidder
 * and file ticks consistent.
 */
#include "registration/BidderFileList.h"

#include "bidfile/BidDocument.h"
#include "bidfile/BidFileError.h"
#include "bidfile/XmlNames.h"
#include "core/AtomicFile.h"
#include "core/NumberParse.h"
#include "core/YesNo.h"

#include <QFile>
#include <sstream>

namespace bidreview::registration {

namespace {

const char* BoolText(bool on)
{
    return on ? "-1" : "0";
}

void SetText(pugi::xml_node node, const char* name, const QString& value)
{
    // Attribute values are written as UTF-8, so Chinese names and paths come through whole.
    node.append_attribute(name).set_value(value.toUtf8().constData());
}

BidderFileEntry ReadFile(pugi::xml_node node)
{
    BidderFileEntry file;
    file.tbrFileName = bidfile::AttributeText(node, "tbrfilename");
    file.zbrFileName = bidfile::AttributeText(node, "zbrfilename");
    file.dyid = core::ParseInt(bidfile::AttributeText(node, "dyid"));
    file.isImport = core::ParseBool(bidfile::AttributeText(node, "isimport"));
    return file;
}

BidderEntry ReadBidder(pugi::xml_node node)
{
    BidderEntry bidder;
    bidder.tbrmc = bidfile::AttributeText(node, "tbrmc");
    bidder.isImport = core::ParseBool(bidfile::AttributeText(node, "isimport"));
    bidder.isExpanded = core::ParseBool(bidfile::AttributeText(node, "isexpanded"));
    // Only element children named "tbrfile" become files; text and elements of other names are
    // passed over.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && bidfile::SameName(child.name(), "tbrfile"))
            bidder.files.append(ReadFile(child));
    return bidder;
}

} // namespace

void BidderFileList::setBidderImport(int bidder, bool on)
{
    // The index is not checked, so the caller must pass a valid bidder index.
    BidderEntry& info = m_bidders[bidder];
    info.isImport = on;
    // Unticking clears every file's tick, but ticking the bidder again leaves its files unticked.
    if (!on)
        for (BidderFileEntry& file : info.files)
            file.isImport = false;
}

void BidderFileList::setFileImport(int bidder, int file, bool on)
{
    BidderEntry& info = m_bidders[bidder];
    info.files[file].isImport = on;
    // Unticking a file leaves its bidder ticked even when no ticked file remains.
    if (on)
        info.isImport = true;
}

QByteArray BidderFileList::toXml() const
{
    pugi::xml_document document;
    pugi::xml_node list = document.append_child("list");
    for (const BidderEntry& bidder : m_bidders) {
        pugi::xml_node tbr = list.append_child("tbr");
        SetText(tbr, "tbrmc", bidder.tbrmc);
        tbr.append_attribute("isimport").set_value(BoolText(bidder.isImport));
        tbr.append_attribute("isexpanded").set_value(BoolText(bidder.isExpanded));
        for (const BidderFileEntry& file : bidder.files) {
            pugi::xml_node node = tbr.append_child("tbrfile");
            SetText(node, "tbrfilename", file.tbrFileName);
            SetText(node, "zbrfilename", file.zbrFileName);
            // A dyid of 0 or less is written as an empty attribute, so an unassigned file keeps no
            // number.
            SetText(node, "dyid", file.dyid > 0 ? QString::number(file.dyid) : QString());
            node.append_attribute("isimport").set_value(BoolText(file.isImport));
        }
    }
    std::ostringstream stream;
    // The output has a two-space indent and no XML declaration.
    document.save(stream, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string text = stream.str();
    return QByteArray(text.data(), qsizetype(text.size()));
}

BidderFileList BidderFileList::fromXml(const QByteArray& xml)
{
    bidfile::BidDocument document;
    document.loadBytes(xml);
    BidderFileList list;
    // Only the root's direct children named "tbr" are read.
    for (const bidfile::XmlElement& child : document.root().children())
        if (bidfile::SameName(child.name(), "tbr"))
            list.m_bidders.append(ReadBidder(child.node()));
    return list;
}

BidderFileList BidderFileList::load(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened raises BidFileError carrying the path and the system's reason.
    if (!file.open(QIODevice::ReadOnly))
        throw bidfile::BidFileError(
            QStringLiteral("无法读取投标人文件列表 %1: %2").arg(path, file.errorString()));
    return fromXml(file.readAll());
}

void BidderFileList::save(const QString& path) const
{
    core::WriteFileAtomically(path, toXml());
}

} // namespace bidreview::registration
