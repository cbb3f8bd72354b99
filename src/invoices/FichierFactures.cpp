#include "invoices/FichierFactures.h"

#include "platform/DateReference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace fichierfactures {

namespace {

// --- Writing ---------------------------------------------------------------

// QUuid writes lower case; the file has always held upper case.
QString texteUuid(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Collects the values of one object; remembers whether a number could not be
// written (JSON has no NaN nor infinity, and a null would not read back).
class Ecriture
{
public:
    bool valide() const { return m_valide; }

    QJsonValue nombre(double v)
    {
        if (!std::isfinite(v))
            m_valide = false;
        return QJsonValue(v);
    }

    QJsonValue date(const QDateTime& d)
    {
        if (!d.isValid()) {
            m_valide = false;
            return QJsonValue(0.0);
        }
        return nombre(datereference::secondesDepuisReference(d));
    }

private:
    bool m_valide = true;
};

QJsonObject objetOption(const OptionFacture& o, Ecriture& e)
{
    QJsonObject obj;
    obj.insert(QStringLiteral("id"), texteUuid(o.id));
    obj.insert(QStringLiteral("nom"), o.nom);
    obj.insert(QStringLiteral("prix"), e.nombre(o.prix));
    return obj;
}

QJsonObject objetFacture(const FactureSaisonniere& f, Ecriture& e)
{
    QJsonObject obj;
    obj.insert(QStringLiteral("id"), texteUuid(f.id));
    obj.insert(QStringLiteral("numero"), f.numero);
    obj.insert(QStringLiteral("reservationID"), f.reservationID);
    obj.insert(QStringLiteral("nomVoyageur"), f.nomVoyageur);
    obj.insert(QStringLiteral("adresse"), f.adresse);
    obj.insert(QStringLiteral("emailContact"), f.emailContact);
    obj.insert(QStringLiteral("dateArrivee"), e.date(f.dateArrivee));
    obj.insert(QStringLiteral("dateDepart"), e.date(f.dateDepart));
    obj.insert(QStringLiteral("montant"), e.nombre(f.montant));
    obj.insert(QStringLiteral("taxeSejour"), e.nombre(f.taxeSejour));
    obj.insert(QStringLiteral("modePaiement"), f.modePaiement);
    obj.insert(QStringLiteral("notes"), f.notes);
    obj.insert(QStringLiteral("estPayee"), f.estPayee);
    obj.insert(QStringLiteral("dateEmission"), e.date(f.dateEmission));
    obj.insert(QStringLiteral("giteID"), f.giteID);
    QJsonArray options;
    for (const OptionFacture& o : f.options)
        options.append(objetOption(o, e));
    obj.insert(QStringLiteral("options"), options);
    obj.insert(QStringLiteral("montantAcompte"), e.nombre(f.montantAcompte));
    obj.insert(QStringLiteral("montantSolde"), e.nombre(f.montantSolde));
    if (f.dateAcompte)
        obj.insert(QStringLiteral("dateAcompte"), e.date(*f.dateAcompte));
    if (f.dateSolde)
        obj.insert(QStringLiteral("dateSolde"), e.date(*f.dateSolde));
    if (f.depotGarantie)
        obj.insert(QStringLiteral("depotGarantie"), e.nombre(*f.depotGarantie));
    if (f.modeDepot)
        obj.insert(QStringLiteral("modeDepot"), *f.modeDepot);
    if (f.fraisMenage)
        obj.insert(QStringLiteral("fraisMenage"), e.nombre(*f.fraisMenage));
    return obj;
}

// --- Reading ---------------------------------------------------------------

bool estHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The canonical 8-4-4-4-12 form only (either case): QUuid also takes braces
// and reads junk as the null UUID, which must not pass for an identifier.
std::optional<QUuid> lireUuid(const QString& texte)
{
    if (texte.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const bool tiret = i == 8 || i == 13 || i == 18 || i == 23;
        if (tiret ? texte.at(i) != u'-' : !estHex(texte.at(i)))
            return std::nullopt;
    }
    return QUuid::fromString(texte);
}

// Reads the keys of one object, stopping at the first fault. A required key
// must be there and not null; an optional one may be missing or null; when
// present, both must have the expected type.
class Lecture
{
public:
    Lecture(const QJsonObject& objet, QString& erreur) : m_objet(objet), m_erreur(erreur) {}

    bool valide() const { return m_erreur.isEmpty(); }

    std::optional<QString> texte(QLatin1StringView cle, bool requis)
    {
        return lireType(
            cle, requis, &QJsonValue::isString, [](const QJsonValue& v) { return v.toString(); }, "n'est pas un texte");
    }

    std::optional<double> nombre(QLatin1StringView cle, bool requis)
    {
        return lireType(
            cle, requis, &QJsonValue::isDouble, [](const QJsonValue& v) { return v.toDouble(); },
            "n'est pas un nombre");
    }

    std::optional<bool> booleen(QLatin1StringView cle, bool requis)
    {
        return lireType(
            cle, requis, &QJsonValue::isBool, [](const QJsonValue& v) { return v.toBool(); }, "n'est pas un booléen");
    }

    std::optional<QDateTime> date(QLatin1StringView cle, bool requis)
    {
        const std::optional<double> secondes = nombre(cle, requis);
        if (!secondes)
            return std::nullopt;
        std::optional<QDateTime> d = datereference::dateDepuisSecondes(*secondes);
        if (!d)
            return echec(cle, "n'est pas une date");
        return d;
    }

    std::optional<QUuid> uuid(QLatin1StringView cle, bool requis)
    {
        const std::optional<QString> t = texte(cle, requis);
        if (!t)
            return std::nullopt;
        std::optional<QUuid> id = lireUuid(*t);
        if (!id)
            return echec(cle, "n'est pas un UUID");
        return id;
    }

    std::optional<QJsonArray> tableau(QLatin1StringView cle, bool requis)
    {
        return lireType(
            cle, requis, &QJsonValue::isArray, [](const QJsonValue& v) { return v.toArray(); }, "n'est pas un tableau");
    }

private:
    template <class Test, class Conversion>
    auto lireType(QLatin1StringView cle, bool requis, Test estDuType, Conversion convertir, const char* raison)
        -> std::optional<decltype(convertir(QJsonValue()))>
    {
        const QJsonValue v = valeur(cle, requis);
        if (v.isUndefined())
            return std::nullopt;
        if (!(v.*estDuType)())
            return echec(cle, raison);
        return convertir(v);
    }

    // Undefined for a key that may be left out (missing or null), and after a
    // fault, so that the reads that follow do nothing.
    QJsonValue valeur(QLatin1StringView cle, bool requis)
    {
        if (!valide())
            return QJsonValue(QJsonValue::Undefined);
        const QJsonValue v = m_objet.value(cle);
        if (v.isUndefined() || v.isNull()) {
            if (requis)
                echec(cle, "manque");
            return QJsonValue(QJsonValue::Undefined);
        }
        return v;
    }

    std::nullopt_t echec(QLatin1StringView cle, const char* raison)
    {
        if (valide())
            m_erreur = QStringLiteral("clé « ") + cle + QStringLiteral(" » ") + QString::fromUtf8(raison);
        return std::nullopt;
    }

    const QJsonObject& m_objet;
    QString& m_erreur;
};

constexpr bool kRequis = true;
constexpr bool kFacultatif = false;

std::optional<OptionFacture> lireOption(const QJsonValue& valeur, QString& erreur)
{
    if (!valeur.isObject()) {
        erreur = QStringLiteral("une option n'est pas un objet");
        return std::nullopt;
    }
    const QJsonObject objet = valeur.toObject();
    Lecture l(objet, erreur);
    OptionFacture o;
    o.id = l.uuid(QLatin1StringView("id"), kRequis).value_or(QUuid());
    o.nom = l.texte(QLatin1StringView("nom"), kRequis).value_or(QString());
    o.prix = l.nombre(QLatin1StringView("prix"), kRequis).value_or(0);
    if (!l.valide())
        return std::nullopt;
    return o;
}

std::optional<FactureSaisonniere> lireFacture(const QJsonValue& valeur, QString& erreur)
{
    if (!valeur.isObject()) {
        erreur = QStringLiteral("une facture n'est pas un objet");
        return std::nullopt;
    }
    const QJsonObject objet = valeur.toObject();
    Lecture l(objet, erreur);
    FactureSaisonniere f;
    // The defaults of the optional keys are taken in this order, as each key
    // is read: a missing dateEmission is the moment that invoice is read.
    f.id = l.uuid(QLatin1StringView("id"), kFacultatif).value_or(QUuid::createUuid());
    f.numero = l.texte(QLatin1StringView("numero"), kRequis).value_or(QString());
    f.reservationID = l.texte(QLatin1StringView("reservationID"), kRequis).value_or(QString());
    f.nomVoyageur = l.texte(QLatin1StringView("nomVoyageur"), kRequis).value_or(QString());
    f.adresse = l.texte(QLatin1StringView("adresse"), kRequis).value_or(QString());
    f.emailContact = l.texte(QLatin1StringView("emailContact"), kFacultatif).value_or(QString());
    f.dateArrivee = l.date(QLatin1StringView("dateArrivee"), kRequis).value_or(QDateTime());
    f.dateDepart = l.date(QLatin1StringView("dateDepart"), kRequis).value_or(QDateTime());
    f.montant = l.nombre(QLatin1StringView("montant"), kRequis).value_or(0);
    f.taxeSejour = l.nombre(QLatin1StringView("taxeSejour"), kFacultatif).value_or(0);
    f.modePaiement = l.texte(QLatin1StringView("modePaiement"), kRequis).value_or(QString());
    f.notes = l.texte(QLatin1StringView("notes"), kRequis).value_or(QString());
    f.estPayee = l.booleen(QLatin1StringView("estPayee"), kFacultatif).value_or(false);
    f.dateEmission = l.date(QLatin1StringView("dateEmission"), kFacultatif).value_or(QDateTime::currentDateTimeUtc());
    f.giteID = l.texte(QLatin1StringView("giteID"), kFacultatif).value_or(QString());
    if (const std::optional<QJsonArray> options = l.tableau(QLatin1StringView("options"), kFacultatif)) {
        for (const QJsonValue& v : *options) {
            std::optional<OptionFacture> o = lireOption(v, erreur);
            if (!o)
                return std::nullopt;
            f.options.append(std::move(*o));
        }
    }
    f.montantAcompte = l.nombre(QLatin1StringView("montantAcompte"), kFacultatif).value_or(0);
    f.montantSolde = l.nombre(QLatin1StringView("montantSolde"), kFacultatif).value_or(0);
    f.dateAcompte = l.date(QLatin1StringView("dateAcompte"), kFacultatif);
    f.dateSolde = l.date(QLatin1StringView("dateSolde"), kFacultatif);
    f.depotGarantie = l.nombre(QLatin1StringView("depotGarantie"), kFacultatif);
    f.modeDepot = l.texte(QLatin1StringView("modeDepot"), kFacultatif);
    f.fraisMenage = l.nombre(QLatin1StringView("fraisMenage"), kFacultatif);
    if (!l.valide())
        return std::nullopt;
    return f;
}

} // namespace

std::optional<QByteArray> encoder(const QList<FactureSaisonniere>& factures)
{
    Ecriture e;
    QJsonArray tableau;
    for (const FactureSaisonniere& f : factures)
        tableau.append(objetFacture(f, e));
    if (!e.valide())
        return std::nullopt;
    return QJsonDocument(tableau).toJson(QJsonDocument::Compact);
}

std::optional<QList<FactureSaisonniere>> decoder(const QByteArray& json, QString* erreur)
{
    QString raison;
    const auto refuser = [&](const QString& texte) -> std::optional<QList<FactureSaisonniere>> {
        if (erreur)
            *erreur = texte;
        return std::nullopt;
    };
    QJsonParseError analyse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &analyse);
    if (analyse.error != QJsonParseError::NoError)
        return refuser(analyse.errorString());
    if (!doc.isArray())
        return refuser(QStringLiteral("le document n'est pas un tableau"));
    const QJsonArray tableau = doc.array();
    QList<FactureSaisonniere> factures;
    factures.reserve(tableau.size());
    for (qsizetype i = 0; i < tableau.size(); ++i) {
        std::optional<FactureSaisonniere> f = lireFacture(tableau.at(i), raison);
        if (!f)
            return refuser(QStringLiteral("facture %1 : ").arg(i + 1) + raison);
        factures.append(std::move(*f));
    }
    if (erreur)
        erreur->clear();
    return factures;
}

} // namespace fichierfactures
