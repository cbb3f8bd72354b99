/*
 * Shows the deposit: its amount, a box telling whether it is paid, its date and a notice below.
 * What the owner does in the box and the date goes straight to the form, and rafraichir brings the
 * form's state back into the widgets; apart from its widgets, the section stores nothing itself.
 * The amount field is given the form and its own field name, and is refreshed along with the rest.
 */
#include "stays/form/SectionAcompte.h"

#include "stays/form/AffichageSejour.h"
#include "stays/form/ChampSaisieMontant.h"
#include "stays/form/CouleursFormulaire.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/LibelleReductible.h"
#include "stays/form/NewReservationForm.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Width of the amount's column, title included.
constexpr int kLargeurColonne = 90;
} // namespace

SectionAcompte::SectionAcompte(NewReservationForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(6);

    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(12);
    // "Montant (CHF)" is wider than the column: the title shrinks to fit.
    m_titre = new LibelleReductible(fonts::systeme(13, QFont::Bold), this);
    elementsformulaire::definirCouleur(m_titre, Qt::black);
    m_montant = new ChampSaisieMontant(form, NewReservationForm::ChampMontant::acompte, this);
    m_montant->setObjectName(QStringLiteral("champ-acompte"));
    QWidget* colonneMontant = elementsformulaire::colonne(m_titre, m_montant, 4, {}, this);
    colonneMontant->setFixedWidth(kLargeurColonne);
    ligne->addWidget(colonneMontant, 0, Qt::AlignBottom);

    m_casePaye = elementsformulaire::caseACocher(QStringLiteral("Payé"), this);
    m_casePaye->setObjectName(QStringLiteral("case-acompte-paye"));
    auto* cadreCase = new QWidget(this);
    auto* marge = new QVBoxLayout(cadreCase);
    // The margin below lifts the box a little from the bottom edge on which the row aligns its
    // items, next to the taller fields.
    marge->setContentsMargins(0, 0, 0, 3);
    marge->addWidget(m_casePaye);
    ligne->addWidget(cadreCase, 0, Qt::AlignBottom);
    m_date = elementsformulaire::selecteurDate(this);
    m_date->setObjectName(QStringLiteral("date-acompte"));
    ligne->addWidget(m_date, 0, Qt::AlignBottom);
    ligne->addStretch(1);
    colonne->addLayout(ligne);

    m_notice = elementsformulaire::texteEnveloppe(12.5, couleursformulaire::corail(), this);
    m_notice->setObjectName(QStringLiteral("notice-acompte"));
    colonne->addWidget(m_notice);

    // clicked is emitted when the owner uses the box, not when code checks it, so showing the
    // form's state does not write it back; dateChanged also follows a date set by code. The
    // lambdas capture the form itself and not this section, and the form as context ends the
    // connections when it is destroyed.
    connect(m_casePaye, &QCheckBox::clicked, &m_form,
            [&form = m_form](bool v) { form.modifierReglements().setIsAcomptePaye(v); });
    connect(m_date, &QDateEdit::dateChanged, &m_form,
            [&form = m_form](const QDate& v) { form.modifierReglements().choisirJourAcompte(v); });
}

void SectionAcompte::rafraichir()
{
    // The title is set at each refresh because it depends on the form's values, as the currency it
    // names can change.
    elementsformulaire::definirTexte(m_titre, textessejour::titreMontantDevise(m_form.valeursTextes()));
    m_montant->rafraichir();
    elementsformulaire::montrerCase(m_casePaye, m_form.reglements().isAcomptePaye);
    // One condition governs both the box and the date, so that they are enabled or disabled
    // together.
    const bool actif = affichagesejour::caseAcompteActive(m_form.reglements());
    elementsformulaire::definirActif(m_casePaye, actif);
    elementsformulaire::definirActif(m_date, actif);
    elementsformulaire::montrerDate(m_date, m_form.reglements().dateAcompte);
    // Without a notice the label is hidden as well as emptied, so it takes no room in the column
    // and keeps no old text.
    const std::optional<QString> notice = textessejour::noticeAcompteRamene(m_form.valeursTextes());
    elementsformulaire::definirVisible(m_notice, notice.has_value());
    elementsformulaire::definirTexte(m_notice, notice.value_or(QString()));
}
