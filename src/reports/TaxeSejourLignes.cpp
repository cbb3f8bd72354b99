#include "reports/TaxeSejourLignes.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/LocalDay.h"
#include "rules/Arrondi.h"
#include "rules/CleGite.h"
#include "rules/ModeTaxeSejour.h"
#include "rules/ReglagesFiscaux.h"
#include "rules/ReglagesTaxeSejour.h"
#include "rules/RegleSejour.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using arrondi::arrondiAuCentime;

namespace taxesejourlignes {
namespace {

// A line's identifier only has to be unique among the lines shown: the
// process's seeded generator gives it without a system call per line.
QUuid nouvelIdentifiant()
{
    quint32 mots[4];
    QRandomGenerator::global()->fillRange(mots);
    return QUuid(mots[0], ushort(mots[1]), ushort(((mots[1] >> 16) & 0x0FFF) | 0x4000), uchar((mots[2] & 0x3F) | 0x80),
                 uchar(mots[2] >> 8), uchar(mots[2] >> 16), uchar(mots[2] >> 24), uchar(mots[3]), uchar(mots[3] >> 8),
                 uchar(mots[3] >> 16), uchar(mots[3] >> 24));
}

qint64 centimes(double montant)
{
    return std::llround(montant * 100);
}

// What the lines of one pass read of the accommodations: each accommodation's
// fiscal settings and rooms, and each source's platform flag, read once,
// since a report walks thousands of stays of a handful of accommodations.
class LecturesDuPassage
{
public:
    // By the giteID as stored (the key is derived from it), read under the
    // accommodation key.
    const RéglagesFiscaux& reglages(const QString& giteID)
    {
        auto it = m_reglages.find(giteID);
        if (it == m_reglages.end())
            it = m_reglages.insert(giteID, reglagesfiscaux::reglagesFiscauxPourGite(giteID));
        return *it;
    }

    // The rooms of an accommodation taxed per room; none for the others.
    std::optional<int> chambres(const Settings* gite)
    {
        auto it = m_chambres.find(gite);
        if (it == m_chambres.end()) {
            const std::optional<ModeTaxeSejour> mode = ModeTaxeSejour::fromRawValue(gite->taxeSejourMode());
            std::optional<int> chambres;
            if (mode && *mode == ModeTaxeSejour::parChambre)
                chambres = reglagestaxesejour::nombreChambresTaxe(gite);
            it = m_chambres.insert(gite, chambres);
        }
        return *it;
    }

    // Pending and cancelled stays: a handful of status texts over thousands
    // of stays, each compared lower-cased and normalised.
    bool horsDeclaration(const Reservation& r)
    {
        const QString status = r.status();
        auto it = m_horsDeclaration.find(status);
        if (it == m_horsDeclaration.end())
            it = m_horsDeclaration.insert(status, reglesejour::estEnAttente(r) || reglesejour::estAnnulée(r));
        return *it;
    }

    bool versementPlateforme(const QString& source)
    {
        if (source.isNull())
            return false;
        auto it = m_versements.find(source);
        if (it == m_versements.end())
            it = m_versements.insert(source, sourcesreservation::estVersementPlateforme(source));
        return *it;
    }

private:
    QHash<QString, RéglagesFiscaux> m_reglages;
    QHash<const Settings*, std::optional<int>> m_chambres;
    QHash<QString, bool> m_versements;
    QHash<QString, bool> m_horsDeclaration;
};

// The price of the nights on which the tax is based: the total without the
// tourist tax, the Québec sales taxes, the cleaning and the VAT.
double basePrixNuitees(const Reservation& r, const RéglagesFiscaux& reglages, LecturesDuPassage& lectures)
{
    const bool quebec = reglages.pays == PaysHébergement::quebec;
    const bool versement = quebec && reglages.assujetti && lectures.versementPlateforme(r.source());
    double base = r.totalPrice() - r.taxeSejour() - reglesejour::taxesQuébecIncluses(r, reglages, versement);
    // A negative cleaning fee is a typing slip, not a discount to add back.
    if (r.cleaningFee() >= 0)
        base -= r.cleaningFee();
    if (reglages.assujetti && !quebec && reglages.tauxTVA > 0)
        base /= 1 + reglages.tauxTVA / 100;
    return base < 0 ? 0 : base;
}

struct NuitsDuMois
{
    int année;
    int mois;
    int nuits;
};

// The nights of [arrivée, départ[ month by month. Whole months are counted
// at once: the days of a month are what a day-by-day walk would add.
std::vector<NuitsDuMois> nuitsParMois(const QDate& arrivee, const QDate& depart)
{
    std::vector<NuitsDuMois> resultat;
    QDate jour = arrivee;
    while (jour < depart) {
        int annee = 0;
        int mois = 0;
        jour.getDate(&annee, &mois, nullptr);
        const QDate moisSuivant = mois == 12 ? QDate(annee + 1, 1, 1) : QDate(annee, mois + 1, 1);
        // Past the calendar's last month the split ends; the months counted stay.
        if (!moisSuivant.isValid())
            break;
        const QDate fin = std::min(moisSuivant, depart);
        resultat.push_back({annee, mois, int(jour.daysTo(fin))});
        jour = fin;
    }
    return resultat;
}

int positif(qint16 valeur)
{
    return valeur < 0 ? 0 : valeur;
}

} // namespace

void CumulTaxe::ajouter(const LigneTaxeSéjour& ligne)
{
    if (ligne.collectéePlateforme)
        return;
    ++m_comptes.séjours;
    m_comptes.nuits += ligne.nuits;
    m_comptes.nuitéesAdultes += qint64(ligne.adultes) * ligne.nuits;
    m_comptes.nuitéesMineurs += qint64(ligne.mineurs) * ligne.nuits;
    m_comptes.nuitéesChambres += qint64(ligne.chambres.value_or(0)) * ligne.nuits;
    m_prixCentimes += centimes(ligne.prixNuitées.value_or(0));
    m_taxeCentimes += centimes(ligne.montant);
}

void CumulTaxe::ajouter(const CumulTaxe& autre)
{
    m_comptes.séjours += autre.m_comptes.séjours;
    m_comptes.nuits += autre.m_comptes.nuits;
    m_comptes.nuitéesAdultes += autre.m_comptes.nuitéesAdultes;
    m_comptes.nuitéesMineurs += autre.m_comptes.nuitéesMineurs;
    m_comptes.nuitéesChambres += autre.m_comptes.nuitéesChambres;
    m_prixCentimes += autre.m_prixCentimes;
    m_taxeCentimes += autre.m_taxeCentimes;
}

SommesTaxe CumulTaxe::sommes() const
{
    SommesTaxe s = m_comptes;
    s.prix = double(m_prixCentimes) / 100;
    s.taxe = double(m_taxeCentimes) / 100;
    return s;
}

QList<LigneTaxeSéjour> lignesTaxeSejour(const QList<Reservation*>& reservations, const GiteDe& giteDe)
{
    LecturesDuPassage lectures;
    QList<LigneTaxeSéjour> lignes;
    lignes.reserve(reservations.size() + reservations.size() / 4);
    struct Rang
    {
        int cle;
        qint64 arrivee;
    };
    std::vector<Rang> rangs;
    rangs.reserve(size_t(lignes.capacity()));

    for (Reservation* r : reservations) {
        if (lectures.horsDeclaration(*r))
            continue;
        const qint64 debut = r->startInstant();
        const qint64 fin = r->endInstant();
        if (debut == ManagedObject::kNoInstant || fin == ManagedObject::kNoInstant)
            continue;
        const bool plateforme = r->taxeCollecteePlateforme();
        if (!plateforme && !(r->taxeSejour() > 0))
            continue;
        // Local days, not instants: a night is a night whatever the clocks do.
        // Read through localday: Qt's conversion asks the C library for the
        // zone at each stay, which alone took longer than a frame at 10,000.
        const QDate arrivee = localday::localDate(debut);
        const QDate depart = localday::localDate(fin);
        const qint64 nuitsSejour = arrivee.daysTo(depart);
        if (nuitsSejour < 1 || nuitsSejour > INT_MAX)
            continue;

        const RéglagesFiscaux& reglages = lectures.reglages(r->giteID());
        const bool quebec = reglages.pays == PaysHébergement::quebec;
        std::optional<int> chambres;
        if (const Settings* gite = giteDe ? giteDe(*r) : nullptr; gite && !quebec)
            chambres = lectures.chambres(gite);

        const double taxe = plateforme ? 0 : r->taxeSejour();
        const double base = plateforme ? 0 : basePrixNuitees(*r, reglages, lectures);

        const std::vector<NuitsDuMois> mois = nuitsParMois(arrivee, depart);
        double resteTaxe = taxe;
        double restePrix = base;
        const qint64 arriveeMs = debut;
        for (size_t i = 0; i < mois.size(); ++i) {
            LigneTaxeSéjour ligne;
            ligne.id = nouvelIdentifiant();
            ligne.reservation = r;
            ligne.année = mois[i].année;
            ligne.mois = mois[i].mois;
            ligne.nuits = mois[i].nuits;
            ligne.nuitsSéjour = int(nuitsSejour);
            ligne.adultes = positif(r->nbAdultes());
            ligne.mineurs = positif(r->nbMineurs());
            ligne.collectéePlateforme = plateforme;
            ligne.pays = reglages.pays;
            ligne.bénéficiaire = reglages.bénéficiaireTaxeSéjour;
            ligne.chambres = chambres;
            ligne.arrivée = arrivee;
            ligne.départ = depart;
            // Every month but the last takes its share of the whole amounts;
            // the last takes what is left, so that the months add up to the
            // stay's tax to the cent.
            double montant;
            double prix;
            if (i + 1 < mois.size()) {
                const double part = double(mois[i].nuits) / double(nuitsSejour);
                montant = arrondiAuCentime(taxe * part);
                prix = arrondiAuCentime(part * base);
                resteTaxe = arrondiAuCentime(resteTaxe - montant);
                restePrix = arrondiAuCentime(restePrix - prix);
            } else {
                montant = arrondiAuCentime(resteTaxe);
                prix = arrondiAuCentime(restePrix);
            }
            ligne.montant = montant;
            if (!plateforme)
                ligne.prixNuitées = prix;
            rangs.push_back({ligne.cleMois(), arriveeMs});
            lignes.append(std::move(ligne));
        }
    }

    // Stable: lines of one month and one arrival keep the order of the stays.
    std::vector<int> ordre(rangs.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = int(i);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
        const Rang& x = rangs[size_t(a)];
        const Rang& y = rangs[size_t(b)];
        return x.cle != y.cle ? x.cle < y.cle : x.arrivee < y.arrivee;
    });
    bool dejaTriees = true;
    for (size_t i = 0; i < ordre.size() && dejaTriees; ++i)
        dejaTriees = ordre[i] == int(i);
    if (dejaTriees)
        return lignes;
    QList<LigneTaxeSéjour> triees;
    triees.reserve(lignes.size());
    for (const int i : ordre)
        triees.append(std::move(lignes[i]));
    return triees;
}

SommesTaxe sommesTaxe(std::span<const LigneTaxeSéjour> lignes)
{
    CumulTaxe cumul;
    for (const LigneTaxeSéjour& ligne : lignes)
        cumul.ajouter(ligne);
    return cumul.sommes();
}

QString beneficiaireTaxe(std::span<const LigneTaxeSéjour> lignes)
{
    const QString* unique = nullptr;
    for (const LigneTaxeSéjour& ligne : lignes) {
        if (ligne.collectéePlateforme)
            continue;
        if (!unique) {
            unique = &ligne.bénéficiaire;
        } else if (*unique != ligne.bénéficiaire) {
            unique = nullptr;
            break;
        }
    }
    if (!unique || unique->isEmpty())
        return QStringLiteral("à la commune (ou à Revenu Québec)");
    return QStringLiteral("à ") + *unique;
}

} // namespace taxesejourlignes
