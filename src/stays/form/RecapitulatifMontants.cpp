/*
 * Shows the amounts of the form as rows of label and amount, with the remainder below a line. The
 * constructor builds the frame with empty texts, and rafraichir fills it from the form's current
 * values, so it must run before anything shows and after each change. Row widgets are kept in a
 * pool: they are made when first needed, then reused or hidden, so a refresh does not rebuild
 * them.
 */
#include "stays/form/RecapitulatifMontants.h"

#include "stays/form/CarteSection.h"
#include "stays/form/CouleursFormulaire.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/NewReservationForm.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RecapitulatifMontants::RecapitulatifMontants(NewReservationForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(6);

    QLabel* titre = CarteSection::creerTitre(textessejour::kTitreRecapitulatif, this);
    titre->setContentsMargins(0, 0, 0, 4);
    colonne->addWidget(titre);

    // The rows have a layout of their own, so that those created later still land above the line
    // and the remainder.
    m_lignes = new QVBoxLayout();
    m_lignes->setContentsMargins(0, 0, 0, 0);
    m_lignes->setSpacing(6);
    colonne->addLayout(m_lignes);

    colonne->addWidget(elementsformulaire::trait(couleursformulaire::primaire(0.12), 2, this));

    auto* reste = new QHBoxLayout();
    m_libelleReste = textstyle::label(QString(), 13, QFont::Bold, textstyle::primaire(), this);
    m_libelleReste->setObjectName(QStringLiteral("libelle-reste"));
    m_montantReste = textstyle::label(QString(), 20, QFont::Bold, couleursformulaire::corail(), this);
    m_montantReste->setObjectName(QStringLiteral("montant-reste"));
    // Both labels sit on the bottom edge because their fonts differ in size, 13 and 20.
    reste->addWidget(m_libelleReste, 0, Qt::AlignBottom);
    reste->addStretch(1);
    reste->addWidget(m_montantReste, 0, Qt::AlignBottom);
    colonne->addLayout(reste);
}

// Creates rows until that index exists. The reference points into m_pool, and a later call that
// appends may move the entries, so it must not be kept across calls.
RecapitulatifMontants::Ligne& RecapitulatifMontants::ligne(qsizetype index)
{
    while (m_pool.size() <= index) {
        Ligne l;
        l.widget = new QWidget(this);
        auto* rangee = new QHBoxLayout(l.widget);
        rangee->setContentsMargins(0, 0, 0, 0);
        l.libelle = textstyle::label(QString(), 13, QFont::Normal, textstyle::primaire(), l.widget);
        l.montant = textstyle::label(QString(), 13, QFont::Normal, textstyle::primaire(), l.widget);
        rangee->addWidget(l.libelle, 0, Qt::AlignVCenter);
        rangee->addStretch(1);
        rangee->addWidget(l.montant, 0, Qt::AlignVCenter);
        m_lignes->addWidget(l.widget);
        m_pool.append(l);
    }
    return m_pool[index];
}

void RecapitulatifMontants::rafraichir()
{
    using Style = textessejour::LigneRecapitulatif::Style;
    const QList<textessejour::LigneRecapitulatif> lignes = textessejour::lignesRecapitulatif(m_form.valeursTextes());
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const textessejour::LigneRecapitulatif& r = lignes[i];
        Ligne& l = ligne(i);
        elementsformulaire::definirTexte(l.libelle, r.libellé);
        elementsformulaire::definirTexte(l.montant, r.texteMontant);
        // Font and colour are set again at each refresh because a reused row may have had another
        // style before: a total can become an ordinary row.
        const QFont police = fonts::systeme(13, r.style == Style::total ? QFont::DemiBold : QFont::Normal);
        const QColor couleur = r.style == Style::grise ? couleursformulaire::grisTexte() : textstyle::primaire();
        for (QLabel* label : {l.libelle, l.montant}) {
            // Setting a font makes Qt lay the label out again, so an unchanged one is left alone.
            if (label->font() != police)
                label->setFont(police);
            elementsformulaire::definirCouleur(label, couleur);
        }
        elementsformulaire::definirVisible(l.widget, true);
    }
    // Rows left over from a longer list are hidden, not deleted: after five rows, a list of three
    // hides those at 3 and 4 and keeps them for later.
    for (qsizetype i = lignes.size(); i < m_pool.size(); ++i)
        elementsformulaire::definirVisible(m_pool[i].widget, false);
    // The pool can be longer than the list, so the number of rows in use is kept apart for
    // textesLignes.
    m_nombre = lignes.size();

    const textessejour::ResteARegler reste = textessejour::ligneResteARegler(m_form.valeursTextes());
    elementsformulaire::definirTexte(m_libelleReste, reste.libellé);
    elementsformulaire::definirTexte(m_montantReste, reste.texteMontant);
    elementsformulaire::definirCouleur(m_montantReste,
                                       reste.soldé ? couleursformulaire::vert() : couleursformulaire::corail());
}

QStringList RecapitulatifMontants::textesLignes() const
{
    // Stops at m_nombre because the hidden rows still hold the texts of an earlier refresh.
    QStringList textes;
    for (qsizetype i = 0; i < m_nombre; ++i)
        textes.append(m_pool[i].libelle->text() + QLatin1Char('|') + m_pool[i].montant->text());
    return textes;
}
