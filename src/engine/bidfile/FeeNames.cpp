/*
 * Maps the known variant spellings of three statutory fee names to one stored spelling each, by
 * case-insensitive lookup in a fixed table.
 */
#include "bidfile/FeeNames.h"

#include <QStringList>
#include <utility>

namespace bidreview::bidfile {

using namespace Qt::StringLiterals;

QString NormaliseFeeName(const QString& name)
{
    static const std::pair<QStringList, QString> spellings[] = {
        {{u"劳保费"_s, u"劳动保险"_s, u"劳动保险费"_s, u"劳保费用"_s, u"劳动保险费用"_s}, u"劳保费用"_s},
        {{u"意外伤害保险费用"_s, u"危险作业意外伤害保险费"_s, u"意外伤害保险费"_s,
          u"危险作业意外伤害保险费用"_s},
         u"危险作业意外伤害保险费用"_s},
        {{u"定额测定费"_s, u"工程定额测定费"_s, u"工程定额测定费用"_s}, u"工程定额测定费"_s},
    };
    for (const auto& [variants, stored] : spellings)
        if (variants.contains(name, Qt::CaseInsensitive))
            return stored;
    // Any name no group lists, including an empty one, comes back as given.
    return name;
}

} // namespace bidreview::bidfile
