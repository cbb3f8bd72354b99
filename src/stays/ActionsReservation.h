#pragma once

#include "platform/MailDraft.h"

#include <QList>
#include <QString>

class Reservation;
class Settings;

// The "…" menu of a reservation row and the actions the row performs itself:
// the contract e-mail, the annex e-mail and the regeneration of the frozen
// conditions. Widget-free: alerts go through the alert presenter and drafts
// through maildraft.
namespace actionsreservation {

enum class Action
{
    modifier,
    genererContrat,
    envoyerContrat,
    envoyerDescriptif,
    regenerer,
    creerFacture,
    supprimer,
    separateur
};

struct ElementMenu
{
    Action action = Action::separateur;
    QString titre;
    QString symbole;
    bool destructif = false;
};

// "Modifier"; for a source exactly "Direct": a divider, "Générer le contrat
// PDF", "Envoyer le contrat par mail", "Envoyer l'état descriptif par mail",
// "Régénérer avec les conditions et le descriptif actuels" (only once a
// contract was produced) and "Créer une facture"; then a divider and
// "Supprimer".
QList<ElementMenu> elementsMenu(const Reservation& reservation);

// "Contrat_" + the guest part of the stay's file names
// (nomfichier::nomFichierVoyageur) + ".pdf".
QString nomFichierContrat(const QString& nom);

// The draft of the contract e-mail to that address, with the PDF at that path.
maildraft::Brouillon brouillonContrat(const Reservation& reservation, const Settings* gite, const QString& adresse,
                                      const QString& cheminPdf);

// The contract e-mail: "Aucun email disponible" when the linked guest has no
// address; else freezes the conditions, draws the contract, writes it to the
// private temporary folder (kTitreExportImpossible with the error when it cannot
// be written, and no draft) and opens the draft. True once the draft was
// handed to the mail application. Without a mail application, the contract
// is written into Documents/Contrats (generationcontrat) and shown there.
bool envoyerContratParMail(Reservation& reservation, Settings* gite);

// The text of the alert "Aucun état descriptif" for that accommodation.
QString texteAucunDescriptif(const Settings* gite);
// The annex e-mail, or the alert "Aucun état descriptif".
void envoyerEtatDescriptif(Reservation& reservation, Settings* gite);

// Asks "Régénérer avec les conditions et le descriptif actuels ?", then
// clears the frozen conditions and annex when confirmed
// (conditionscontrat::reinitialiserContrat). True once cleared and saved.
bool demanderRegeneration(Reservation& reservation);

} // namespace actionsreservation
