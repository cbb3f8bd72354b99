/*
 * Builds the whole CSV text in memory, and separately writes a finished text to disk in one atomic
 * step. A first walk over the lines fills running totals by month, by quarter and overall, from
 * which the summary rows are written; a second walk writes the detail rows. Headers and rows take
 * the same rooms flag, computed once from all the lines, and have to list their cells in the same
 * order for the columns to line up.
 */
#include "reports/TaxeSejourCSV.h"

#include "model/Reservation.h"
#include "platform/AtomicFile.h"
#include "reports/TaxeSejourLibelles.h"
#include "reports/TextesRapports.h"
#include "rules/Textes.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <utility>

using textes::celluleCSV;

namespace taxesejourcsv {
namespace {

const QChar kSep = QLatin1Char(';');
const QChar kFin = QLatin1Char('\n');

// libelleMois asks ICU; a file names a handful of months thousands of times.
class LibellesMois
{
public:
    // The label is stored already passed through celluleCSV, so the caller appends it as it is.
    // The reference points into the hash and holds only until the next call, since an insertion
    // can move the entries.
    const QString& libelle(int cle)
    {
        auto it = m_libelles.find(cle);
        if (it == m_libelles.end())
            it = m_libelles.insert(cle, celluleCSV(taxesejourlibelles::libelleMois(cle)));
        return *it;
    }

private:
    QHash<int, QString> m_libelles;
};

void ajouterEntier(QString& texte, qint64 valeur)
{
    // The separator goes before the number, so this can only continue a row that already has its
    // first cell. Text cells get their separator from the caller.
    texte += kSep;
    texte += QString::number(valeur);
}

QString enteteRecap(bool chambres, const QString& symbole)
{
    return QStringLiteral("Période;Séjours;Nuits;Nuitées adultes;Nuitées mineurs;") +
           (chambres ? QStringLiteral("Nuitées chambres;") : QString()) +
           QStringLiteral("Prix des nuitées HT hors ménage (") + symbole + QStringLiteral(");Taxe collectée (") +
           symbole + QStringLiteral(")\n");
}

QString enteteDetail(bool chambres, const QString& symbole)
{
    return QStringLiteral("Mois;Voyageur;Hébergement;Arrivée;Départ;Nuits dans le mois;Nuits du séjour;Adultes;Mineurs;"
                          "Nuitées adultes;Nuitées mineurs;") +
           (chambres ? QStringLiteral("Chambres;Nuitées chambres;") : QString()) +
           QStringLiteral("Prix des nuitées HT hors ménage (") + symbole + QStringLiteral(");Taxe (") + symbole +
           QStringLiteral(");Collecte;Source\n");
}

void ajouterDetail(QString& texte, const taxesejourlignes::LigneTaxeSéjour& ligne, bool chambres,
                   const QString& moisCellule, const NomHebergement& nomHebergement)
{
    const Reservation& r = *ligne.reservation;
    texte += moisCellule;
    texte += kSep;
    texte += celluleCSV(r.guestName());
    texte += kSep;
    // The function may be empty: the name cell then stays blank, but its separators are still
    // written.
    if (nomHebergement)
        texte += celluleCSV(nomHebergement(r));
    texte += kSep;
    texte += taxesejourlibelles::dateCSV(ligne.arrivée);
    texte += kSep;
    texte += taxesejourlibelles::dateCSV(ligne.départ);
    ajouterEntier(texte, ligne.nuits);
    ajouterEntier(texte, ligne.nuitsSéjour);
    ajouterEntier(texte, ligne.adultes);
    ajouterEntier(texte, ligne.mineurs);
    // Person nights use the nights of this month, not those of the stay: 2 adults with 3 of their
    // 5 nights in March count 6 for March. The product is widened first so that it cannot overflow
    // an int.
    ajouterEntier(texte, qint64(ligne.adultes) * ligne.nuits);
    ajouterEntier(texte, qint64(ligne.mineurs) * ligne.nuits);
    if (chambres) {
        if (ligne.chambres) {
            ajouterEntier(texte, *ligne.chambres);
            ajouterEntier(texte, qint64(*ligne.chambres) * ligne.nuits);
        } else {
            // This line has no rooms but another one does, so the header has both columns: two
            // empty cells keep the later cells under their titles.
            texte += kSep;
            texte += kSep;
        }
    }
    texte += kSep;
    if (ligne.prixNuitées)
        texte += montantCSV(*ligne.prixNuitées);
    texte += kSep;
    // A tax collected by the platform leaves the cell empty rather than writing 0,00, since the
    // amount is unknown here and not nil.
    if (!ligne.collectéePlateforme)
        texte += montantCSV(ligne.montant);
    texte += kSep;
    texte += ligne.collectéePlateforme ? QStringLiteral("Plateforme") : QStringLiteral("Vous");
    texte += kSep;
    texte += celluleCSV(r.source());
    texte += kFin;
}

} // namespace

QString montantCSV(double montant)
{
    // No "-0,00" for an amount that rounds to nothing.
    if (montant == 0)
        montant = 0;
    QString texte = QString::number(montant, 'f', 2);
    // QString::number writes a point whatever the locale and never groups thousands, so there is
    // one character to replace: 1234.5 gives "1234,50".
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

QString ligneRecapCSV(const QString& libelle, const taxesejourlignes::SommesTaxe& sommes, bool chambres)
{
    QString texte = celluleCSV(libelle);
    ajouterEntier(texte, sommes.séjours);
    ajouterEntier(texte, sommes.nuits);
    ajouterEntier(texte, sommes.nuitéesAdultes);
    ajouterEntier(texte, sommes.nuitéesMineurs);
    if (chambres)
        ajouterEntier(texte, sommes.nuitéesChambres);
    texte += kSep;
    texte += montantCSV(sommes.prix);
    texte += kSep;
    texte += montantCSV(sommes.taxe);
    texte += kFin;
    return texte;
}

QString csvTaxeSejour(std::span<const taxesejourlignes::LigneTaxeSéjour> lignes, const QString& titre,
                      const QString& symbole, const NomHebergement& nomHebergement)
{
    const bool chambres = std::any_of(lignes.begin(), lignes.end(), [](const taxesejourlignes::LigneTaxeSéjour& l) {
        return l.chambres.has_value();
    });

    // One walk groups the lines: by month key, by year and quarter, in all.
    // A month or quarter with platform lines only still gets its row.
    std::map<int, taxesejourlignes::CumulTaxe> parMois;
    // The pair puts the year first so that the map walks the quarters in date order: the fourth of
    // 2024 comes before the first of 2025.
    std::map<std::pair<int, int>, taxesejourlignes::CumulTaxe> parTrimestre;
    taxesejourlignes::CumulTaxe total;
    auto mois = parMois.end();
    auto trimestre = parTrimestre.end();
    for (const taxesejourlignes::LigneTaxeSéjour& ligne : lignes) {
        // Lines usually come month by month: look the month up only when it changes.
        if (mois == parMois.end() || mois->first != ligne.cleMois()) {
            // try_emplace keeps the total already there when a month comes back after another one,
            // so unordered lines are still summed correctly. Map iterators survive later
            // insertions, and a quarter cannot change without the month changing, so both can be
            // kept from one line to the next.
            mois = parMois.try_emplace(ligne.cleMois()).first;
            trimestre = parTrimestre.try_emplace({ligne.année, ligne.trimestre()}).first;
        }
        mois->second.ajouter(ligne);
        trimestre->second.ajouter(ligne);
        total.ajouter(ligne);
    }

    LibellesMois libelles;
    QString texte;
    texte.reserve(256 + qsizetype(lignes.size()) * 140);
    // The mark is an ordinary character of the text, encoded with the rest by toUtf8. Spreadsheet
    // programs rely on it to read the accents as UTF-8.
    texte += QChar(0xFEFF);
    texte += celluleCSV(titre);
    texte += kFin;
    // One cell for the whole sentence: a beneficiary holding ";" or a quote
    // stays inside it.
    texte += celluleCSV(QStringLiteral("Taxe à reverser ") + taxesejourlignes::beneficiaireTaxe(lignes));
    texte += kFin;
    texte += enteteRecap(chambres, symbole);
    for (const auto& [cle, cumul] : parMois)
        texte += ligneRecapCSV(taxesejourlibelles::libelleMois(cle), cumul.sommes(), chambres);
    for (const auto& [cle, cumul] : parTrimestre)
        texte += ligneRecapCSV(taxesejourlibelles::libelléTrimestre(cle.second, cle.first), cumul.sommes(), chambres);
    texte += ligneRecapCSV(QStringLiteral("TOTAL"), total.sommes(), chambres);
    // An empty line separates the summary from the detail table, which has its own header and a
    // different number of columns.
    texte += kFin;
    texte += enteteDetail(chambres, symbole);
    for (const taxesejourlignes::LigneTaxeSéjour& ligne : lignes)
        ajouterDetail(texte, ligne, chambres, libelles.libelle(ligne.cleMois()), nomHebergement);
    return texte;
}

std::optional<QString> enregistrerCSV(const QString& texte, const QString& chemin)
{
    QString erreur;
    if (writeFileAtomically(chemin, texte.toUtf8(), &erreur))
        return std::nullopt;
    return textesrapports::kFichierNonEnregistre + erreur;
}

} // namespace taxesejourcsv
