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
    const auto valeur = [](Client* c) { return QVariant::fromValue(static_cast<void*>(c)); };
    // The picker's entries follow the guests: a field typed in does not
    // rebuild them.
    m_repertoire->definirEntrees(m_entrees.get(m_form.context(), 0, [&] {
        m_clients = m_form.clients();
        QList<MenuSobre::Entree> entrees{{clientsejour::kSelectionnerRepertoire, valeur(nullptr)}};
        entrees.reserve(m_clients.size() + 1);
        for (Client* c : m_clients)
            entrees.append({clientsejour::nomComplet(c), valeur(c)});
        return entrees;
    }));
    m_repertoire->afficher(valeur(m_form.voyageur().selectedClient),
                           clientsejour::texteChoixRepertoire(m_form.voyageur().selectedClient));

    montrer(m_nom, m_form.voyageur().guestName);
    montrer(m_telephone, m_form.voyageur().phone);
    montrer(m_email, m_form.voyageur().email);
    montrer(m_adresse, m_form.voyageur().adresseClient);
}
