#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// The amount fields of the reservation form as the owner types in them: for
// each field, whether it is being typed in and the text typed and not
// committed yet; for the price, cleaning-fee and deposit fields, whose loss
// of the focus sets off a recomputation, whether they hold the focus. It
// holds no amount: the form gives a field's value to show, and reads the
// texts it takes. Each change tells whether anything changed.
namespace saisiemontantssejour {

enum class Champ
{
    montant, // the price typed by hand (totalPrice)
    menage,  // fraisMenage
    taxe,    // taxeSejour
    acompte, // montantAcompte
    depot,   // depotGarantie
};
inline constexpr std::size_t kNombreChamps = 5;

class Saisies
{
public:
    // What the field shows: the text typed, else the value's text.
    QString texte(Champ champ, double valeur) const;
    bool enSaisie(Champ champ) const { return etat(champ).enSaisie; }
    // A text typed and not committed yet (what Escape would drop).
    bool texteEnAttente(Champ champ) const { return etat(champ).texte.has_value(); }
    // Only the price, cleaning-fee and deposit fields ever hold it.
    bool focus(Champ champ) const;

    bool commencer(Champ champ);
    // Also starts the typing when it was not.
    void modifierTexte(Champ champ, const QString& texte);
    // The text typed, taken out of the field, or none.
    std::optional<QString> prendreTexte(Champ champ);
    // Drops the text typed.
    bool annuler(Champ champ);
    // Ends the typing and drops its text (take it first to commit it).
    void terminer(Champ champ);
    // False, and nothing changes, for the fields without focus.
    bool definirFocus(Champ champ, bool focus);

private:
    struct Etat
    {
        bool enSaisie = false;
        std::optional<QString> texte;
        bool focus = false;
    };
    static bool aUnFocus(Champ champ);
    const Etat& etat(Champ champ) const { return m_etats[std::size_t(champ)]; }
    Etat& etat(Champ champ) { return m_etats[std::size_t(champ)]; }

    std::array<Etat, kNombreChamps> m_etats;
};

} // namespace saisiemontantssejour
