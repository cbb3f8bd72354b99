/*
 * Combines a fixed list of payment modes with the owner's, stored as one text with a line feed
 * between modes. Reading splits and cleans that text; adding and removing read the list, change it
 * and write it back whole.
 */
#include "model/ModesReglement.h"

#include "platform/Espaces.h"
#include "platform/TextCompare.h"

namespace modesreglement {
namespace {

// Trims spaces and tabs only: line breaks other than the separating line
// feed are part of the stored text.
using espaces::sansEspacesAuxBords;

// Replaces the whole stored list. A mode must not contain a line feed, or it would be read back as
// two.
void enregistrer(const QStringList& modes, UserDefaults& defaults)
{
    defaults.setString(kCleModesPerso, modes.join(QLatin1Char('\n')));
}

} // namespace

const QStringList& modesReglementParDefaut()
{
    static const QStringList modes{kNonRenseigne,
                                   QStringLiteral("Carte bancaire"),
                                   QStringLiteral("Virement"),
                                   QStringLiteral("Espèces"),
                                   QStringLiteral("Chèque"),
                                   QStringLiteral("PayPal")};
    return modes;
}

QStringList modesReglementPerso(UserDefaults& defaults)
{
    QStringList modes;
    // Without a stored value the split yields one empty piece, dropped below, so the result is an
    // empty list. "Wero", a blank line and " Lydia " give "Wero" and "Lydia".
    const QStringList pieces = defaults.string(kCleModesPerso).value_or(QString()).split(QLatin1Char('\n'));
    for (const QString& piece : pieces) {
        const QString mode = sansEspacesAuxBords(piece);
        if (!mode.isEmpty())
            modes.append(mode);
    }
    return modes;
}

QStringList modesReglementDisponibles(const QString& modeActuel, UserDefaults& defaults)
{
    QStringList modes = modesReglementParDefaut() + modesReglementPerso(defaults);
    // Exact comparison: a stay recorded as "virement" adds that spelling after "Virement".
    if (!modeActuel.isEmpty() && !modes.contains(modeActuel))
        modes.append(modeActuel);
    return modes;
}

std::optional<QString> ajouterModeReglement(const QString& texte, UserDefaults& defaults)
{
    // Trimming comes first, so line feeds at the ends vanish instead of becoming spaces. An inner
    // one becomes a space because it is the separator in storage.
    const QString mode = texte.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (mode.isEmpty())
        return std::nullopt;
    const QStringList perso = modesReglementPerso(defaults);
    // Typing "paypal" returns "PayPal" and stores nothing, so the caller gets the spelling already
    // in the list.
    for (const QString& listed : modesReglementParDefaut() + perso) {
        if (textcompare::equalsIgnoringCase(listed, mode))
            return listed;
    }
    enregistrer(perso + QStringList{mode}, defaults);
    return mode;
}

void supprimerModeReglement(const QString& texte, UserDefaults& defaults)
{
    QStringList modes = modesReglementPerso(defaults);
    // Case counts here, unlike when adding: the text has to be the mode as modesReglementPerso
    // returns it.
    modes.removeAll(texte);
    enregistrer(modes, defaults);
}

PromptRequest demandeNouveauModeReglement()
{
    PromptRequest request;
    request.title = QStringLiteral("Nouveau mode de règlement");
    request.text = QStringLiteral("Par exemple : Chèques-vacances, Wero, Lydia, Virement instantané…");
    request.placeholder = QStringLiteral("Nom du mode de règlement");
    request.acceptTitle = QStringLiteral("Ajouter");
    request.cancelTitle = QStringLiteral("Annuler");
    return request;
}

std::optional<QString> demanderNouveauModeReglement(UserDefaults& defaults)
{
    // No value here means the prompt was cancelled; a blank answer gets through and is turned away
    // by ajouterModeReglement.
    const std::optional<QString> texte = alerts::presenter().prompt(demandeNouveauModeReglement());
    if (!texte)
        return std::nullopt;
    return ajouterModeReglement(*texte, defaults);
}

} // namespace modesreglement
