#include "rules/RegleSejour.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "platform/Espaces.h"
#include "rules/CachePays.h"
#include "rules/ReglagesFiscaux.h"

namespace sejour {
namespace {

// The source list is only asked when the answer can matter; a stay without
// a source is not from a paying platform.
bool sourceVersementPlateforme(const Reservation& r)
{
    const QString source = r.source();
    return !source.isNull() && sources::estVersementPlateforme(source);
}

double positif(double valeur)
{
    return valeur > 0 ? valeur : 0;
}

} // namespace

bool estAnnulée(const Reservation& r)
{
    const QString status = r.status();
    if (status.isNull())
        return false;
    // Canonically equivalent writings are the same word.
    return status.toLower().normalized(QString::NormalizationForm_C) == QStringLiteral("annulée");
}

bool estEnAttente(const Reservation& r)
{
    const QString status = r.status();
    if (status.isNull())
        return false;
    return status.toLower().normalized(QString::NormalizationForm_C) == QStringLiteral("en attente");
}

bool estRéglée(const Reservation& r)
{
    if (r.totalPrice() <= 0)
        return true;
    if (!r.isPaid())
        return false;
    if (r.montantAcompte() <= 0)
        return true;
    return r.dateAcompte().isValid();
}

double acomptePerçu(const Reservation& r)
{
    return r.montantAcompte() > 0 && r.dateAcompte().isValid() ? r.montantAcompte() : 0;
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
    if (fiscal::paysDuGite(r.giteID()) != PaysHébergement::quebec)
        return 0;
    return taxesQuébecIncluses(r, sourceVersementPlateforme(r));
}

double taxesQuébecIncluses(const Reservation& r, bool versementPlateforme)
{
    if (versementPlateforme || fiscal::paysDuGite(r.giteID()) != PaysHébergement::quebec)
        return 0;
    return taxesQuébecIncluses(r, fiscal::reglagesFiscauxPourGite(r.giteID()), false);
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
    if (r.isPaid() && !(r.montantAcompte() > 0 && !r.dateAcompte().isValid()))
        return false;
    if (estAnnulée(r))
        return false;
    return !sources::estVersementPlateforme(r.source());
}

double resteAPercevoir(const Reservation& r)
{
    const double soldeRegle = r.isPaid() ? positif(r.totalPrice() - r.montantAcompte()) : 0;
    return positif(r.totalPrice() - acomptePerçu(r) - soldeRegle);
}

QString nomAffichageClient(const Reservation& r)
{
    if (const Client* c = r.client()) {
        const QString nom = espaces::sansEspacesAuxBords(c->firstName() + QLatin1Char(' ') + c->lastName());
        if (!nom.isEmpty())
            return nom;
    }
    const QString voyageur = r.guestName();
    return voyageur.isNull() ? QStringLiteral("Client") : voyageur;
}

} // namespace sejour
