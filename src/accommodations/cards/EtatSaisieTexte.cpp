/*
 * Keeps the typed text in memory and writes it to the attribute at a few moments only: Return,
 * loss of focus, end of editing, disappearance. Each of these goes through valider(), which first
 * checks the attribute against the reference taken earlier and gives up when they differ.
 */
#include "accommodations/cards/EtatSaisieTexte.h"

EtatSaisieTexte::EtatSaisieTexte(Settings& gite, AttributTexte attribut, std::function<void()> onCommit)
    : m_gite(gite), m_attribut(attribut), m_onCommit(std::move(onCommit))
{
    reprendreValeurStockee();
}

QString EtatSaisieTexte::valeurStockee() const
{
    // A null QString equals "" in every comparison below.
    return (m_gite.*m_attribut.lire)();
}

void EtatSaisieTexte::reprendreValeurStockee()
{
    m_texte = valeurStockee();
    m_valeurReference = m_texte;
}

void EtatSaisieTexte::valeurStockeeChangee()
{
    if (!m_enEdition)
        reprendreValeurStockee();
}

void EtatSaisieTexte::valider()
{
    const QString stockee = valeurStockee();
    if (stockee != m_valeurReference)
        return;
    // Outer spaces alone are no change: " Gîte " typed over a stored "Gîte" writes nothing.
    const QString t = m_texte.trimmed();
    if (t == stockee)
        return;
    (m_gite.*m_attribut.ecrire)(t.isEmpty() ? QString() : t);
    // The value just written is the field's own: later commits of the same
    // editing compare with it, not with the value before.
    m_valeurReference = valeurStockee();
    if (m_onCommit)
        m_onCommit();
}

void EtatTexteField::prendreFocus()
{
    m_enEdition = true;
    reprendreValeurStockee();
}

void EtatTexteField::retour()
{
    valider();
}

void EtatTexteField::echap()
{
    m_texte = valeurStockee();
}

void EtatTexteField::perdreFocus()
{
    // The commit must come before the reload, which overwrites the typed text.
    valider();
    m_enEdition = false;
    reprendreValeurStockee();
}

void EtatTexteField::disparaitre()
{
    if (!m_enEdition)
        return;
    valider();
    m_enEdition = false;
}

void EtatTexteEditeur::modifierTexte(const QString& texte)
{
    m_texte = texte;
    // Taken at the first change only: renewing it later would hide a change made elsewhere during
    // the typing.
    if (!m_enEdition)
        m_valeurReference = valeurStockee();
    m_enEdition = true;
}

void EtatTexteEditeur::terminerEdition()
{
    m_enEdition = false;
    valider();
    reprendreValeurStockee();
}

void EtatTexteEditeur::disparaitre()
{
    if (!m_enEdition)
        return;
    terminerEdition();
}
