#include "stays/form/SectionClient.h"

#include "model/Client.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/MenuSobre.h"
#include "stays/form/NewReservationForm.h"
#include "stays/form/RangeeProportionnelle.h"
#include "ui/ChampTexte.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* champTexte(const QString& placeholder, const QString& nomObjet, QWidget* parent)
{
    auto* champ = new QLineEdit(parent);
    champ->setPlaceholderText(placeholder);
    champ->setFont(fonts::systeme(13));
    champ->setObjectName(nomObjet);
    return champ;
}

QVariant valeurClient(Client* c)
{
    return QVariant::fromValue(static_cast<void*>(c));
}

// The directory's guests and the picker's entries for them, kept from one
// opening of the form to the next until the guests change: the directory
// holds every guest of the store.
struct Repertoire
{
    QList<Client*> clients;
    QList<MenuSobre::Entree> entrees;
};

const Repertoire& repertoireDuFormulaire(const NewReservationForm& form)
{
    static GenerationCache<int, Repertoire> cache;
    return cache.get(form.context(), 0, [&] {
        Repertoire r;
        r.clients = form.clients();
        r.entrees.reserve(r.clients.size() + 1);
        r.entrees.append({clientsejour::kSelectionnerRepertoire, valeurClient(nullptr)});
        for (Client* c : r.clients)
            r.entrees.append({clientsejour::nomComplet(c), valeurClient(c)});
        return r;
    });
}

// Writes the form's text unless the owner is typing a different one there.
void montrer(QLineEdit* champ, const QString& texte)
{
    const QSignalBlocker bloque(champ);
    champtexte::montrerTexte(champ, texte);
}

} // namespace

SectionClient::SectionClient(NewReservationForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* rangee = new RangéeProportionnelle({1.1, 1.1, 0.75, 1.25, 1.8}, 12, this);

    m_repertoire = new MenuSobre(this);
    m_repertoire->setObjectName(QStringLiteral("choix-repertoire"));
    // Its column's share of the row is its width: the guests' names are
    // never measured.
    m_repertoire->setTailleSelonEntrees(false);
    m_nom = champTexte(QStringLiteral("Nom complet"), QStringLiteral("champ-nom"), this);
    m_telephone = champTexte(QStringLiteral("Téléphone"), QStringLiteral("champ-telephone"), this);
    m_email = champTexte(QStringLiteral("Email"), QStringLiteral("champ-email"), this);
    m_adresse = champTexte(QStringLiteral("Adresse postale"), QStringLiteral("champ-adresse"), this);

    const std::pair<QString, QWidget*> colonnes[] = {
        {QStringLiteral("Répertoire"), m_repertoire}, {QStringLiteral("Nom du voyageur"), m_nom},
        {QStringLiteral("Téléphone"), m_telephone},   {QStringLiteral("Email"), m_email},
        {QStringLiteral("Adresse"), m_adresse},
    };
    for (const auto& [libelle, controle] : colonnes) {
        QWidget* c =
            elementsformulaire::colonne(elementsformulaire::libelleChamp(libelle, this), controle, 4, {}, this);
        controle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        rangee->addWidget(c);
        // The desktop's font is wider than the proportions were drawn for:
        // the picker keeps room for its whole placeholder, the others share
        // the rest.
        if (controle == m_repertoire)
            rangee->setLargeurMinimale(c, m_repertoire->largeurPourTexte(clientsejour::kSelectionnerRepertoire));
    }

    connect(m_repertoire, &MenuSobre::valeurChoisie, this, [this](const QVariant& valeur) {
        auto* client = static_cast<Client*>(valeur.value<void*>());
        // A guest the list no longer holds (deleted meanwhile) is not picked.
        if (!client || m_clients.contains(client))
            m_form.modifierVoyageur().setSelectedClient(client);
    });
    connect(m_nom, &QLineEdit::textEdited, &m_form,
            [&form = m_form](const QString& v) { form.modifierVoyageur().setGuestName(v); });
    connect(m_telephone, &QLineEdit::textEdited, &m_form,
            [&form = m_form](const QString& v) { form.modifierVoyageur().setPhone(v); });
    connect(m_email, &QLineEdit::textEdited, &m_form,
            [&form = m_form](const QString& v) { form.modifierVoyageur().setEmail(v); });
    connect(m_adresse, &QLineEdit::textEdited, &m_form,
            [&form = m_form](const QString& v) { form.modifierVoyageur().setAdresseClient(v); });
}

void SectionClient::rafraichir()
{
    // The picker's entries follow the guests: a field typed in does not
    // rebuild them.
    const Repertoire& r = repertoireDuFormulaire(m_form);
    m_clients = r.clients;
    m_repertoire->definirEntrees(r.entrees);
    m_repertoire->afficher(valeurClient(m_form.voyageur().selectedClient),
                           clientsejour::texteChoixRepertoire(m_form.voyageur().selectedClient));

    montrer(m_nom, m_form.voyageur().guestName);
    montrer(m_telephone, m_form.voyageur().phone);
    montrer(m_email, m_form.voyageur().email);
    montrer(m_adresse, m_form.voyageur().adresseClient);
}
