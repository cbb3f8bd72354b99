/*
 * Holds the text of an amount field and moves it to and from one attribute of Settings, reached
 * through the lire and ecrire member pointers. Focus starts an edit from the stored amount,
 * keystrokes change only the text, and valider() does the writing.
 */
#include "accommodations/cards/EtatChampMontant.h"

#include "rules/LectureMontant.h"

EtatChampMontant::EtatChampMontant(Settings& gite, AttributMontant attribut, std::function<void()> onCommit)
    : m_gite(gite), m_attribut(attribut), m_onCommit(std::move(onCommit))
{
    m_texte = lecturemontant::texteMontantSaisie(valeurStockee());
}

double EtatChampMontant::valeurStockee() const
{
    return (m_gite.*m_attribut.lire)();
}

void EtatChampMontant::prendreFocus()
{
    m_enEdition = true;
    m_texte = lecturemontant::texteMontantSaisie(valeurStockee());
}

void EtatChampMontant::modifierTexte(const QString& texte)
{
    m_texte = texte;
}

void EtatChampMontant::retour()
{
    valider(true);
}

void EtatChampMontant::echap()
{
    // The edit is not ended here. The loss of focus that follows goes through valider() with the
    // restored text, not the abandoned one.
    m_texte = lecturemontant::texteMontantSaisie(valeurStockee());
}

void EtatChampMontant::perdreFocus()
{
    valider(true);
    m_enEdition = false;
}

void EtatChampMontant::disparaitre()
{
    // After perdreFocus() the amount is already committed, so a field that disappears later must
    // not commit again.
    if (!m_enEdition)
        return;
    valider(false);
    m_enEdition = false;
}

void EtatChampMontant::valeurStockeeChangee()
{
    if (!m_enEdition)
        m_texte = lecturemontant::texteMontantSaisie(valeurStockee());
}

void EtatChampMontant::valider(bool reformater)
{
    const double v = lecturemontant::lireMontantOuZero(m_texte);
    if (reformater)
        m_texte = lecturemontant::texteMontantSaisie(v);
    // A stored value that is not a number differs from every amount read, so
    // the first commit replaces it.
    if (v == valeurStockee())
        return;
    (m_gite.*m_attribut.ecrire)(v);
    if (m_onCommit)
        m_onCommit();
}
