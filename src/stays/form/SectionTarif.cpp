/*
 * Builds the price row and the tourist-tax rows and keeps them matched to the form. Three private
 * builders, run once by the constructor, create the widgets and store the pointers that
 * rafraichirTarif() and rafraichirTaxe() use later. Clicks and choices go to the form, while
 * texts, colours, visibility and enabled states come back through rafraichir(). The proposed tax
 * amount is kept from one refresh to the next, because the apply button hands it to the form.
 */
#include "stays/form/SectionTarif.h"

#include "stays/form/AffichageSejour.h"
#include "stays/form/ChampSaisieMontant.h"
#include "stays/form/CouleursFormulaire.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/LibelleReductible.h"
#include "stays/form/LigneTarif.h"
#include "stays/form/MenuSobre.h"
#include "stays/form/NewReservationForm.h"
#include "stays/form/RangeeRetour.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Champ = NewReservationForm::ChampMontant;

constexpr int kLargeurMenage = 110;
constexpr int kLargeurTaxe = 64;

// Writes a colour for a style sheet: three channels from 0 to 255, then the alpha as a fraction
// from 0 to 1. Opaque red becomes "rgba(255, 0, 0, 1)".
QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// The amount of the stay, typed or shown: 13 points semibold in dark grey,
// 8 pixels inside a rounded frame at least 26 high.
QString styleMontant(const QString& selecteur, const QColor& fond, const QColor& bordure)
{
    // The 26 pixels are the 24 of min-height plus a border of 1 above and 1 below, as the vertical
    // padding is 0. arg() works on the literal before the selector is joined to it, so the
    // selector is not searched for placeholders.
    return selecteur + QStringLiteral(" { background: %1; border: 1px solid %2; border-radius: 6px; padding: 0px 8px; "
                                      "min-height: 24px; color: %3; }")
                           .arg(rgba(fond), rgba(bordure), rgba(couleursformulaire::grisFonce()));
}

} // namespace

// The order of the calls is the order on screen: price row, rule, tax row, tax boxes. Each row is
// a child of the section and is deleted with it.
SectionTarif::SectionTarif(NewReservationForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(12);
    colonne->addWidget(construireLigneTarif());

    colonne->addWidget(elementsformulaire::trait(couleursformulaire::primaire(0.25), 2, this));

    colonne->addWidget(construireLigneTaxe());
    colonne->addWidget(construireCasesTaxe());
}

// Creates the season, amount, price-mode and cleaning-fee parts and hands them to LigneTarif to
// arrange. The amount exists twice, as an input and as a read-only label in one stack, and
// rafraichirTarif() picks the one to show.
QWidget* SectionTarif::construireLigneTarif()
{
    auto* ligne = new QWidget(this);

    m_saison = new MenuSobre(ligne);
    m_saison->setObjectName(QStringLiteral("choix-saison"));
    QList<MenuSobre::Entree> saisons;
    // Each entry carries the season's raw value, which the handler below turns back into a season
    // with fromRawValue(). The list does not depend on the form and is filled once.
    for (const Saison s : {Saison::basse, Saison::moyenne, Saison::haute})
        saisons.append({textessejour::libelleSaison(s), s.rawValue()});
    m_saison->definirEntrees(saisons);
    m_saison->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QWidget* colonneSaison = elementsformulaire::colonne(
        elementsformulaire::libelleChamp(QStringLiteral("Saison"), ligne), m_saison, 4, {}, ligne);

    m_titreMontant = new LibelleReductible(fonts::systeme(13, QFont::Bold), ligne);
    elementsformulaire::definirCouleur(m_titreMontant, Qt::black);
    auto* montant = new QWidget(ligne);
    auto* pileMontant = new QVBoxLayout(montant);
    pileMontant->setContentsMargins(0, 0, 0, 0);
    // With no gap, the input and the label take the same place in turn.
    pileMontant->setSpacing(0);
    m_montant = new ChampSaisieMontant(m_form, Champ::montant, montant);
    m_montant->setObjectName(QStringLiteral("champ-montant"));
    m_montant->setFont(fonts::systeme(13, QFont::DemiBold));
    // The frame is the same for both, but a type selector styles only the named class and its
    // subclasses, so the field and the label each need a sheet of their own.
    m_montant->setStyleSheet(styleMontant(QStringLiteral("QLineEdit"), Qt::white, couleursformulaire::corail(0.7)));
    m_montantLecture = new QLabel(montant);
    m_montantLecture->setObjectName(QStringLiteral("montant-lecture-seule"));
    // Left to itself a QLabel guesses whether its text is rich text; this shows the amount
    // literally.
    m_montantLecture->setTextFormat(Qt::PlainText);
    m_montantLecture->setFont(fonts::systeme(13, QFont::DemiBold));
    m_montantLecture->setStyleSheet(
        styleMontant(QStringLiteral("QLabel"), couleursformulaire::corail(0.1), couleursformulaire::corail(0.45)));
    pileMontant->addWidget(m_montant);
    pileMontant->addWidget(m_montantLecture);
    // The width is fixed on the container, so swapping the field for the label does not move the
    // columns beside it.
    montant->setFixedWidth(LigneTarif::kLargeurColonne);
    QWidget* colonneMontant = elementsformulaire::colonne(m_titreMontant, montant, 4, Qt::AlignLeft, ligne);

    auto* modeTarif = new QWidget(ligne);
    auto* pileMode = new QVBoxLayout(modeTarif);
    pileMode->setContentsMargins(0, 0, 0, 0);
    pileMode->setSpacing(6);
    // The boxes get a widget of their own because LigneTarif is given it besides the whole mode
    // column.
    auto* cases = new QWidget(modeTarif);
    auto* rangeeCases = new RangeeRetour(24, 6, cases);
    // No text yet: the wording depends on the form and is set by rafraichirTarif().
    m_caseManuel = elementsformulaire::caseACocher(QString(), cases);
    m_caseManuel->setObjectName(QStringLiteral("case-montant-manuel"));
    m_caseInvite = elementsformulaire::caseACocher(QStringLiteral("Invité (séjour offert)"), cases);
    m_caseInvite->setObjectName(QStringLiteral("case-invite"));
    m_caseInvite->setToolTip(textessejour::kInfoBulleInvite);
    rangeeCases->addWidget(m_caseManuel);
    rangeeCases->addWidget(m_caseInvite);
    m_aide = elementsformulaire::texteEnveloppe(12.5, couleursformulaire::grisTexte(), modeTarif);
    m_aide->setObjectName(QStringLiteral("aide-tarif"));
    pileMode->addWidget(cases);
    pileMode->addWidget(m_aide);

    m_titreMenage = new LibelleReductible(fonts::systeme(13, QFont::Bold), ligne);
    m_titreMenage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    elementsformulaire::definirCouleur(m_titreMenage, Qt::black);
    m_menage = new ChampSaisieMontant(m_form, Champ::menage, ligne);
    m_menage->setObjectName(QStringLiteral("champ-menage"));
    m_menage->setAlignment(Qt::AlignRight);
    m_menage->setFixedWidth(kLargeurMenage);
    // Shares its parent with modeTarif and is created after it, so in Qt's stacking order it would
    // lie above; the raise() below reverses that.
    auto* colonneMenage = new QWidget(ligne);
    auto* pileMenage = new QVBoxLayout(colonneMenage);
    pileMenage->setContentsMargins(0, 0, 0, 0);
    pileMenage->setSpacing(4);
    pileMenage->addWidget(m_titreMenage);
    pileMenage->addWidget(m_menage, 0, Qt::AlignRight);

    new LigneTarif(colonneSaison, colonneMontant, modeTarif, cases, colonneMenage, ligne);
    // The price-mode column may run over the cleaning-fee part: on top, it
    // keeps its clicks.
    modeTarif->raise();

    connect(m_saison, &MenuSobre::valeurChoisie, this, [this](const QVariant& v) {
        // A value that matches no season gives an empty optional and leaves the form unchanged.
        if (const std::optional<Saison> s = Saison::fromRawValue(v.toString()))
            m_form.modifierSejour().setSaison(*s);
    });
    // Setting a box from code does not emit clicked, so a refresh that shows the stored state
    // cannot trigger these form methods again.
    connect(m_caseManuel, &QCheckBox::clicked, &m_form, &NewReservationForm::cliquerMontantManuel);
    connect(m_caseInvite, &QCheckBox::clicked, &m_form, &NewReservationForm::basculerSejourOffert);
    return ligne;
}

// Puts the title, the field and the explanation side by side. Below the explanation sits the
// proposal, whose text and button share one parent row so that they are shown and hidden together.
QWidget* SectionTarif::construireLigneTaxe()
{
    auto* ligne = new QWidget(this);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(10);
    m_titreTaxe = elementsformulaire::libelleChamp(QString(), ligne);
    m_titreTaxe->setObjectName(QStringLiteral("titre-taxe"));
    // The title keeps its natural size and leaves the extra width to the explanation.
    m_titreTaxe->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_taxe = new ChampSaisieMontant(m_form, Champ::taxe, ligne);
    m_taxe->setObjectName(QStringLiteral("champ-taxe"));
    m_taxe->setFixedWidth(kLargeurTaxe);

    auto* explication = new QWidget(ligne);
    auto* pile = new QVBoxLayout(explication);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(4);
    m_explication = elementsformulaire::texteEnveloppe(12.5, couleursformulaire::grisTexte(), explication);
    m_explication->setObjectName(QStringLiteral("explication-taxe"));
    pile->addWidget(m_explication);
    m_ligneProposition = new QWidget(explication);
    auto* proposition = new QHBoxLayout(m_ligneProposition);
    proposition->setContentsMargins(0, 0, 0, 0);
    proposition->setSpacing(6);
    m_proposition = elementsformulaire::texteEnveloppe(12.5, couleursformulaire::corail(), m_ligneProposition);
    m_proposition->setObjectName(QStringLiteral("proposition-taxe"));
    m_appliquer = new QPushButton(QStringLiteral("Appliquer"), m_ligneProposition);
    m_appliquer->setObjectName(QStringLiteral("bouton-appliquer-taxe"));
    // In a QDialog push buttons are auto-default, and Return pressed in a field could then click
    // this one and change the tax.
    m_appliquer->setAutoDefault(false);
    m_appliquer->setFont(fonts::systeme(11));
    proposition->addWidget(m_proposition, 1);
    proposition->addWidget(m_appliquer, 0, Qt::AlignTop);
    pile->addWidget(m_ligneProposition);

    // On the first text baseline: the title and the first line of the
    // explanation sit as low as the text inside the field.
    const int decalage = std::max(0, (m_taxe->sizeHint().height() - QFontMetrics(m_titreTaxe->font()).height()) / 2);
    // Half the difference in height, with 0 as the floor: for a field 26 high and a font 16 high,
    // (26 - 16) / 2 = 5 pixels. The three parts are aligned to the top or fill the row, so the
    // shift counts from the same upper edge.
    m_titreTaxe->setContentsMargins(0, decalage, 0, 0);
    pile->setContentsMargins(0, decalage, 0, 0);
    rangee->addWidget(m_titreTaxe, 0, Qt::AlignTop);
    rangee->addWidget(m_taxe, 0, Qt::AlignTop);
    rangee->addWidget(explication, 1);

    // The amount of the moment the line was drawn.
    connect(m_appliquer, &QPushButton::clicked, this, [this] { m_form.appliquerTaxeCalculee(m_montantPropose); });
    return ligne;
}

// Both boxes get their wording from the form at each refresh. The stretch at the end keeps them at
// the left, also when the manual box is hidden.
QWidget* SectionTarif::construireCasesTaxe()
{
    auto* ligne = new QWidget(this);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(24);
    m_caseCollectee = elementsformulaire::caseACocher(QString(), ligne);
    m_caseCollectee->setObjectName(QStringLiteral("case-taxe-collectee"));
    m_caseTaxeManuelle = elementsformulaire::caseACocher(QString(), ligne);
    m_caseTaxeManuelle->setObjectName(QStringLiteral("case-taxe-manuelle"));
    rangee->addWidget(m_caseCollectee);
    rangee->addWidget(m_caseTaxeManuelle);
    rangee->addStretch(1);
    // The new state is stored as clicked, whereas the manual box leaves the change to a method of
    // the form.
    connect(m_caseCollectee, &QCheckBox::clicked, &m_form,
            [&form = m_form](bool v) { form.modifierTarif().setTaxeCollecteePlateforme(v); });
    connect(m_caseTaxeManuelle, &QCheckBox::clicked, &m_form, &NewReservationForm::cliquerTaxeManuelle);
    return ligne;
}

// The offered-stay flag acts in several places here: it helps decide whether the amount can be
// edited and whether the manual box is checked or enabled, and it is what the guest box itself
// shows.
void SectionTarif::rafraichirTarif()
{
    m_saison->afficher(m_form.sejour().saison.rawValue(), textessejour::libelleSaison(m_form.sejour().saison));
    elementsformulaire::definirActif(m_saison, affichagesejour::choixSaisonActif(m_form.tarif()));

    elementsformulaire::definirTexte(m_titreMontant, textessejour::titreMontant(m_form.valeursTextes()));
    // One condition and its negation leave exactly one of the two amount widgets visible. Both are
    // refreshed all the same, so neither shows an old amount after a swap.
    const bool editable = affichagesejour::montantEditable(m_form.tarif(), m_form.estSejourOffert());
    elementsformulaire::definirVisible(m_montant, editable);
    elementsformulaire::definirVisible(m_montantLecture, !editable);
    m_montant->rafraichir();
    elementsformulaire::definirTexte(m_montantLecture,
                                     affichagesejour::texteMontantLectureSeule(m_form.tarif(), m_form.codeDevise()));
    elementsformulaire::definirInfoBulle(m_montantLecture, textessejour::infoBulleMontant(m_form.valeursTextes()));

    m_caseManuel->setText(textessejour::texteCaseMontantManuel(m_form.valeursTextes()));
    elementsformulaire::montrerCase(m_caseManuel,
                                    affichagesejour::caseMontantManuelCochee(m_form.tarif(), m_form.estSejourOffert()));
    elementsformulaire::definirActif(m_caseManuel, affichagesejour::caseMontantManuelActive(m_form.estSejourOffert()));
    elementsformulaire::definirVisible(m_caseInvite, affichagesejour::caseInviteVisible(m_form.versementPlateforme()));
    elementsformulaire::montrerCase(m_caseInvite, m_form.estSejourOffert());

    // Text and tint come from one call, so the colour belongs to the sentence shown.
    const textessejour::TexteTeinte aide = m_form.aideTarif();
    elementsformulaire::definirTexte(m_aide, aide.texte);
    elementsformulaire::definirCouleur(m_aide, couleursformulaire::teinte(aide.teinte));

    elementsformulaire::definirTexte(m_titreMenage, textessejour::titreMenage(m_form.valeursTextes()));
    m_menage->rafraichir();
}

// Title, amount and explanation are read first, then the proposal, then the two boxes; all of it
// comes from the form's current state.
void SectionTarif::rafraichirTaxe()
{
    elementsformulaire::definirTexte(m_titreTaxe, textessejour::titreTaxe(m_form.valeursTextes()));
    m_taxe->rafraichir();
    const textessejour::TexteTeinte explication = m_form.explicationTaxeSejour();
    elementsformulaire::definirTexte(m_explication, explication.texte);
    elementsformulaire::definirCouleur(m_explication, couleursformulaire::teinte(explication.teinte));
    const std::optional<textessejour::PropositionTaxe> proposition = m_form.propositionTaxeSejour();
    elementsformulaire::definirVisible(m_ligneProposition, proposition.has_value());
    elementsformulaire::definirTexte(m_proposition, proposition ? proposition->texte : QString());
    // Kept for the apply button, so that a click sends the amount belonging to the text on screen.
    // If the line proposes 42, the click passes 42 even if the form would by now compute another
    // amount. Without a proposal the row is hidden and the amount is 0.
    m_montantPropose = proposition ? proposition->montantCalcule : 0;

    m_caseCollectee->setText(textessejour::texteCaseTaxeCollectee(m_form.valeursTextes()));
    elementsformulaire::montrerCase(m_caseCollectee, m_form.tarif().taxeCollecteePlateforme);
    // While hidden, the box still gets its text and states below, so it is up to date as soon as
    // it is shown.
    elementsformulaire::definirVisible(m_caseTaxeManuelle, affichagesejour::caseTaxeManuelleVisible(m_form.tarif()));
    m_caseTaxeManuelle->setText(textessejour::texteCaseTaxeManuelle(m_form.valeursTextes()));
    elementsformulaire::montrerCase(m_caseTaxeManuelle,
                                    affichagesejour::caseTaxeManuelleCochee(m_form.tarif(), m_form.estSejourOffert()));
    elementsformulaire::definirActif(m_caseTaxeManuelle,
                                     affichagesejour::caseTaxeManuelleActive(m_form.estSejourOffert()));
}

// Neither half reads a widget that the other writes.
void SectionTarif::rafraichir()
{
    rafraichirTarif();
    rafraichirTaxe();
}
