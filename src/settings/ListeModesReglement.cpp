/*
 * Backs the payment-modes card by passing additions and removals to modesreglement, then reading
 * the owner's modes again, so the list shown follows what is stored.
 */
#include "settings/ListeModesReglement.h"

#include "model/ModesReglement.h"
#include "platform/Espaces.h"

ListeModesReglement::ListeModesReglement(UserDefaults& defaults) : m_defaults(defaults)
{
    recharger();
}

QString ListeModesReglement::introduction()
{
    // mid(1) leaves the first default mode out of the sentence.
    return QStringLiteral("Proposés par défaut : ") + modesreglement::modesReglementParDefaut().mid(1).join(u", ") +
           QStringLiteral(". Ajoutez ici les vôtres, ou choisissez « Autre… » dans le menu d'une réservation. "
                          "Supprimer un mode ne modifie pas les réservations qui l'utilisent déjà.");
}

bool ListeModesReglement::peutAjouter() const
{
    return !espaces::sansEspacesAuxBords(nouveau).isEmpty();
}

void ListeModesReglement::ajouter()
{
    modesreglement::ajouterModeReglement(nouveau, m_defaults);
    // Cleared whether or not the mode was added, which also makes peutAjouter false again.
    nouveau.clear();
    recharger();
}

void ListeModesReglement::retirer(const QString& mode)
{
    modesreglement::supprimerModeReglement(mode, m_defaults);
    recharger();
}

void ListeModesReglement::recharger()
{
    personnalises = modesreglement::modesReglementPerso(m_defaults);
}
