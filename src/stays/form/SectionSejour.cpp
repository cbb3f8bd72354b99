/*
 * Lays out the stay's fields and warnings once, then keeps them in step with the form. Edits go
 * out through signal handlers that call the setters behind modifierSejour(), and the stored state
 * comes back when rafraichir() reads the form and rewrites the widgets. The two occupant fields
 * differ from the rest: they hand over their text only when editing finishes, and a refresh leaves
 * them alone while someone is typing in them. No warning is decided here: the boxes show what
 * textessejour returns for the form's current values.
 */
#include "stays/form/SectionSejour.h"

#include "model/Settings.h"
#include "stays/form/AffichageSejour.h"
#include "stays/form/BoutonLien.h"
#include "stays/form/CouleursFormulaire.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/EncadreAvertissement.h"
#include "stays/form/MenuSobre.h"
#include "stays/form/NewReservationForm.h"
#include "stays/form/RangeeRepartie.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kLargeurCompte = 64;

// Shows a stored count without disturbing an edit in progress. Typing sets the modified flag and
// setText() clears it, so a field that has focus but was not typed in still follows the form. With
// 2 stored and "2" on screen nothing is written, which keeps the cursor in place; with 3 stored
// the text is replaced.
void montrerCompte(QLineEdit* champ, int valeur)
{
    // What the owner is typing stays until it is committed.
    if (champ->hasFocus() && champ->isModified())
        return;
    const QString texte = QString::number(valeur);
    if (champ->text() != texte) {
        // Keeps the field from signalling this write as a change of its text.
        const QSignalBlocker bloque(champ);
        champ->setText(texte);
    }
}

} // namespace

// Builds an empty count field; the number arrives with the first refresh, and the "0" is a
// placeholder, not a value. The field puts no limit on what is typed: the form's saisirNbAdultes()
// and saisirNbMineurs() get the raw text, empty included.
QLineEdit* SectionSejour::champCompte(const QString& nomObjet)
{
    auto* champ = new QLineEdit(this);
    champ->setObjectName(nomObjet);
    champ->setPlaceholderText(QStringLiteral("0"));
    champ->setAlignment(Qt::AlignCenter);
    champ->setFixedWidth(kLargeurCompte);
    champ->setFont(fonts::systeme(13));
    return champ;
}

SectionSejour::SectionSejour(NewReservationForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);

    auto* ligne = new RangéeRépartie(12);
    colonne->addLayout(ligne);

    m_hebergement = new MenuSobre(this);
    m_hebergement->setObjectName(QStringLiteral("choix-hebergement"));
    m_colonneHebergement = elementsformulaire::colonne(
        elementsformulaire::libelleChamp(QStringLiteral("Hébergement"), this), m_hebergement, 4, {}, this);
    ligne->addWidget(m_colonneHebergement);

    m_arrivee = elementsformulaire::selecteurDate(this);
    m_arrivee->setObjectName(QStringLiteral("date-arrivee"));
    m_colonneArrivee = elementsformulaire::colonne(elementsformulaire::libelleChamp(QStringLiteral("Arrivée"), this),
                                                   m_arrivee, 4, {}, this);
    ligne->addWidget(m_colonneArrivee);
    m_depart = elementsformulaire::selecteurDate(this);
    m_depart->setObjectName(QStringLiteral("date-depart"));
    m_colonneDepart = elementsformulaire::colonne(elementsformulaire::libelleChamp(QStringLiteral("Départ"), this),
                                                  m_depart, 4, {}, this);
    ligne->addWidget(m_colonneDepart);

    // Takes the place of the two date columns while the stay has no dates.
    m_mentionSansDates = new QWidget(this);
    m_mentionSansDates->setObjectName(QStringLiteral("mention-sans-dates"));
    auto* mention = new QHBoxLayout(m_mentionSansDates);
    mention->setContentsMargins(0, 8, 0, 8);
    mention->setSpacing(6);
    mention->addWidget(labelSymbole(QStringLiteral("calendar.badge.exclamationmark"), couleursformulaire::corail(), 14,
                                    m_mentionSansDates),
                       0, Qt::AlignVCenter);
    mention->addWidget(textstyle::label(textessejour::kAucuneDate, 12.5, QFont::Normal, couleursformulaire::grisTexte(),
                                        m_mentionSansDates),
                       0, Qt::AlignVCenter);
    ligne->addWidget(m_mentionSansDates);

    m_adultes = champCompte(QStringLiteral("champ-adultes"));
    ligne->addWidget(elementsformulaire::colonne(elementsformulaire::libelleChamp(QStringLiteral("Adultes"), this),
                                                 m_adultes, 4, Qt::AlignHCenter, this));
    m_mineurs = champCompte(QStringLiteral("champ-mineurs"));
    ligne->addWidget(elementsformulaire::colonne(elementsformulaire::libelleChamp(QStringLiteral("Mineurs"), this),
                                                 m_mineurs, 4, Qt::AlignHCenter, this));

    m_statut = new MenuSobre(this);
    m_statut->setObjectName(QStringLiteral("choix-statut"));
    // The statuses are a static member of the form's class, so they are loaded once;
    // accommodations and sources are asked of the form and reloaded in rafraichirPickers().
    m_statut->definirEntrees(MenuSobre::entreesNommees(NewReservationForm::statuses));
    ligne->addWidget(elementsformulaire::colonne(elementsformulaire::libelleChamp(QStringLiteral("Statut"), this),
                                                 m_statut, 4, {}, this));

    m_source = new MenuSobre(this);
    m_source->setObjectName(QStringLiteral("choix-source"));
    ligne->addWidget(elementsformulaire::colonne(elementsformulaire::libelleChamp(QStringLiteral("Source"), this),
                                                 m_source, 4, {}, this));

    m_boutonSansDates = new BoutonLien(this);
    m_boutonSansDates->setObjectName(QStringLiteral("bouton-sans-dates"));
    colonne->addWidget(m_boutonSansDates, 0, Qt::AlignLeft);

    m_capacite = new EncadreAvertissement(this);
    m_capacite->setObjectName(QStringLiteral("avertissement-capacite"));
    m_texteCapacite = elementsformulaire::texteEnveloppe(12.5, textstyle::primaire(), m_capacite);
    m_capacite->textes()->addWidget(m_texteCapacite);
    colonne->addWidget(m_capacite);

    m_chevauchement = new EncadreAvertissement(this);
    m_chevauchement->setObjectName(QStringLiteral("avertissement-chevauchement"));
    m_chevauchement->textes()->setSpacing(2);
    m_titreChevauchement =
        elementsformulaire::texteEnveloppe(11, textstyle::primaire(), m_chevauchement, QFont::DemiBold);
    m_texteChevauchement = elementsformulaire::texteEnveloppe(12.5, couleursformulaire::grisTexte(), m_chevauchement);
    m_chevauchement->textes()->addWidget(m_titreChevauchement);
    m_chevauchement->textes()->addWidget(m_texteChevauchement);
    colonne->addWidget(m_chevauchement);

    connect(m_hebergement, &MenuSobre::valeurChoisie, this,
            [this](const QVariant& v) { m_form.modifierSejour().setGiteID(v.toString()); });
    connect(m_arrivee, &QDateEdit::dateChanged, &m_form,
            [&form = m_form](const QDate& v) { form.modifierSejour().choisirJourArrivee(v); });
    connect(m_depart, &QDateEdit::dateChanged, &m_form,
            [&form = m_form](const QDate& v) { form.modifierSejour().choisirJourDepart(v); });
    // editingFinished comes on Return or when focus leaves. After Return the field still has
    // focus, so with the modified flag left set montrerCompte() would take the edit for unfinished
    // and keep the raw text. With the flag cleared first, the refresh shows the count the form
    // kept: if "02" was stored as 2, the field then reads "2".
    connect(m_adultes, &QLineEdit::editingFinished, this, [this] {
        m_form.modifierSejour().saisirNbAdultes(m_adultes->text());
        m_adultes->setModified(false);
        rafraichir();
    });
    // Same order as for the adults: store, clear the flag, then refresh.
    connect(m_mineurs, &QLineEdit::editingFinished, this, [this] {
        m_form.modifierSejour().saisirNbMineurs(m_mineurs->text());
        m_mineurs->setModified(false);
        rafraichir();
    });
    connect(m_statut, &MenuSobre::valeurChoisie, this,
            [this](const QVariant& v) { m_form.modifierSejour().setStatus(v.toString()); });
    connect(m_source, &MenuSobre::valeurChoisie, this,
            [this](const QVariant& v) { m_form.modifierSejour().setSource(v.toString()); });
    connect(m_boutonSansDates, &BoutonLien::clicked, &m_form, &NewReservationForm::basculerSansDates);
}

// Shows the current choice of the three pickers, after reloading the lists of the two that depend
// on the form.
void SectionSejour::rafraichirPickers()
{
    // The number of accommodations alone decides whether the column is shown; its entries are
    // filled either way.
    elementsformulaire::definirVisible(m_colonneHebergement,
                                       affichagesejour::choixHebergementVisible(m_form.gites().size()));
    QList<MenuSobre::Entree> gites;
    if (affichagesejour::entreeSelectionnerHebergementVisible(m_form.sejour()))
        gites.append({textessejour::kSelectionnerHebergement, QStringLiteral("")});
    // A null ID is swapped for a literal, which is never null, so a click on such an entry still
    // hands a real string to setGiteID().
    for (const Settings* g : m_form.gites())
        gites.append({g->nomAffiche(), g->giteID().isNull() ? QStringLiteral("") : g->giteID()});
    m_hebergement->definirEntrees(gites);
    m_hebergement->afficher(m_form.sejour().giteID,
                            affichagesejour::texteChoixHebergement(m_form.gites(), m_form.sejour().giteID));
    // A status is stored as the very text that is shown, hence the same argument twice; an
    // accommodation is stored by its ID and needs its name looked up.
    m_statut->afficher(m_form.sejour().status, m_form.sejour().status);
    m_source->definirEntrees(
        MenuSobre::entreesNommees(m_form.nomsSourcesProposes(), NewReservationForm::otherSourceTag));
    m_source->afficher(m_form.sejour().source, m_form.sejour().source);
}

void SectionSejour::rafraichirBoutonSansDates()
{
    elementsformulaire::definirVisible(m_boutonSansDates, affichagesejour::boutonSansDatesVisible(m_form.sejour()));
    // The button offers the opposite of the current state: a return arrow in blue when the dates
    // were removed, a cross in red otherwise. A click calls basculerSansDates() in both cases.
    const bool retablir = m_form.sejour().hasNoDates;
    m_boutonSansDates->definir(retablir ? QStringLiteral("arrow.uturn.left.circle") : QStringLiteral("xmark.circle"),
                               textessejour::texteBoutonSansDates(m_form.valeursTextes()),
                               retablir ? couleursformulaire::bleu() : couleursformulaire::rouge());
}

// Takes no hint of what changed: everything is read anew from the form, also after each commit of
// an occupant field.
void SectionSejour::rafraichir()
{
    rafraichirPickers();

    const bool sansDates = m_form.sejour().hasNoDates;
    // One flag drives all three widgets, so the row shows either both dates or the mention, not a
    // mix.
    elementsformulaire::definirVisible(m_colonneArrivee, !sansDates);
    elementsformulaire::definirVisible(m_colonneDepart, !sansDates);
    elementsformulaire::definirVisible(m_mentionSansDates, sansDates);
    // Written even while the columns are hidden, so the dates already match the form when the
    // columns come back.
    elementsformulaire::montrerDate(m_arrivee, m_form.sejour().startDate);
    elementsformulaire::montrerDate(m_depart, m_form.sejour().endDate);
    montrerCompte(m_adultes, m_form.sejour().nbAdultes);
    montrerCompte(m_mineurs, m_form.sejour().nbMineurs);

    rafraichirBoutonSansDates();

    // Without a warning the box is hidden and its label emptied, so no text of an earlier state
    // stays in it.
    const std::optional<QString> capacite = textessejour::avertissementCapacite(m_form.valeursTextes());
    elementsformulaire::definirVisible(m_capacite, capacite.has_value());
    elementsformulaire::definirTexte(m_texteCapacite, capacite.value_or(QString()));

    // The title decides for the whole box: the conflicts are asked for only when there is a title
    // to put above them.
    const std::optional<QString> titre = textessejour::titreAvertissementChevauchement(m_form.valeursTextes());
    elementsformulaire::definirVisible(m_chevauchement, titre.has_value());
    elementsformulaire::definirTexte(m_titreChevauchement, titre.value_or(QString()));
    elementsformulaire::definirTexte(m_texteChevauchement, titre ? m_form.texteConflits() : QString());
}
