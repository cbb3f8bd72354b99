/*
 * Builds the security-deposit card once, then only updates it from the form. The constructor
 * creates the amount column, the mode picker and the note, and sends a chosen mode to the form.
 * rafraichir() copies the form's state back into the widgets; the title has no text until its
 * first call. The form is held by reference and must outlive the section.
 */
#include "stays/form/SectionDepotGarantie.h"

#include "rules/ModesDepotGarantie.h"
#include "stays/form/ChampSaisieMontant.h"
#include "stays/form/CouleursFormulaire.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/LibelleReductible.h"
#include "stays/form/MenuSobre.h"
#include "stays/form/NewReservationForm.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// In pixels, shared by the title and the amount field; the picker's column takes the rest of the
// row.
constexpr int kLargeurColonne = 100;
} // namespace

SectionDepotGarantie::SectionDepotGarantie(NewReservationForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);

    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(12);
    // "Montant (CHF)" is wider than the column: the title shrinks to fit.
    m_titre = new LibelleReductible(fonts::systeme(13, QFont::Bold), this);
    elementsformulaire::definirCouleur(m_titre, Qt::black);
    m_montant = new ChampSaisieMontant(form, NewReservationForm::ChampMontant::depot, this);
    m_montant->setObjectName(QStringLiteral("champ-depot"));
    QWidget* colonneMontant = elementsformulaire::colonne(m_titre, m_montant, 4, {}, this);
    colonneMontant->setFixedWidth(kLargeurColonne);
    ligne->addWidget(colonneMontant, 0, Qt::AlignTop);

    m_mode = new MenuSobre(this);
    m_mode->setObjectName(QStringLiteral("choix-mode-depot"));
    // Loaded once: a refresh changes only which mode is shown, not the list.
    m_mode->definirEntrees(MenuSobre::entreesNommees(modesdepotgarantie::modesDepotGarantie()));
    ligne->addWidget(
        elementsformulaire::colonne(elementsformulaire::libelleChamp(QStringLiteral("Mode de dépôt"), this), m_mode, 4,
                                    Qt::AlignLeft, this),
        1, Qt::AlignTop);
    colonne->addLayout(ligne);

    m_note = elementsformulaire::texteEnveloppe(12.5, couleursformulaire::grisTexte(), this);
    m_note->setObjectName(QStringLiteral("note-depot"));
    m_note->setText(textessejour::kNoteDepot);
    colonne->addWidget(m_note);

    connect(m_mode, &MenuSobre::valeurChoisie, this,
            [this](const QVariant& v) { m_form.modifierTarif().setDepotMode(v.toString()); });
}

void SectionDepotGarantie::rafraichir()
{
    elementsformulaire::definirTexte(m_titre, textessejour::titreMontantDevise(m_form.valeursTextes()));
    m_montant->rafraichir();
    m_mode->afficher(m_form.tarif().depotMode, m_form.tarif().depotMode);
    // Only the presence of a note counts here. The label's text was set in the constructor, so a
    // refresh shows or hides it without rewriting it.
    const std::optional<QString> note = textessejour::noteDepot(m_form.valeursTextes());
    elementsformulaire::definirVisible(m_note, note.has_value());
}
