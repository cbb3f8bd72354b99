/*
 * Builds and refreshes the card for an accommodation's country, VAT liability, rate, tax numbers
 * and tourist tax recipient. The constructor reads the country once and creates the widgets that
 * country needs; the others stay null, and actualiserCarte() tests for that. A user action goes to
 * m_reglages, which holds the values, and the handlers that affect other parts of the card then
 * call actualiser() to show the result. They listen to signals that Qt emits for user actions and
 * not for changes made by code, so a refresh does not write back what it displays.
 */
#include "accommodations/cards/TVASettingsCard.h"

#include "accommodations/cards/ControlesCarte.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/UserDefaults.h"
#include "rules/TexteMontant.h"
#include "ui/CadreChamp.h"
#include "ui/ChampTexte.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

bool confirmerParAlerte(const QString& titre, const QString& texte)
{
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = titre;
    alerte.text = texte;
    // "Annuler" takes Return: changing the currency must be a deliberate click.
    alerte.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Default},
                      {QStringLiteral("Changer quand même"), AlertRequest::Role::Normal}};
    // The buttons count from 0 in the order above, so 1 is "Changer quand même" and other results
    // are taken as a refusal.
    return alerts::presenter().showAlert(alerte) == 1;
}

QLabel* libelle(const QString& texte, QWidget* parent)
{
    return textstyle::label(texte, 13, QFont::Normal, textstyle::primaire(), parent);
}

QLineEdit* champ(const QString& placeholder, int largeur, QWidget* parent)
{
    auto* c = new QLineEdit(parent);
    c->setPlaceholderText(placeholder);
    c->setFont(textstyle::font(13));
    cadrechamp::copierDUneImage(c);
    if (largeur > 0)
        c->setFixedWidth(largeur);
    return c;
}

void afficherTexte(QLineEdit* champ, const QString& texte)
{
    champtexte::montrerTexte(champ, texte);
}

} // namespace

TVASettingsCard::TVASettingsCard(Settings& gite, const QString& cle, std::function<void()> onChange,
                                 std::function<void()> onPaysChange, QWidget* parent)
    : CarteWidget(parent), m_reglages(gite, cle, UserDefaults::standard(), std::move(onChange), std::move(onPaysChange))
{
    // The rows below are chosen from this copy, which is not updated later: after a change of
    // country the widgets have to be built again.
    m_pays = m_reglages.pays();
    const PaysHébergement pays = m_pays;
    const bool quebec = pays == PaysHébergement::quebec;
    const bool belgique = pays == PaysHébergement::belgique;

    stylecarte::entete(colonne(), QStringLiteral("doc.text.fill"), QStringLiteral("Pays, facturation & TVA"), this);

    QHBoxLayout* ligne = nullptr;
    rangee(&ligne);
    ligne->addWidget(libelle(QStringLiteral("Pays de l'hébergement :"), this));
    m_menuPays = new MenuCarte(textstyle::font(13), this);
    m_menuPays->setFixedWidth(170);
    // The items follow allCases() and carry the raw value: actualiserCarte() selects by position
    // in that list, while choisirPays() reads the data. Changing the order or the data here breaks
    // one or the other.
    for (const PaysHébergement& p : PaysHébergement::allCases())
        m_menuPays->addItem(reglagestva::libelleMenu(p), p.rawValue());
    ligne->addWidget(m_menuPays);
    ligne->addStretch(1);
    connect(m_menuPays, &QComboBox::activated, this, &TVASettingsCard::choisirPays);

    m_resume = textstyle::label(reglagestva::resume(pays), 11, QFont::Normal, textstyle::secondaire(), this);
    colonne()->addWidget(m_resume);
    auto* separation = new QVBoxLayout();
    separation->setContentsMargins(0, 2, 0, 2);
    separation->addWidget(stylecarte::separateur(this));
    colonne()->addLayout(separation);

    if (belgique) {
        auto* regime = new QVBoxLayout();
        regime->setSpacing(6);
        regime->addWidget(libelle(QStringLiteral("Régime de TVA :"), this));
        auto* groupe = new QButtonGroup(this);
        for (const RégimeTVABelge& r : RégimeTVABelge::allCases()) {
            auto* bouton = new QRadioButton(reglagestva::libelleRegime(r), this);
            bouton->setFont(textstyle::font(13));
            groupe->addButton(bouton);
            regime->addWidget(bouton);
            // The list keeps the order of allCases(), which actualiserCarte() uses as an index.
            // The handler below copies r because it outlives the loop.
            m_regimes.append(bouton);
            connect(bouton, &QRadioButton::clicked, this, [this, r] {
                m_reglages.choisirRegimeBelge(r);
                actualiser();
            });
        }
        colonne()->addLayout(regime);
    } else {
        m_assujetti = new QCheckBox(reglagestva::libelleAssujettissement(pays), this);
        m_assujetti->setFont(textstyle::font(14));
        connect(m_assujetti, &QCheckBox::clicked, this, [this](bool assujetti) {
            m_reglages.definirAssujetti(assujetti);
            actualiser();
        });
        colonne()->addWidget(m_assujetti);
    }

    if (quebec) {
        m_taxesQuebec = libelle(reglagestva::texteTaxesQuebec(), this);
        m_taxesQuebec->setWordWrap(true);
        colonne()->addWidget(m_taxesQuebec);
    } else {
        // One widget holds the rate row and its error message, so that both disappear together
        // when the owner is not liable.
        m_blocTaux = new QWidget(this);
        auto* bloc = new QVBoxLayout(m_blocTaux);
        bloc->setContentsMargins(0, 4, 0, 0);
        bloc->setSpacing(4);
        auto* taux = new QHBoxLayout();
        taux->setSpacing(12);
        taux->addWidget(libelle(QStringLiteral("Taux de TVA applicable :"), m_blocTaux));
        m_menuTaux = new MenuCarte(textstyle::font(13), m_blocTaux);
        m_menuTaux->setFixedWidth(140);
        taux->addWidget(m_menuTaux);
        m_champTaux = champ(QStringLiteral("ex : 8,1"), 70, m_blocTaux);
        m_champTaux->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        taux->addWidget(m_champTaux);
        m_pourcent = libelle(QStringLiteral("%"), m_blocTaux);
        taux->addWidget(m_pourcent);
        taux->addStretch(1);
        bloc->addLayout(taux);
        m_erreurTaux = textstyle::label(QStringLiteral("Saisissez un taux compris entre 0 et 100."), 11, QFont::Normal,
                                        textstyle::rouge(), m_blocTaux);
        bloc->addWidget(m_erreurTaux);
        colonne()->addWidget(m_blocTaux);
        // The menu needs its entries before the first actualiserCarte(), which looks the current
        // rate up in them.
        remplirMenuTaux();
        connect(m_menuTaux, &QComboBox::activated, this, [this](int index) {
            m_reglages.choisirTaux(m_menuTaux->itemData(index).toDouble());
            actualiser();
        });
        connect(m_champTaux, &QLineEdit::textEdited, this, [this](const QString& texte) {
            m_reglages.modifierSaisieTaux(texte);
            actualiser();
        });
    }

    // The row widget is kept so that it can be hidden later; the tourist tax recipient's row is
    // not kept, as it shows whatever the liability.
    m_ligneNumero = rangee(&ligne);
    ligne->addWidget(libelle(pays.libelleNumeroTVA() + QStringLiteral(" :"), this));
    m_numero = champ(reglagestva::placeholderNumero(pays), 200, this);
    ligne->addWidget(m_numero);
    ligne->addStretch(1);
    connect(m_numero, &QLineEdit::textEdited, this, [this](const QString& t) { m_reglages.definirVatNumber(t); });
    if (quebec) {
        m_ligneTvq = rangee(&ligne);
        ligne->addWidget(libelle(QStringLiteral("N° TVQ :"), this));
        m_tvq = champ(QStringLiteral("1234567890 TQ0001"), 200, this);
        ligne->addWidget(m_tvq);
        ligne->addStretch(1);
        connect(m_tvq, &QLineEdit::textEdited, this, [this](const QString& t) { m_reglages.definirTvqNumber(t); });
    }

    m_ligneMention = rangee(&ligne);
    ligne->addWidget(libelle(QStringLiteral("Mention sur les factures :"), this));
    m_mention = champ(pays.mentionNonAssujettiParDefaut(), 0, this);
    ligne->addWidget(m_mention, 1);
    connect(m_mention, &QLineEdit::textEdited, this, [this](const QString& t) { m_reglages.definirMention(t); });

    rangee(&ligne);
    ligne->addWidget(libelle(pays.nomTaxeSejour() + QStringLiteral(" reversée à :"), this));
    m_beneficiaire = champ(pays.bénéficiaireTaxeSéjourParDefaut(), 260, this);
    ligne->addWidget(m_beneficiaire);
    ligne->addStretch(1);
    connect(m_beneficiaire, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_reglages.definirBeneficiaire(t); });

    m_aide = stylecarte::texteSecondaire(QString(), 11, this);
    colonne()->addWidget(m_aide);

    const QString note = reglagestva::noteInformation(pays);
    if (!note.isEmpty()) {
        auto* ligneNote = new QHBoxLayout();
        ligneNote->setSpacing(6);
        auto* icone = new QLabel(this);
        icone->setPixmap(
            symbols::image(QStringLiteral("info.circle"), 11, textstyle::secondaire(), devicePixelRatioF()));
        ligneNote->addWidget(icone, 0, Qt::AlignTop);
        ligneNote->addWidget(stylecarte::texteSecondaire(note, 11, this), 1);
        colonne()->addLayout(ligneNote);
    }

    // The shared settings file may bring other values while the card is shown.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this] { actualiserCarte(); });
    actualiserCarte();
}

// Adds an empty row to the column and hands its layout back through ligne, overwriting the
// pointer. The row is a widget because a layout cannot be hidden: hiding the widget removes its
// contents and frees its space in the column.
QWidget* TVASettingsCard::rangee(QHBoxLayout** ligne)
{
    auto* w = new QWidget(this);
    *ligne = new QHBoxLayout(w);
    (*ligne)->setContentsMargins(0, 0, 0, 0);
    (*ligne)->setSpacing(12);
    colonne()->addWidget(w);
    return w;
}

void TVASettingsCard::choisirPays(int index)
{
    // By now the menu already displays the new choice. If changerPays() returns false, the refresh
    // puts the recorded country back; after a success nothing here touches the card again.
    if (!m_reglages.changerPays(m_menuPays->itemData(index).toString(), confirmerParAlerte))
        actualiserCarte();
}

void TVASettingsCard::remplirMenuTaux()
{
    // clear() and the first addItem() move the current index, so the menu's signals are held back
    // while the list is rebuilt.
    const QSignalBlocker bloque(m_menuTaux);
    m_menuTaux->clear();
    for (double taux : reglagestva::tauxProposes(m_pays))
        m_menuTaux->addItem(textemontant::formaterMontant(taux) + QStringLiteral(" %"), taux);
    // With three rates at 0 to 2, the separator lands at 3 and the custom entry at 4. Selection
    // goes through the item data, so the number of rates can vary.
    m_menuTaux->insertSeparator(m_menuTaux->count());
    m_menuTaux->addItem(QStringLiteral("Personnalisé…"), reglagestva::ReglagesTVACarte::kPersonnalise);
}

void TVASettingsCard::recommencer()
{
    m_reglages.recommencer();
    actualiserCarte();
}

void TVASettingsCard::actualiserCarte()
{
    const bool quebec = m_pays == PaysHébergement::quebec;
    {
        const QSignalBlocker bloque(m_menuPays);
        m_menuPays->setCurrentIndex(int(PaysHébergement::allCases().indexOf(m_reglages.pays())));
    }
    const bool assujetti = m_reglages.isAssujetti();
    if (m_assujetti)
        m_assujetti->setChecked(assujetti);
    if (!m_regimes.isEmpty()) {
        const int regime = int(RégimeTVABelge::allCases().indexOf(m_reglages.regimeBelgeActuel()));
        // Checking one button unchecks the previous one through their group. The regime has to be
        // in allCases(), as its position is used directly as the index.
        m_regimes[regime]->setChecked(true);
    }

    if (m_blocTaux) {
        stylecarte::montrer(m_blocTaux, assujetti);
        // afficherLigneTaux() runs when the row goes from hidden to shown, not on each refresh. If
        // the owner is liable at first display, the flag is false, so it runs and the flag becomes
        // true; later refreshes, such as one per character typed in the rate, skip it. Unticking
        // the box resets the flag, so ticking it again runs it once more. It precedes the reads
        // below so that they see its effect.
        if (assujetti && !m_ligneTauxAffichee) {
            m_reglages.afficherLigneTaux();
        }
        m_ligneTauxAffichee = assujetti;
        const double selection = m_reglages.selectionTaux();
        // findData() gives -1 for a rate missing from the menu, and setCurrentIndex(-1) then
        // leaves the menu without a selection.
        const int index = m_menuTaux->findData(selection);
        {
            const QSignalBlocker bloque(m_menuTaux);
            m_menuTaux->setCurrentIndex(index);
        }
        const bool personnalise = m_reglages.tauxEstPersonnalise();
        stylecarte::montrer(m_champTaux, personnalise);
        stylecarte::montrer(m_pourcent, personnalise);
        afficherTexte(m_champTaux, m_reglages.saisieTaux());
        stylecarte::montrer(m_erreurTaux, m_reglages.saisieTauxInvalide());
    }
    if (m_taxesQuebec)
        stylecarte::montrer(m_taxesQuebec, assujetti && quebec);
    // The tax number rows and the mention exclude each other: a liable owner sees the numbers,
    // another the mention. Hidden fields are filled too, so they are up to date when they appear.
    stylecarte::montrer(m_ligneNumero, assujetti);
    afficherTexte(m_numero, m_reglages.vatNumber());
    if (m_ligneTvq) {
        stylecarte::montrer(m_ligneTvq, assujetti);
        afficherTexte(m_tvq, m_reglages.tvqNumber());
    }
    stylecarte::montrer(m_ligneMention, !assujetti);
    afficherTexte(m_mention, m_reglages.mentionNonAssujetti());
    afficherTexte(m_beneficiaire, m_reglages.beneficiaireTaxe());
    m_aide->setText(reglagestva::texteAide(m_pays, assujetti));
}
