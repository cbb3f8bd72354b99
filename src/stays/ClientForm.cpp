/*
 * Keeps the typed values of a guest apart from the record, so a sheet can be abandoned without
 * touching it. chargerClient() copies the record into the public fields, the view edits those, and
 * enregistrerClient() checks them, writes them back and saves the context. m_client decides
 * between editing and creating, and points to the new guest after a first successful save.
 */
#include "stays/ClientForm.h"

#include "model/Client.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "stays/TextesReservations.h"

namespace {

// A blank field is stored as an empty text, never as an absent value.
QString texte(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

ClientForm::ClientForm(Client* client) : m_client(client)
{}

QString ClientForm::titre() const
{
    return m_client ? QStringLiteral("Modifier le client") : QStringLiteral("Nouveau client");
}

const QStringList& ClientForm::paymentOptions()
{
    static const QStringList options = {QStringLiteral("Carte bancaire"), QStringLiteral("Virement"),
                                        QStringLiteral("Chèque"), QStringLiteral("Espèces"), QStringLiteral("Autre")};
    return options;
}

QStringList ClientForm::optionsAffichees() const
{
    // Works on a copy, so the shared list keeps its five entries. A guest stored with "Chèque"
    // gives five options, one stored with "Lettre" gives six, that value last.
    QStringList options = paymentOptions();
    if (!options.contains(paymentMethod))
        options.append(paymentMethod);
    return options;
}

void ClientForm::chargerClient()
{
    if (!m_client)
        return;
    firstName = texte(m_client->firstName());
    lastName = texte(m_client->lastName());
    phone = texte(m_client->phone());
    email = texte(m_client->email());
    address = texte(m_client->address());
    notes = texte(m_client->notes());
    const QString mode = m_client->paymentMethod();
    // Only a null method takes the default; an empty one is kept and becomes a blank sixth option.
    paymentMethod = mode.isNull() ? kModeParDefaut : mode;
}

bool ClientForm::formulaireValide() const
{
    return !firstName.trimmed().isEmpty() || !lastName.trimmed().isEmpty();
}

bool ClientForm::enregistrerClient(ObjectContext& context)
{
    if (!formulaireValide())
        return false;
    // A guest opened for editing may have been deleted elsewhere since.
    Client* c = m_client && m_client->context() ? m_client : context.insert<Client>();
    c->setFirstName(texte(firstName.trimmed()));
    c->setLastName(texte(lastName.trimmed()));
    c->setPhone(texte(phone.trimmed()));
    c->setEmail(texte(email.trimmed()));
    c->setAddress(texte(address));
    c->setNotes(texte(notes));
    c->setPaymentMethod(texte(paymentMethod));
    QString erreur;
    if (context.save(&erreur)) {
        // Assigned only after a successful save, so a guest inserted above and then rolled back
        // does not stay behind as the one being edited.
        m_client = c;
        return true;
    }
    context.rollback();
    alerts::inform(textesreservations::kTitreEnregistrementImpossible, erreur);
    return false;
}
