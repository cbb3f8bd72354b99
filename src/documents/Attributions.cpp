/*
 * Stores the document attributions as a JSON object and works out which accommodation a document
 * belongs to. Each write first reads the file through lire(), whose state tells ecrire() whether
 * the present file may be replaced or must be set aside. Encoding is done by hand, which fixes the
 * order of the keys and the escapes. Resolution looks for an explicit entry under the key built by
 * cleAttribution(), then falls back on the slugs found in the file name.
 */
#include "documents/Attributions.h"

#include "model/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/TextCompare.h"
#include "rules/NomFichier.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace attributions {
namespace {

QString cheminFichier(const QString& dossierDocuments)
{
    return QDir(dossierDocuments).filePath(kNomFichier);
}

// The decoded file; no value when it is there but is not an object of texts.
std::optional<Attributions> decoder(const QByteArray& octets)
{
    // A single value that is not a string rejects the whole file: a partial map would lose the
    // other members at the next write.
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(octets, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    Attributions resultat;
    const QJsonObject objet = document.object();
    resultat.reserve(objet.size());
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        resultat.insert(it.key(), it.value().toString());
    }
    return resultat;
}

// Expects a code point of 0x80 or more, as ajouterTexte() writes ASCII itself. The branches add
// the leading bytes and the last line the final one, common to all lengths: U+00E9 gives C3 then
// A9, U+20AC gives E2 82 then AC.
void ajouterUtf8(QByteArray& sortie, char32_t c)
{
    if (c < 0x800) {
        sortie += char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        sortie += char(0xE0 | (c >> 12));
        sortie += char(0x80 | ((c >> 6) & 0x3F));
    } else {
        sortie += char(0xF0 | (c >> 18));
        sortie += char(0x80 | ((c >> 12) & 0x3F));
        sortie += char(0x80 | ((c >> 6) & 0x3F));
    }
    sortie += char(0x80 | (c & 0x3F));
}

void ajouterEchappement(QByteArray& sortie, char16_t u)
{
    static constexpr char kHex[] = "0123456789abcdef";
    sortie += "\\u";
    // Four digits, highest first: the unit 0x1F comes out as 001f.
    for (int decalage = 12; decalage >= 0; decalage -= 4)
        sortie += kHex[(u >> decalage) & 0xF];
}

// A JSON string: UTF-8, with the quote, the backslash, the slash and the
// control characters escaped; a lone surrogate, which has no UTF-8 form, is
// written as its escape.
void ajouterTexte(QByteArray& sortie, QStringView texte)
{
    sortie += '"';
    const char16_t* p = texte.utf16();
    const char16_t* const fin = p + texte.size();
    while (p != fin) {
        const char16_t u = *p++;
        switch (u) {
        case u'"':
            sortie += "\\\"";
            break;
        case u'\\':
            sortie += "\\\\";
            break;
        case u'/':
            sortie += "\\/";
            break;
        case u'\b':
            sortie += "\\b";
            break;
        case u'\f':
            sortie += "\\f";
            break;
        case u'\n':
            sortie += "\\n";
            break;
        case u'\r':
            sortie += "\\r";
            break;
        case u'\t':
            sortie += "\\t";
            break;
        default:
            // The order of these tests matters. A high surrogate followed by a low one is consumed
            // as a pair, two units for one code point, before the general surrogate test, which
            // would otherwise escape both halves. The end is checked before the next unit is read.
            if (u < 0x20)
                ajouterEchappement(sortie, u);
            else if (u < 0x80)
                sortie += char(u);
            else if (QChar::isHighSurrogate(u) && p != fin && QChar::isLowSurrogate(*p))
                ajouterUtf8(sortie, QChar::surrogateToUcs4(u, *p++));
            else if (QChar::isSurrogate(u))
                ajouterEchappement(sortie, u);
            else
                ajouterUtf8(sortie, u);
        }
    }
    sortie += '"';
}

// One member per line, indented by four spaces, the keys in ascending order
// of their UTF-16 units: the same attributions always give the same bytes.
// Built in one pass after the sort of the keys.
QByteArray encoder(const Attributions& attributions)
{
    // Iterators rather than copies of the texts; they stay valid because the map is not changed
    // here.
    QList<Attributions::const_iterator> membres;
    membres.reserve(attributions.size());
    qsizetype taille = 4;
    for (auto it = attributions.constBegin(); it != attributions.constEnd(); ++it) {
        membres.append(it);
        // An estimate that saves reallocations, not a limit. The 12 covers the indent, four
        // quotes, the colon and space, the comma and line end; texts count one and a half bytes
        // per unit. A key of 20 and a value of 36 units reserve 12 + 84 = 96 bytes.
        taille += 12 + 3 * (it.key().size() + it.value().size()) / 2;
    }
    // QHash iterates in no dependable order, so without the sort the same map could give different
    // bytes.
    std::sort(
        membres.begin(), membres.end(),
        [](const Attributions::const_iterator& a, const Attributions::const_iterator& b) { return a.key() < b.key(); });
    QByteArray sortie;
    sortie.reserve(taille);
    sortie += "{\n";
    for (qsizetype i = 0; i < membres.size(); ++i) {
        sortie += "    ";
        ajouterTexte(sortie, membres.at(i).key());
        sortie += ": ";
        ajouterTexte(sortie, membres.at(i).value());
        sortie += i + 1 < membres.size() ? ",\n" : "\n";
    }
    sortie += "}\n";
    return sortie;
}

enum class EtatFichier
{
    Absent,
    Lisible,
    // There, but not a file that decodes: never written over.
    Illisible,
};

struct Lecture
{
    Attributions attributions;
    EtatFichier etat = EtatFichier::Absent;
};

Lecture lire(const QString& chemin)
{
    const QFileInfo info(chemin);
    // A link whose target is missing does not "exist" for QFileInfo, yet something is there: it
    // counts as unreadable, not absent. So does a folder of that name, by the test below.
    if (!info.exists() && !info.isSymLink())
        return {};
    QByteArray octets;
    if (!info.isFile() || !readWholeFile(chemin, &octets))
        return {{}, EtatFichier::Illisible};
    std::optional<Attributions> decode = decoder(octets);
    if (!decode)
        return {{}, EtatFichier::Illisible};
    return {std::move(*decode), EtatFichier::Lisible};
}

bool ecrire(const Attributions& attributions, const QString& chemin, EtatFichier etat)
{
    // The owner's file may hold attributions made elsewhere: kept aside
    // rather than replaced by the one change we know of.
    if (etat == EtatFichier::Illisible && setFileAside(chemin).isEmpty())
        return false;
    // Reached when the file was absent, was decoded, or has just been moved out of the way.
    return writeFileAtomically(chemin, encoder(attributions));
}

} // namespace

GiteDocument GiteDocument::depuis(const Settings& settings)
{
    return {settings.giteID(), settings.giteName()};
}

QList<GiteDocument> GiteDocument::depuis(const QList<Settings*>& settings)
{
    QList<GiteDocument> gites;
    gites.reserve(settings.size());
    // The pointers are dereferenced unchecked, so the list must hold no null.
    for (const Settings* s : settings)
        gites.append(depuis(*s));
    return gites;
}

QString cleAttribution(const QString& document, const QString& dossierDocuments)
{
    const QString chemin = QDir::cleanPath(document);
    // The final slash keeps a sibling folder from passing as inside: with "/d/Documents", the file
    // "/d/Documents/a/../Bail.pdf" gives "Bail.pdf" as a relative path, while
    // "/d/Documents2/x.pdf" fails the prefix test and falls back to "x.pdf".
    const QString dossier = QDir::cleanPath(dossierDocuments) + QLatin1Char('/');
    if (chemin.startsWith(dossier) && chemin.size() > dossier.size())
        return chemin.mid(dossier.size());
    return QFileInfo(document).fileName();
}

Attributions lireAttributions(const QString& dossierDocuments)
{
    // The state is dropped: a caller cannot tell an absent file from an unreadable one, both
    // giving an empty map.
    return lire(cheminFichier(dossierDocuments)).attributions;
}

bool enregistrerAttributions(const Attributions& attributions, const QString& dossierDocuments)
{
    const QString chemin = cheminFichier(dossierDocuments);
    // The file is read just for its state; entries on disk that are missing from the given map are
    // not kept.
    return ecrire(attributions, chemin, lire(chemin).etat);
}

bool modifierAttributions(const QString& dossierDocuments, const std::function<void(Attributions&)>& changement)
{
    const QString chemin = cheminFichier(dossierDocuments);
    Lecture lecture = lire(chemin);
    // When the file was absent or unreadable the change starts from an empty map. The file is
    // written again even if the change alters nothing.
    changement(lecture.attributions);
    return ecrire(lecture.attributions, chemin, lecture.etat);
}

Resolution::Resolution(QString dossierDocuments, Attributions attributions, const QList<GiteDocument>& gites)
    : m_dossier(std::move(dossierDocuments)), m_attributions(std::move(attributions))
{
    for (const GiteDocument& gite : gites) {
        const QString slug = nomfichier::slugNomFichier(gite.giteName);
        // An empty slug is contained in every name and would claim every document. An
        // accommodation without an identifier is kept, since its match must still stop the search.
        if (!slug.isEmpty())
            m_slugs.append({textcompare::folded(slug), gite.giteID});
    }
}

std::optional<QString> Resolution::giteDuDocument(const QString& document) const
{
    const auto explicite = m_attributions.constFind(cleAttribution(document, m_dossier));
    // An entry with an empty value counts as no attribution and lets the file name decide.
    if (explicite != m_attributions.constEnd() && !explicite->isEmpty())
        return *explicite;
    if (m_slugs.isEmpty())
        return std::nullopt;
    // Folded the same way as the slugs in the constructor; comparing a folded text with an
    // unfolded one would miss matches.
    const QString nom = textcompare::folded(QFileInfo(document).fileName());
    // List order wins over length: with the slugs "lac" then "lac-bleu", a name containing
    // "lac-bleu" goes to the first.
    for (const Slug& slug : m_slugs) {
        if (nom.contains(slug.plie)) {
            // The first match decides, even without an identifier.
            if (slug.giteID.isEmpty())
                return std::nullopt;
            return slug.giteID;
        }
    }
    return std::nullopt;
}

std::optional<QString> giteDuDocument(const QString& document, const QString& dossierDocuments,
                                      const Attributions& attributions, const QList<GiteDocument>& gites)
{
    // Folds every slug again at each call; for a whole listing, build one Resolution and reuse it.
    return Resolution(dossierDocuments, attributions, gites).giteDuDocument(document);
}

} // namespace attributions
