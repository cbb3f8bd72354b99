/*
 * Keeps the shared settings equal between this computer's user defaults and a JSON file. Both
 * directions pass through a map of keys to Valeur: an import decodes the file, filters its keys
 * and writes what differs into the defaults, while an export collects the shared defaults, encodes
 * them and replaces the file. demarrer imports before it exports, then connects the two signals
 * that repeat these steps. m_importEnCours links the two directions, so that an import's own
 * writes do not come back as an export.
 */
#include "model/ReglagesPartages.h"

#include "model/FichierPartage.h"
#include "model/TavroPersistence.h"
#include "platform/AppActivation.h"
#include "platform/AtomicFile.h"
#include "platform/TexteUnicode.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDelaiExportMs = 500;

// These names are the file format: two computers read each other's files through them, so changing
// one makes existing values unreadable. A rate of 20 is stored as "vatRate": {"d": 20}.
const QString kB = QStringLiteral("b");
const QString kD = QStringLiteral("d");
const QString kS = QStringLiteral("s");

// A member of a Valeur object that is absent or null is not there.
bool present(const QJsonValue& v)
{
    // value() gives undefined for a missing member, so {"b": null, "d": 20} reads exactly like
    // {"d": 20}.
    return !v.isUndefined() && !v.isNull();
}

} // namespace

const QStringList& ReglagesPartages::clesPartagees()
{
    static const QStringList keys{QStringLiteral("vatNumber"), QStringLiteral("tvqNumber"),
                                  QStringLiteral("isSubjectToVAT"), QStringLiteral("vatRate"),
                                  QStringLiteral("modes_reglement_perso")};
    return keys;
}

const QStringList& ReglagesPartages::prefixesPartages()
{
    static const QStringList prefixes{
        QStringLiteral("pays_"),         QStringLiteral("tva_assujetti_"),     QStringLiteral("tva_rate_"),
        QStringLiteral("tva_mention_"),  QStringLiteral("taxe_beneficiaire_"), QStringLiteral("taxe_mineurs_"),
        QStringLiteral("taxe_chambres_")};
    return prefixes;
}

// The fixed keys must match whole, while a prefix accepts whatever follows it: "pays_A1" is
// shared, "vatRate2" and "Pays_A1" are not. Import and export both filter with this, so a key
// refused here never crosses in either direction.
bool ReglagesPartages::estPartagee(const QString& key)
{
    if (clesPartagees().contains(key))
        return true;
    return std::any_of(prefixesPartages().cbegin(), prefixesPartages().cend(),
                       [&](const QString& prefix) { return key.startsWith(prefix); });
}

std::optional<ReglagesPartages::Valeur> ReglagesPartages::valeurDepuisDefaults(const QVariant& value)
{
    Valeur v;
    // The stored type decides, not what the value could be converted to: the text "20" stays a
    // text, and the integer 20 becomes the number 20.0, which equals the 20 read back from the
    // file.
    switch (value.typeId()) {
    case QMetaType::Bool:
        v.b = value.toBool();
        return v;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        v.d = value.toDouble();
        return v;
    case QMetaType::QString:
        v.s = value.toString();
        return v;
    default:
        // Lists, byte arrays, dates and invalid values end here. The export leaves such a key out,
        // and the import treats it as different from the file's value and replaces it.
        return std::nullopt;
    }
}

// One number that JSON cannot hold gives up the whole result, not just its own member, so the
// export then leaves the file as it is instead of writing it without that setting.
std::optional<QByteArray> ReglagesPartages::encoder(const Valeurs& valeurs)
{
    QJsonObject root;
    for (auto it = valeurs.cbegin(); it != valeurs.cend(); ++it) {
        QJsonObject o;
        if (it->b)
            o.insert(kB, *it->b);
        if (it->d) {
            // JSON has no infinity nor NaN: such a value cannot be mirrored.
            if (!std::isfinite(*it->d))
                return std::nullopt;
            o.insert(kD, *it->d);
        }
        if (it->s)
            o.insert(kS, texteunicode::texteValide(*it->s));
        root.insert(texteunicode::texteValide(it.key()), o);
    }
    // QJsonObject keeps its members sorted by name.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// All or nothing: one member of the wrong shape refuses the whole file, so the import never
// applies half of it. Empty bytes are not valid JSON and give no value, whereas {} gives an empty
// map. The export also uses this to judge the file already in place.
std::optional<ReglagesPartages::Valeurs> ReglagesPartages::decoder(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    Valeurs valeurs;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject o = it.value().toObject();
        const QJsonValue b = o.value(kB);
        const QJsonValue d = o.value(kD);
        const QJsonValue t = o.value(kS);
        if ((present(b) && !b.isBool()) || (present(d) && !d.isDouble()) || (present(t) && !t.isString()))
            return std::nullopt;
        Valeur v;
        if (present(b))
            v.b = b.toBool();
        if (present(d))
            v.d = d.toDouble();
        if (present(t))
            v.s = t.toString();
        valeurs.insert(it.key(), v);
    }
    return valeurs;
}

std::optional<QString> ReglagesPartages::urlFichierReglages()
{
    if (!TavroPersistence::hasShared())
        return std::nullopt;
    const QString store = TavroPersistence::shared().storeURL();
    if (store.isEmpty())
        return std::nullopt;
    // Only the folder of the store is kept: a store at /x/Data/a.store gives
    // /x/Data/reglages_hebergements.json.
    return QDir(QFileInfo(store).absolutePath()).filePath(kNomFichier);
}

// Only the first call uses its argument. The instance keeps a reference to those user defaults, so
// they must live as long as it does.
ReglagesPartages& ReglagesPartages::demarrerReglagesPartages(UserDefaults& defaults)
{
    // Lives as long as the process: its observers are never removed.
    static ReglagesPartages* instance = [&defaults] {
        auto* r = new ReglagesPartages(defaults, &ReglagesPartages::urlFichierReglages);
        r->demarrer();
        return r;
    }();
    return *instance;
}

ReglagesPartages::ReglagesPartages(UserDefaults& defaults, std::function<std::optional<QString>()> urlFichier,
                                   QObject* parent)
    : QObject(parent), m_defaults(defaults), m_urlFichier(std::move(urlFichier)), m_exportEnAttente(kDelaiExportMs)
{}

void ReglagesPartages::demarrer()
{
    // The shared file wins over this computer's values; then the values that
    // only this computer has are added to it.
    importerReglages();
    exporterReglages();
    // A second call imports and exports again but must not connect twice, or one change would call
    // the slots several times.
    if (m_observe)
        return;
    m_observe = true;
    connect(&m_defaults, &UserDefaults::changed, this, &ReglagesPartages::planifierExportReglages);
    connect(&AppActivation::instance(), &AppActivation::becameActive, this, &ReglagesPartages::importerReglages);
}

// Adds and replaces, never removes: a shared key that is in the defaults but not in the file keeps
// its local value.
void ReglagesPartages::importerReglages()
{
    const std::optional<QString> path = m_urlFichier();
    QByteArray bytes;
    if (!path || !readWholeFile(*path, &bytes))
        return;
    const std::optional<Valeurs> valeurs = decoder(bytes);
    if (!valeurs)
        return;
    QVariantMap aEcrire;
    for (auto it = valeurs->cbegin(); it != valeurs->cend(); ++it) {
        // The file may hold keys that are not shared settings; they must not reach the user
        // defaults.
        if (!estPartagee(it.key()))
            continue;
        QVariant value;
        // The order matters when a member holds several fields: {"b": true, "d": 20} imports true.
        // A member with none, such as {}, has nothing to write.
        if (it->b)
            value = QVariant(*it->b);
        else if (it->d)
            value = QVariant(*it->d);
        else if (it->s)
            value = QVariant(*it->s);
        else
            continue;
        // Values already equal are left out, so returning to the application with an unchanged
        // file normally writes nothing and signals no change.
        if (m_defaults.contains(it.key())) {
            const std::optional<Valeur> actuelle = valeurDepuisDefaults(m_defaults.value(it.key()));
            if (actuelle && *actuelle == *it)
                continue;
        }
        aEcrire.insert(it.key(), value);
    }
    if (aEcrire.isEmpty())
        return;
    // The change signal arrives while the flag is set: an import schedules no export.
    m_importEnCours = true;
    m_defaults.setValues(aEcrire);
    m_importEnCours = false;
}

// The content is rebuilt from the local defaults alone, without merging the file's members. This
// is why demarrer imports first: settings known only to the other computer must be in the defaults
// before the file is written.
void ReglagesPartages::exporterReglages()
{
    const std::optional<QString> path = m_urlFichier();
    if (!path)
        return;
    Valeurs valeurs;
    const QStringList keys = m_defaults.keys();
    for (const QString& key : keys) {
        if (!estPartagee(key))
            continue;
        if (std::optional<Valeur> v = valeurDepuisDefaults(m_defaults.value(key)))
            valeurs.insert(key, *v);
    }
    const std::optional<QByteArray> bytes = encoder(valeurs);
    if (!bytes)
        return;
    // The test receives the bytes now in the file: content that decoder refuses is not to be
    // replaced.
    fichierpartage::remplacer(*path, *bytes, [](const QByteArray& current) { return decoder(current).has_value(); });
}

void ReglagesPartages::planifierExportReglages()
{
    // Without this test, values just read from the file would be scheduled to be written back to
    // it.
    if (m_importEnCours)
        return;
    m_exportEnAttente.schedule([this] { exporterReglages(); });
}
