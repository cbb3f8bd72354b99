/*
 * Converts the owner's booking sources to and from JSON. Writing puts both flags in every object;
 * reading also accepts objects without them and works out defaults from the source's name. Reading
 * is all or nothing: one bad entry discards the entries already read.
 */
#include "model/CustomSource.h"

#include "model/SourcesReservation.h"
#include "platform/TextCompare.h"
#include "platform/TexteUnicode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace customsource {
namespace {
const QString kName = QStringLiteral("name");
const QString kColorKey = QStringLiteral("colorKey");
const QString kVersement = QStringLiteral("versementPlateforme");
const QString kCollecte = QStringLiteral("collecteTaxeSejour");

// A flag that is absent or null takes its default; any other non-boolean
// value makes the record unreadable.
std::optional<bool> lireDrapeau(const QJsonObject& o, const QString& key, bool defaut)
{
    // A missing key gives Undefined and an explicit null gives Null; both must be tested to take
    // the default.
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return defaut;
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}
} // namespace

QByteArray encoderSources(const QList<CustomSource>& list)
{
    QJsonArray array;
    for (const CustomSource& s : list) {
        array.append(QJsonObject{{kName, texteunicode::texteValide(s.name)},
                                 {kColorKey, texteunicode::texteValide(s.colorKey)},
                                 {kVersement, s.versementPlateforme},
                                 {kCollecte, s.collecteTaxeSejour}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<CustomSource>> decoderSources(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // An empty array passes and gives an empty list, which callers can tell apart from the missing
    // value of an unreadable one.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<CustomSource> list;
    for (const QJsonValue& item : doc.array()) {
        if (!item.isObject())
            return std::nullopt;
        const QJsonObject o = item.toObject();
        const QJsonValue name = o.value(kName);
        const QJsonValue colorKey = o.value(kColorKey);
        if (!name.isString() || !colorKey.isString())
            return std::nullopt;
        CustomSource s;
        s.name = name.toString();
        s.colorKey = colorKey.toString();
        // The comparison ignores case, so a source named like kNomDirect but in capitals, stored
        // without flags, still gets versementPlateforme false. Any other name gets true.
        const bool estDirect = textcompare::equalsIgnoringCase(s.name, sourcesreservation::kNomDirect);
        const std::optional<bool> versement = lireDrapeau(o, kVersement, !estDirect);
        // The name only supplies the default: a stored false stays false even for a platform known
        // to collect the tax.
        const std::optional<bool> collecte =
            lireDrapeau(o, kCollecte, sourcesreservation::plateformeCollecteTaxe(s.name));
        if (!versement || !collecte)
            return std::nullopt;
        s.versementPlateforme = *versement;
        s.collecteTaxeSejour = *collecte;
        list.append(s);
    }
    return list;
}

} // namespace customsource
