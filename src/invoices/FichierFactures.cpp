/*
 * Converts a list of invoices to JSON bytes and back. encoder() streams the text through Ecriture;
 * decoder() lets Qt parse the bytes, then checks and reads each object through Lecture, which
 * ignores further reads after the first fault. Both are all or nothing: one number that cannot be
 * written or one faulty invoice gives no result instead of a partial list. The keys of
 * ecrireFacture() and lireFacture() go in pairs, and a key added later must be optional when read,
 * or files written before it would no longer decode.
 */
#include "invoices/FichierFactures.h"

#include "platform/DateReference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>

namespace fichierfactures {

namespace {

// --- Writing ---------------------------------------------------------------

// Writes compact JSON text straight into one buffer, keys in the order of
// the fields: building QJsonObjects first cost as much as parsing the file
// back (each insertion keeps the keys sorted). Remembers whether a number
// could not be written (JSON has no NaN nor infinity; a null would not read
// back).
class Ecriture
{
public:
    bool valide() const { return m_valide; }
    // Moves the buffer out, so call it once, at the end and after valide().
    QByteArray resultat() { return std::move(m_texte); }

    // Writes no comma before itself: an array here is either the whole document or the value of a
    // key for which nommer() has already written one. Once closed, m_premier is false, so that
    // whatever follows in the enclosing object gets its comma.
    template <class Contenu> void tableau(Contenu contenu)
    {
        m_texte += '[';
        m_premier = true;
        contenu();
        m_texte += ']';
        m_premier = false;
    }

    // For the elements of an array, which have no key: it writes the separating comma itself.
    // Called after nommer(), it would put a comma between the colon and the brace.
    template <class Contenu> void objet(Contenu contenu)
    {
        separer();
        m_texte += '{';
        m_premier = true;
        contenu();
        m_texte += '}';
        m_premier = false;
    }

    void texte(const char* cle, const QString& v)
    {
        nommer(cle);
        chaine(v.toUtf8());
    }

    // QUuid writes lower case; the file has always held upper case.
    void uuid(const char* cle, const QUuid& id)
    {
        nommer(cle);
        chaine(id.toByteArray(QUuid::WithoutBraces).toUpper());
    }

    // A number that is not finite is written as 0 only to keep the text well formed; m_valide then
    // makes encoder() discard the whole result.
    void nombre(const char* cle, double v)
    {
        nommer(cle);
        if (!std::isfinite(v)) {
            m_valide = false;
            v = 0;
        }
        // The shortest text that reads back the same double, as QJsonDocument writes it.
        m_texte += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
    }

    void booleen(const char* cle, bool v)
    {
        nommer(cle);
        m_texte += v ? "true" : "false";
    }

    // Stored as a number of seconds from the reference of datereference, the form Lecture::date()
    // converts back. An invalid date fails the encoding in the same way as a number that is not
    // finite.
    void date(const char* cle, const QDateTime& d)
    {
        if (!d.isValid())
            m_valide = false;
        nombre(cle, d.isValid() ? datereference::secondesDepuisReference(d) : 0);
    }

    // The key goes out unescaped, so it must hold no quote, backslash or control character.
    // Exactly one value must be written next.
    void nommer(const char* cle)
    {
        separer();
        m_texte += '"';
        m_texte += cle;
        m_texte += "\":";
    }

private:
    void separer()
    {
        if (!m_premier)
            m_texte += ',';
        m_premier = false;
    }

    // Copies the stretches between escaped characters in one go instead of byte by byte. For a"b,
    // the quote at 1 flushes a, writes the escape and moves debut to 2; the final append adds b.
    void chaine(const QByteArray& utf8)
    {
        m_texte += '"';
        qsizetype debut = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            // Unsigned, so that the bytes of accented letters (0xC3 and the like) compare above
            // 0x20 and pass through as UTF-8. As negative chars they would be taken for control
            // characters.
            const unsigned char c = static_cast<unsigned char>(utf8.at(i));
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            m_texte.append(utf8.constData() + debut, i - debut);
            debut = i + 1;
            switch (c) {
            case '"':
                m_texte += "\\\"";
                break;
            case '\\':
                m_texte += "\\\\";
                break;
            case '\n':
                m_texte += "\\n";
                break;
            case '\r':
                m_texte += "\\r";
                break;
            case '\t':
                m_texte += "\\t";
                break;
            case '\b':
                m_texte += "\\b";
                break;
            case '\f':
                m_texte += "\\f";
                break;
            default:
                m_texte += "\\u00";
                m_texte += "0123456789abcdef"[c >> 4];
                m_texte += "0123456789abcdef"[c & 0xF];
            }
        }
        m_texte.append(utf8.constData() + debut, utf8.size() - debut);
        m_texte += '"';
    }

    QByteArray m_texte;
    // True just after an opening bracket or brace, when the next element takes no comma.
    bool m_premier = true;
    // Never goes back to true: one bad value condemns the whole text.
    bool m_valide = true;
};

// The order of the calls is the order of the keys in the text, so the same invoice gives the same
// bytes each time; FactureStore compares such bytes to skip a decoding.
void ecrireFacture(const FactureSaisonniere& f, Ecriture& e)
{
    e.objet([&] {
        e.uuid("id", f.id);
        e.texte("numero", f.numero);
        e.texte("reservationID", f.reservationID);
        e.texte("nomVoyageur", f.nomVoyageur);
        e.texte("adresse", f.adresse);
        e.texte("emailContact", f.emailContact);
        e.date("dateArrivee", f.dateArrivee);
        e.date("dateDepart", f.dateDepart);
        e.nombre("montant", f.montant);
        e.nombre("taxeSejour", f.taxeSejour);
        e.texte("modePaiement", f.modePaiement);
        e.texte("notes", f.notes);
        e.booleen("estPayee", f.estPayee);
        e.date("dateEmission", f.dateEmission);
        e.texte("giteID", f.giteID);
        e.nommer("options");
        e.tableau([&] {
            for (const OptionFacture& o : f.options) {
                e.objet([&] {
                    e.uuid("id", o.id);
                    e.texte("nom", o.nom);
                    e.nombre("prix", o.prix);
                });
            }
        });
        e.nombre("montantAcompte", f.montantAcompte);
        e.nombre("montantSolde", f.montantSolde);
        // An unset optional is left out rather than written as null or 0, and reads back as unset.
        if (f.dateAcompte)
            e.date("dateAcompte", *f.dateAcompte);
        if (f.dateSolde)
            e.date("dateSolde", *f.dateSolde);
        if (f.depotGarantie)
            e.nombre("depotGarantie", *f.depotGarantie);
        if (f.modeDepot)
            e.texte("modeDepot", *f.modeDepot);
        if (f.fraisMenage)
            e.nombre("fraisMenage", *f.fraisMenage);
    });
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
    // 32 hexadecimal digits and 4 dashes, the dashes at 8, 13, 18 and 23. Any other length is
    // refused before a character is looked at.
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
    // Keeps references to both arguments, which must outlive the reader. The error text must be
    // empty at the start, since it is also the state: with anything in it, the reads return
    // nothing.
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
        // A number can be valid JSON and still not convert to a date; it is then reported as a
        // fault of this key.
        const std::optional<qint64> ms = datereference::msUnixDepuisSecondes(*secondes);
        if (!ms)
            return echec(cle, "n'est pas une date");
        // Qt::UTC rather than a QTimeZone: the date then needs no allocation
        // of its own, which a load of thousands of invoices feels.
        return QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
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
    // The one path of the typed reads: fetch the value, test its type, convert it. The result is
    // empty both for an optional key left out and for a fault; only valide() tells them apart. The
    // type returned follows from what convertir gives, the QJsonValue() in the signature being
    // never evaluated.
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

    // Keeps the first fault only, as in "clé « montant » manque". Returning nullopt lets each
    // caller return the call itself, whatever type its optional holds.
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
    // Kept in a local because the reader holds a reference to it; a temporary would be gone before
    // the first read.
    const QJsonObject objet = valeur.toObject();
    Lecture l(objet, erreur);
    OptionFacture o{QUuid(), QString(), 0}; // read below: no random id drawn for nothing
    // The fallbacks of required keys never leave this function: when one is used, the reader is at
    // fault and the option is refused below.
    o.id = l.uuid(QLatin1StringView("id"), kRequis).value_or(QUuid());
    o.nom = l.texte(QLatin1StringView("nom"), kRequis).value_or(QString());
    o.prix = l.nombre(QLatin1StringView("prix"), kRequis).value_or(0);
    if (!l.valide())
        return std::nullopt;
    return o;
}

// Reads all the keys in a row and tests for a fault once at the end, which works because the reads
// after a fault do nothing. The fallbacks of required keys are mere fillers, thrown away with the
// invoice; those of optional keys are real defaults, such as an unpaid invoice or a tourist tax of
// 0.
std::optional<FactureSaisonniere> lireFacture(const QJsonValue& valeur, QString& erreur)
{
    if (!valeur.isObject()) {
        erreur = QStringLiteral("une facture n'est pas un objet");
        return std::nullopt;
    }
    const QJsonObject objet = valeur.toObject();
    Lecture l(objet, erreur);
    // Defaults drawn only when a key is missing: a random id for each of
    // thousands of invoices would be most of the cost of a load.
    FactureSaisonniere f{FactureSaisonniere::SansDefauts{}};
    // The defaults of the optional keys are taken in this order, as each key
    // is read: a missing dateEmission is the moment that invoice is read.
    const std::optional<QUuid> id = l.uuid(QLatin1StringView("id"), kFacultatif);
    // Not value_or(), whose argument would be computed even when the key is there. An invoice
    // without an id gets a new one at each decoding.
    f.id = id ? *id : QUuid::createUuid();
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
    std::optional<QDateTime> emission = l.date(QLatin1StringView("dateEmission"), kFacultatif);
    // Written out for the same reason as the id: the clock is read only when there is no date.
    f.dateEmission = emission ? *emission : QDateTime::currentDateTimeUtc();
    f.giteID = l.texte(QLatin1StringView("giteID"), kFacultatif).value_or(QString());
    // Without the key, the list of options stays empty. After an earlier fault the array is not
    // returned either, so lireOption() starts with an empty error text, as its reader needs.
    if (const std::optional<QJsonArray> options = l.tableau(QLatin1StringView("options"), kFacultatif)) {
        for (const QJsonValue& v : *options) {
            std::optional<OptionFacture> o = lireOption(v, erreur);
            // One faulty option refuses the whole invoice, with the reason already in the shared
            // error text.
            if (!o)
                return std::nullopt;
            f.options.append(std::move(*o));
        }
    }
    f.montantAcompte = l.nombre(QLatin1StringView("montantAcompte"), kFacultatif).value_or(0);
    f.montantSolde = l.nombre(QLatin1StringView("montantSolde"), kFacultatif).value_or(0);
    // Left as optionals, unlike the two amounts above: a cleaning fee that is absent stays
    // distinct from a fee of 0.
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

// An empty list gives "[]", not a failure. No value means that an invoice holds a number that is
// not finite or an invalid date.
std::optional<QByteArray> encoder(const QList<FactureSaisonniere>& factures)
{
    Ecriture e;
    e.tableau([&] {
        for (const FactureSaisonniere& f : factures)
            ecrireFacture(f, e);
    });
    if (!e.valide())
        return std::nullopt;
    return e.resultat();
}

// The list is returned only if each invoice reads; `erreur`, which may be null, then gets the
// reason or is cleared on success. Empty bytes are refused by the parser, whereas "[]" is a valid
// empty list, so a caller can tell a damaged file from one without invoices.
std::optional<QList<FactureSaisonniere>> decoder(const QByteArray& json, QString* erreur)
{
    // Shared by all the invoices of the loop: it stays empty as long as they read, and the first
    // fault ends the loop.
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
    // The position in the message counts from 1: a fault at i = 2 reads "facture 3 : clé « montant
    // » manque".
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
