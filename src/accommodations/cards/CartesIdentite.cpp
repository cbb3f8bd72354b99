/*
 * Builds three cards whose controls write straight into the accommodation and then call onChange,
 * so the owner of the cards decides how to save. Each constructor lays out a heading and labelled
 * lines, handing the text fields a getter and setter pair that tells them which attribute they
 * edit. actualiserCarte refreshes what the card itself displays from the record, mainly the
 * heading. The cards hold the accommodation by reference, so it must outlive them.
 */
#include "accommodations/cards/CartesIdentite.h"

#include "accommodations/cards/ControlesCarte.h"
#include "accommodations/cards/TexteEditeur.h"
#include "accommodations/cards/TexteField.h"
#include "accommodations/cards/TextesCarte.h"
#include "model/Settings.h"
#include "rules/CachePays.h"
#include "ui/BoutonPlat.h"
#include "ui/ColorPickerRow.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fixed start of each heading, shared by the constructor and actualiserCarte so that both
// build the same title.
const QString kTitreInformations = QStringLiteral("Informations — ");
const QString kTitreProprietaire = QStringLiteral("Propriétaire — ");
const QString kTitreAnnulation = QStringLiteral("Conditions d'annulation — ");

QVBoxLayout* colonneDeLignes(QVBoxLayout* parent)
{
    auto* colonne = new QVBoxLayout();
    colonne->setSpacing(10);
    // The parent layout takes ownership of the column, so the caller must not delete it.
    parent->addLayout(colonne);
    return colonne;
}

} // namespace

InformationsCard::InformationsCard(Settings& gite, std::function<void()> onChange, std::function<void()> onSupprimer,
                                   QWidget* parent)
    : CarteWidget(parent), m_gite(gite)
{
    // The label is kept because its text is derived from the accommodation and has to be rebuilt
    // on a refresh.
    m_titre = stylecarte::entete(colonne(), QStringLiteral("house.fill"),
                                 textescarte::titreCarte(kTitreInformations, gite), this);
    QVBoxLayout* lignes = colonneDeLignes(colonne());
    // onChange is copied into each control rather than moved, since the lines after this one need
    // it too.
    lignes->addLayout(stylecarte::ligneLibellee(
        QStringLiteral("Nom de l'hébergement"),
        new TexteField(QStringLiteral("Nom"), gite, {&Settings::giteName, &Settings::setGiteName}, onChange, this),
        this));
    lignes->addLayout(
        stylecarte::ligneLibellee(QStringLiteral("Adresse"),
                                  new TexteField(QStringLiteral("Adresse complète"), gite,
                                                 {&Settings::address, &Settings::setAddress}, onChange, this),
                                  this));
    m_couleurs = new ColorPickerRow(gite.colorKey(), 14, 1.0, 6, this);
    // The colour is written before the callback runs, so a save made by onChange already includes
    // it. An empty callback is allowed, and calling it untested would throw.
    connect(m_couleurs, &ColorPickerRow::colorKeyChanged, this, [this, onChange](const QString& cle) {
        m_gite.setColorKey(cle);
        if (onChange)
            onChange();
    });
    lignes->addLayout(stylecarte::ligneLibellee(QStringLiteral("Couleur"), m_couleurs, this));
    lignes->addLayout(stylecarte::ligneLibellee(
        QStringLiteral("Capacité maximale"), new CapacityStepper(gite, onChange, stylecarte::grisFonce(), this), this));
    lignes->addLayout(stylecarte::ligneLibellee(
        QStringLiteral("Numéro d'enregistrement"),
        new TexteField(QStringLiteral("Délivré par la mairie (facultatif)"), gite,
                       {&Settings::registrationNumber, &Settings::setRegistrationNumber}, onChange, this),
        this));
    lignes->addLayout(
        stylecarte::ligneLibellee(QStringLiteral("Classement"), creerClassementPicker(gite, onChange, this), this));

    colonne()->addWidget(stylecarte::separateur(this));
    auto* pied = new QHBoxLayout();
    // The stretch takes up the free width and pushes the button to the end of the row.
    pied->addStretch(1);
    m_supprimer = new BoutonPlat(QStringLiteral("Supprimer cet hébergement"), QColor(255, 59, 48), this);
    m_supprimer->setCursor(Qt::PointingHandCursor);
    m_supprimer->setFont(textstyle::font(12));
    m_supprimer->setIcon(symbols::icone(QStringLiteral("trash"), textstyle::rouge(), 12));
    // The card deletes nothing itself: it passes the request on, and whoever supplied onSupprimer
    // may ask for confirmation or refuse.
    connect(m_supprimer, &QPushButton::clicked, this, [onSupprimer] {
        if (onSupprimer)
            onSupprimer();
    });
    pied->addWidget(m_supprimer);
    colonne()->addLayout(pied);
}

// Brings the heading and the colour up to date with the record, for changes made outside the
// card's own controls.
void InformationsCard::actualiserCarte()
{
    m_titre->setText(textescarte::titreCarte(kTitreInformations, m_gite));
    // Holds back colorKeyChanged until the method returns. Otherwise the refresh could pass for a
    // choice by the owner, write the colour again and call onChange.
    const QSignalBlocker bloque(m_couleurs);
    m_couleurs->setColorKey(m_gite.colorKey());
}

ProprietaireCard::ProprietaireCard(Settings& gite, std::function<void()> onChange, QWidget* parent)
    : CarteWidget(parent), m_gite(gite)
{
    m_titre = stylecarte::entete(colonne(), QStringLiteral("person.crop.circle"),
                                 textescarte::titreCarte(kTitreProprietaire, gite), this);
    // The name of the company identifier depends on the country and is read once, here.
    // actualiserCarte does not renew it, so after a change of country the card has to be built
    // again.
    const QString identifiant = cachepays::paysDuGite(gite.giteID()).libelleIdentifiantEntreprise();
    QVBoxLayout* lignes = colonneDeLignes(colonne());
    lignes->addLayout(stylecarte::ligneLibellee(
        QStringLiteral("Nom"),
        new TexteField(QStringLiteral("Nom"), gite, {&Settings::ownerName, &Settings::setOwnerName}, onChange, this),
        this));
    lignes->addLayout(
        stylecarte::ligneLibellee(QStringLiteral("Adresse"),
                                  new TexteField(QStringLiteral("Adresse"), gite,
                                                 {&Settings::ownerAddress, &Settings::setOwnerAddress}, onChange, this),
                                  this));
    // The same word serves as label and as placeholder. The last argument receives the label that
    // ligneLibellee creates, which libelleIdentifiant then gives out.
    lignes->addLayout(stylecarte::ligneLibellee(
        identifiant,
        new TexteField(identifiant, gite, {&Settings::ownerSiret, &Settings::setOwnerSiret}, onChange, this), this,
        &m_libelleIdentifiant));
    lignes->addLayout(
        stylecarte::ligneLibellee(QStringLiteral("E-mail"),
                                  new TexteField(QStringLiteral("proprietaire@exemple.fr"), gite,
                                                 {&Settings::ownerEmail, &Settings::setOwnerEmail}, onChange, this),
                                  this));
}

void ProprietaireCard::actualiserCarte()
{
    // The name of the accommodation may be edited on another card, so this heading has to follow
    // it.
    m_titre->setText(textescarte::titreCarte(kTitreProprietaire, m_gite));
}

AnnulationCard::AnnulationCard(Settings& gite, std::function<void()> onChange, QWidget* parent)
    : CarteWidget(parent), m_gite(gite)
{
    m_titre = stylecarte::entete(colonne(), QStringLiteral("calendar.badge.exclamationmark"),
                                 textescarte::titreCarte(kTitreAnnulation, gite), this);
    colonne()->addWidget(stylecarte::texteSecondaire(
        QStringLiteral("Définissez la politique d'annulation affichée sur le contrat pour cet hébergement :"), 12,
        this));
    // This editor is the last user of onChange, which can therefore be moved instead of copied.
    colonne()->addWidget(new TexteEditeur(gite, {&Settings::cancellationPolicy, &Settings::setCancellationPolicy}, 80,
                                          std::move(onChange), this));
}

void AnnulationCard::actualiserCarte()
{
    // The policy text is not touched here: the editor is a control of its own, and this method
    // renews the heading alone.
    m_titre->setText(textescarte::titreCarte(kTitreAnnulation, m_gite));
}
