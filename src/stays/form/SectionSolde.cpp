/*
 * Shows the balance of the stay and lets the user mark it as paid, date it and choose how it is
 * settled. The constructor builds the three lines and connects their controls to the form;
 * rafraichir() then sets texts, colours, visibility and states from the form's amounts and
 * payments. The form is held by reference and must outlive the section.
 */
#include "stays/form/SectionSolde.h"

#include "stays/form/AffichageSejour.h"
#include "stays/form/CouleursFormulaire.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/MenuSobre.h"
#include "stays/form/NewReservationForm.h"
#include "ui/TextStyle.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SectionSolde::SectionSolde(NewReservationForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);

    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(12);
    // Starts empty; a refresh sets the text and replaces this first colour.
    m_solde = textstyle::label(QString(), 15, QFont::DemiBold, couleursformulaire::corail(), this);
    m_solde->setObjectName(QStringLiteral("texte-solde"));
    ligne->addWidget(m_solde, 0, Qt::AlignVCenter);
    m_casePaye = elementsformulaire::caseACocher(QStringLiteral("Payé"), this);
    m_casePaye->setObjectName(QStringLiteral("case-solde-paye"));
    ligne->addWidget(m_casePaye, 0, Qt::AlignVCenter);
    m_date = elementsformulaire::selecteurDate(this);
    m_date->setObjectName(QStringLiteral("date-solde"));
    ligne->addWidget(m_date, 0, Qt::AlignVCenter);
    // Takes the spare width, so the balance stays at the left whether or not the box and the date
    // are visible.
    ligne->addStretch(1);
    colonne->addLayout(ligne);

    m_message = elementsformulaire::texteEnveloppe(12.5, couleursformulaire::grisTexte(), this);
    m_message->setObjectName(QStringLiteral("message-solde"));
    colonne->addWidget(m_message);

    auto* ligneMode = new QHBoxLayout();
    ligneMode->setSpacing(8);
    ligneMode->addWidget(elementsformulaire::libelleChamp(QStringLiteral("Mode de règlement"), this), 0,
                         Qt::AlignVCenter);
    m_mode = new MenuSobre(this);
    m_mode->setObjectName(QStringLiteral("choix-mode-reglement"));
    ligneMode->addWidget(m_mode, 0, Qt::AlignVCenter);
    ligneMode->addStretch(1);
    colonne->addLayout(ligneMode);

    // Unlike toggled, clicked is not emitted when code sets the check state, so showing a stored
    // payment does not write it back.
    connect(m_casePaye, &QCheckBox::clicked, &m_form,
            [&form = m_form](bool v) { form.modifierReglements().setIsPaid(v); });
    connect(m_date, &QDateEdit::dateChanged, &m_form,
            [&form = m_form](const QDate& v) { form.modifierReglements().choisirJourSolde(v); });
    connect(m_mode, &MenuSobre::valeurChoisie, this,
            [this](const QVariant& v) { m_form.choisirModeReglement(v.toString()); });
}

void SectionSolde::rafraichir()
{
    elementsformulaire::definirTexte(m_solde,
                                     affichagesejour::texteSolde(m_form.montantsSejour(), m_form.codeDevise()));
    elementsformulaire::definirCouleur(m_solde,
                                       couleursformulaire::teinte(textessejour::teinteSolde(m_form.valeursTextes())));
    // The box and the date appear only while something remains. Both still get their values below,
    // so they are up to date when they return.
    const bool restant = m_form.montantsSejour().soldeRestant();
    elementsformulaire::definirVisible(m_casePaye, restant);
    elementsformulaire::definirVisible(m_date, restant);
    elementsformulaire::montrerCase(m_casePaye, m_form.reglements().isPaid);
    // Being checked and being enabled are separate: the first is isPaid alone, the second also
    // depends on the amounts.
    elementsformulaire::definirActif(m_casePaye,
                                     affichagesejour::caseSoldeActive(m_form.montantsSejour(), m_form.reglements()));
    elementsformulaire::definirInfoBulle(m_casePaye, textessejour::infoBulleSolde(m_form.valeursTextes()));
    elementsformulaire::montrerDate(m_date, m_form.reglements().dateSolde);

    const std::optional<textessejour::TexteTeinte> message = textessejour::messageSolde(m_form.valeursTextes());
    elementsformulaire::definirVisible(m_message, message.has_value());
    elementsformulaire::definirTexte(m_message, message ? message->texte : QString());
    // Without a message there is no tint to read; the hidden label keeps its last colour.
    if (message)
        elementsformulaire::definirCouleur(m_message, couleursformulaire::teinte(message->teinte));

    // The proposed methods are asked of the form, so the list is reloaded at each refresh before
    // the current method is shown.
    m_mode->definirEntrees(
        MenuSobre::entreesNommees(m_form.modesReglementProposes(), NewReservationForm::autreModeTag));
    m_mode->afficher(m_form.reglements().paymentMethod, m_form.reglements().paymentMethod);
}
