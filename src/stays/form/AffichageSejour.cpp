/*
 * Answers, from plain values, what the form shows, ticks and enables. No state is kept between
 * calls and no widget is touched, so the form has to ask again after an edit. A stay given for
 * free locks the manual price and tax controls while the underlying flags stay set.
 */
#include "stays/form/AffichageSejour.h"

#include "model/Settings.h"
#include "rules/TexteMontant.h"
#include "stays/form/ChevauchementsSejour.h"
#include "stays/form/TextesSejour.h"

namespace affichagesejour {

bool choixHebergementVisible(qsizetype nombreGites)
{
    return nombreGites >= 2;
}

bool entreeSelectionnerHebergementVisible(const etatsejour::Sejour& s)
{
    return s.giteID.isEmpty();
}

QString texteChoixHebergement(const QList<Settings*>& gites, const QString& giteID)
{
    for (const Settings* g : gites) {
        // Qt treats a null string and an empty one as equal. Without the null test, an
        // accommodation that has no identifier would match a stay with none chosen.
        if (!g->giteID().isNull() && g->giteID() == giteID)
            return g->nomAffiche();
    }
    return textessejour::kSelectionnerHebergement;
}

bool boutonSansDatesVisible(const etatsejour::Sejour& s)
{
    return s.status == chevauchementssejour::kStatutAnnule;
}

bool choixSaisonActif(const etatsejour::Tarif& t)
{
    return !t.isPriceManual;
}

bool montantEditable(const etatsejour::Tarif& t, bool offert)
{
    return t.isPriceManual && !offert;
}

QString texteMontantLectureSeule(const etatsejour::Tarif& t, const QString& codeDevise)
{
    return textemontant::formaterMontantDevise(codeDevise, 2, t.totalPrice);
}

// For a free stay the box shows unticked even though isPriceManual is true.
bool caseMontantManuelCochee(const etatsejour::Tarif& t, bool offert)
{
    return t.isPriceManual && !offert;
}

bool caseMontantManuelActive(bool offert)
{
    return !offert;
}

bool caseInviteVisible(bool versementPlateforme)
{
    return !versementPlateforme;
}

bool caseTaxeManuelleVisible(const etatsejour::Tarif& t)
{
    return !t.taxeCollecteePlateforme;
}

bool caseTaxeManuelleCochee(const etatsejour::Tarif& t, bool offert)
{
    return t.taxeManuelle && !offert;
}

bool caseTaxeManuelleActive(bool offert)
{
    return !offert;
}

bool champActif(saisiemontantssejour::Champ champ, const etatsejour::Tarif& t, bool offert, bool versementPlateforme)
{
    using saisiemontantssejour::Champ;
    switch (champ) {
    case Champ::montant:
        return montantEditable(t, offert);
    case Champ::menage:
        // The cleaning fee ignores `offert`, so a fee can still be typed on a free stay.
        return !versementPlateforme;
    case Champ::taxe:
        return !t.taxeCollecteePlateforme && t.taxeManuelle && !offert;
    // Deposit fields accept input whatever the price and tax flags say.
    case Champ::acompte:
    case Champ::depot:
        break;
    }
    return true;
}

bool caseAcompteActive(const etatsejour::Reglements& r)
{
    // An amount of 0 leaves nothing to mark as paid.
    return r.montantAcompte > 0;
}

QString texteSolde(const montantssejour::Montants& m, const QString& codeDevise)
{
    return textemontant::formaterMontantDevise(codeDevise, 2, m.solde());
}

bool caseSoldeActive(const montantssejour::Montants& m, const etatsejour::Reglements& r)
{
    return !(m.acompteEnAttente() && !r.isPaid);
}

bool boutonExporterICalVisible(const etatsejour::Sejour& s)
{
    return !s.hasNoDates;
}

bool boutonsDirectVisibles(const etatsejour::Sejour& s)
{
    // The comparison is case-sensitive: "direct" would keep these buttons hidden.
    return s.source == QStringLiteral("Direct");
}

} // namespace affichagesejour
