#include "rules/RegleSejour.h"

#include "model/Client.h"
#include "model/GiteSelection.h"
#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "platform/Espaces.h"
#include "rules/CachePays.h"
#include "rules/ReglagesFiscaux.h"

#include <algorithm>

namespace reglesejour {
namespace {

// The source list is only asked when the answer can matter; a stay without
// a source is not from a paying platform.
bool sourceVersementPlateforme(const Reservation& r)
{
    const QString source = r.source();
    return !source.isNull() && sourcesreservation::estVersementPlateforme(source);
}

// Whether the deposit has a date, without building the local date: these
// rules run over every stay at each save of the lists and reminders.
bool acompteDate(const Reservation& r)
{
    return r.instant(Reservation::Attr::dateAcompte) != ManagedObject::kNoInstant;
}

// Also maps NaN to 0.
double positif(double valeur)
{
    return valeur > 0 ? valeur : 0;
}

// Whether the status, lower-cased, is that word (lower case, composed).
// Canonically equivalent writings are the same word. The reports ask it of
// every stay: a status without combining marks (every status the
// application writes) is compared letter by letter, which gives the same
// answer without building the lower-cased, normalised copy.
bool statutEst(const QString& status, QStringView mot)
{
    if (status.isNull())
        return false;
    const bool simple = std::all_of(status.begin(), status.end(), [](QChar c) { return c.unicode() < 0x300; });
    if (!simple)
        return status.toLower().normalized(QString::NormalizationForm_C) == mot;
    // Below U+0300 lower case keeps the length (but for U+0130, whose "i̇"
    // matches no word asked here) and nothing composes.
    if (status.size() != mot.size())
        return false;
    for (qsizetype i = 0; i < mot.size(); ++i) {
        if (status.at(i).toLower() != mot.at(i))
            return false;
    }
    return true;
}

} // namespace

bool estAnnulée(const Reservation& r)
{
    return statutEst(r.status(), u"annulée");
}

bool estEnAttente(const Reservation& r)
{
    return statutEst(r.status(), u"en attente");
}

bool duFiltreGite(const Reservation& r, const QString& selectedID)
{
    if (selectedID == GiteSelection::kTous)
        return true;
    const QString id = r.giteID();
    return !id.isNull() && id == selectedID;
}

bool estCompteEnRevenu(const Reservation& r)
{
    const QString status = r.status();
    if (statutEst(status, u"en attente"))
        return false;
    return !statutEst(status, u"annulée") || r.isPaid();
}

double montantNet(const Reservation& r)
{
    return positif(r.totalPrice() - r.taxeSejour() - taxesQuébecIncluses(r));
}

double montantNet(const Reservation& r, bool versementPlateforme)
{
    return positif(r.totalPrice() - r.taxeSejour() - taxesQuébecIncluses(r, versementPlateforme));
}

QString devise(const Reservation& r)
{
    return cachepays::paysDuGite(r.giteID()).devise();
}

QDateTime dateReference(const Reservation& r)
{
    const QDateTime arrivee = r.startDate();
    return arrivee.isValid() ? arrivee : r.dateReglement();
}

bool estRéglée(const Reservation& r)
{
    if (r.totalPrice() <= 0)
        return true;
    if (!r.isPaid())
        return false;
    if (r.montantAcompte() <= 0)
        return true;
    return acompteDate(r);
}

double acomptePerçu(const Reservation& r)
{
    return r.montantAcompte() > 0 && acompteDate(r) ? r.montantAcompte() : 0;
}

bool estOffert(const Reservation& r)
{
    return r.totalPrice() <= 0 && r.taxeSejour() <= 0 && !sourceVersementPlateforme(r);
}

bool estOffert(const Reservation& r, bool versementPlateforme)
{
    return r.totalPrice() <= 0 && r.taxeSejour() <= 0 && !versementPlateforme;
}

double taxesQuébecIncluses(const Reservation& r)
{
    if (cachepays::paysDuGite(r.giteID()) != PaysHébergement::quebec)
        return 0;
    return taxesQuébecIncluses(r, sourceVersementPlateforme(r));
}

double taxesQuébecIncluses(const Reservation& r, bool versementPlateforme)
{
    if (versementPlateforme || cachepays::paysDuGite(r.giteID()) != PaysHébergement::quebec)
        return 0;
    return taxesQuébecIncluses(r, reglagesfiscaux::reglagesFiscauxPourGite(r.giteID()), false);
}

double taxesQuébecIncluses(const Reservation& r, const RéglagesFiscaux& reglages, bool versementPlateforme)
{
    if (versementPlateforme || reglages.pays != PaysHébergement::quebec || !reglages.assujetti)
        return 0;
    const double taxes = r.totalPrice() - reglages.montantHTQuebec(false, r.totalPrice());
    return taxes > 0 ? taxes : 0;
}

bool reglementIncomplet(const Reservation& r)
{
    if (!(r.totalPrice() > 0))
        return false;
    if (r.isPaid() && !(r.montantAcompte() > 0 && !acompteDate(r)))
        return false;
    if (estAnnulée(r))
        return false;
    return !sourcesreservation::estVersementPlateforme(r.source());
}

double resteAPercevoir(const Reservation& r)
{
    const double soldeRegle = r.isPaid() ? positif(r.totalPrice() - r.montantAcompte()) : 0;
    return positif(r.totalPrice() - acomptePerçu(r) - soldeRegle);
}

QString nomAffichageClient(const Reservation& r)
{
    return nomAffichageClient(r, QStringLiteral("Client"));
}

QString nomAffichageClient(const Reservation& r, const QString& sansNom)
{
    if (const Client* c = r.client()) {
        const QString nom = espaces::sansEspacesAuxBords(c->firstName() + QLatin1Char(' ') + c->lastName());
        if (!nom.isEmpty())
            return nom;
    }
    const QString voyageur = r.guestName();
    return voyageur.isNull() ? sansNom : voyageur;
}

} // namespace reglesejour
