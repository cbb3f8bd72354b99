#pragma once

#include "accommodations/cards/AttributsGite.h"
#include "accommodations/cards/EtatChampLigne.h"

#include <functional>

// The state of an amount field of a card: the text is the owner's while the
// field has the focus, and the attribute is written only when the field
// commits (Return, loss of focus, disappearance), never on each keystroke,
// and only when the amount read differs from the stored one.
class EtatChampMontant : public EtatChampLigne
{
public:
    // The field comes into view showing the stored amount.
    EtatChampMontant(Settings& gite, AttributMontant attribut, std::function<void()> onCommit);

    const QString& texte() const override { return m_texte; }
    bool enEdition() const override { return m_enEdition; }
    double valeurStockee() const;

    void prendreFocus() override;
    void modifierTexte(const QString& texte) override;
    // Return: commits and shows the amount as read; the field keeps the focus.
    void retour() override;
    // Escape: shows the stored amount again; the view then releases the focus.
    void echap() override;
    void perdreFocus() override;
    // The field leaves the view: commits what is typed, as typed.
    void disparaitre() override;
    // The attribute may have changed elsewhere: shown unless being edited.
    void valeurStockeeChangee() override;

private:
    void valider(bool reformater);

    Settings& m_gite;
    AttributMontant m_attribut;
    std::function<void()> m_onCommit;
    QString m_texte;
    bool m_enEdition = false;
};
