/*
 * Builds the tourist tax card in two forms: a checkbox and a rate for Québec, and elsewhere a menu
 * of calculation modes with rows that follow the mode. m_toutesLignes lists the labelled rows in
 * display order; in the general form those below the menu are built when first needed, and their
 * members stay null until then. A choice is written to the Settings object, or goes through
 * m_locaux for the rooms and minors, and actualiser() then reads the state back to decide what
 * shows.
 */
#include "accommodations/cards/TaxeSejourCard.h"

#include "accommodations/cards/ChampMontant.h"
#include "accommodations/cards/ControlesCarte.h"
#include "accommodations/cards/TextesCarte.h"
#include "model/Palette.h"
#include "model/Settings.h"
#include "ui/Colors.h"
#include "ui/TextStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QLabel* unite(const QString& texte, QWidget* parent)
{
    return textstyle::label(texte, 12, QFont::Normal, textstyle::secondaire(), parent);
}

} // namespace

TaxeSejourCard::TaxeSejourCard(Settings& gite, PaysHébergement pays, std::function<void()> onChange, QWidget* parent)
    : CarteWidget(parent), m_gite(gite), m_pays(pays), m_onChange(onChange), m_locaux(gite, onChange)
{
    m_titre = stylecarte::entete(colonne(), QStringLiteral("building.columns.fill"),
                                 textescarte::titreCarte(choixtaxesejour::titreFixe(pays), gite), this);
    colonne()->addWidget(stylecarte::texteSecondaire(choixtaxesejour::texteAide(pays), 12, this));
    m_lignes = new QVBoxLayout();
    m_lignes->setSpacing(10);
    colonne()->addLayout(m_lignes);
    if (pays == PaysHébergement::quebec) {
        construireQuebec(onChange);
    } else {
        // The first refresh of the general form reads the rooms and minors from m_locaux, so they
        // are loaded beforehand. The Québec form does not use them.
        m_locaux.charger();
        construireGeneral(onChange);
    }
    actualiserCarte();
}

QWidget* TaxeSejourCard::creerLigne(const QString& libelle, QLayout* controles)
{
    auto* ligne = new QWidget(this);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(8);
    QLabel* label = textstyle::label(libelle, 13, QFont::Normal, textstyle::primaire(), ligne);
    label->setFixedWidth(170);
    rangee->addWidget(label, 0, Qt::AlignVCenter);
    // Adding the layout to the row reparents its controls to the row's widget, though they were
    // created with the card as parent. Hiding the row and controlesTab() both depend on this.
    rangee->addLayout(controles, 1);
    return ligne;
}

QWidget* TaxeSejourCard::ajouterLigne(const QString& libelle, QLayout* controles)
{
    QWidget* ligne = creerLigne(libelle, controles);
    m_lignes->addWidget(ligne);
    // The row exists at once, so it has no builder and no member. Its Tab list stays empty too:
    // its controls are made along with the card, already in order.
    m_toutesLignes.append({libelle, ligne, {}, nullptr, {}});
    return ligne;
}

// Registers a row without building it. The order of these calls sets the order on the card, and
// the address of the member serves as the row's key, so two rows must not share one.
void TaxeSejourCard::prevoirLigne(const QString& libelle, QWidget** membre, std::function<QLayout*()> controles)
{
    m_toutesLignes.append({libelle, nullptr, std::move(controles), membre, {}});
}

// Builds a registered row the first time it is asked for, puts it at its place among those already
// built, then repairs the Tab chain. A second call returns at once because *membre is set.
void TaxeSejourCard::construireLigne(QWidget** membre)
{
    if (*membre)
        return;
    // position counts the built rows that come before this one. If the mode row and the per-room
    // tariff are built but the per-person tariff and the rooms are not, the rate gets 1 + 0 + 1 +
    // 0 = 2: after the tariff and before the closing explanation, which is not in the list.
    qsizetype position = 0;
    for (Ligne& l : m_toutesLignes) {
        if (l.membre != membre) {
            position += l.widget ? 1 : 0;
            continue;
        }
        l.widget = creerLigne(l.libelle, l.controles());
        l.controles = {};
        m_lignes->insertWidget(int(position), l.widget);
        *membre = l.widget;
        l.tab = stylecarte::controlesTab(l.widget);
        break;
    }
    // The rows' controls go back after the menu, in the rows' order.
    QList<QWidget*> controles;
    // Rows not yet built, and the menu's own row, contribute an empty list, so the menu is not
    // placed after itself.
    for (const Ligne& l : m_toutesLignes)
        controles.append(l.tab);
    stylecarte::remettreDansLOrdre(m_menuMode, controles);
}

void TaxeSejourCard::montrerLigne(QWidget** membre, bool visible)
{
    if (visible)
        construireLigne(membre);
    if (*membre)
        stylecarte::montrer(*membre, visible);
}

// Pairs an amount field with its unit. lire and ecrire point to the getter and setter of one
// setting, so the same code serves the tariff, the rate, the ceiling and the additional taxes.
QHBoxLayout* TaxeSejourCard::montantEtUnite(double (Settings::*lire)() const, void (Settings::*ecrire)(const double&),
                                            const QString& texteUnite, const std::function<void()>& onChange)
{
    auto* rangee = new QHBoxLayout();
    rangee->setSpacing(6);
    rangee->addWidget(new ChampMontant(m_gite, {lire, ecrire}, onChange, 100, this), 0, Qt::AlignVCenter);
    QLabel* u = unite(texteUnite, this);
    u->setWordWrap(true);
    rangee->addWidget(u, 1, Qt::AlignVCenter);
    return rangee;
}

void TaxeSejourCard::construireQuebec(const std::function<void()>& onChange)
{
    auto* controle = new QHBoxLayout();
    m_region = new QCheckBox(QStringLiteral("La taxe sur l'hébergement s'applique dans ma région touristique"), this);
    m_region->setFont(textstyle::font(12));
    controle->addWidget(m_region);
    controle->addStretch(1);
    ajouterLigne(QStringLiteral("Région taxée"), controle);
    connect(m_region, &QCheckBox::clicked, this, [this, onChange](bool active) {
        choixtaxesejour::definirTaxeQuebecActive(m_gite, active);
        if (onChange)
            onChange();
        actualiser();
    });

    m_ligneTauxQuebec = ajouterLigne(
        QStringLiteral("Taux"), montantEtUnite(&Settings::taxeSejourTaux, &Settings::setTaxeSejourTaux,
                                               QStringLiteral("% du prix de la nuitée (3,5 % en vigueur)"), onChange));
    m_noteQuebec = stylecarte::texteSecondaire(
        QStringLiteral("Calculée sur le prix des nuitées seulement : les frais de ménage facturés à part en sont "
                       "exclus, comme le petit-déjeuner ou le stationnement. Si vous êtes inscrit aux fichiers de la "
                       "TPS et de la TVQ, celles-ci se calculent sur le prix taxe sur l'hébergement comprise. Les "
                       "réservations passées par une plateforme qui perçoit la taxe sont automatiquement exclues du "
                       "calcul."),
        11, this);
    m_noteQuebec->setContentsMargins(0, 2, 0, 0);
    m_lignes->addWidget(m_noteQuebec);
}

void TaxeSejourCard::construireGeneral(const std::function<void()>& onChange)
{
    auto* mode = new QHBoxLayout();
    m_menuMode = new MenuCarte(textstyle::font(13), this);
    m_menuMode->setFixedWidth(240);
    mode->addWidget(m_menuMode);
    mode->addStretch(1);
    ajouterLigne(QStringLiteral("Mode de calcul"), mode);
    connect(m_menuMode, &QComboBox::activated, this, [this, onChange](int index) {
        const auto choisi = ModeTaxeSejour::fromRawValue(m_menuMode->itemData(index).toString());
        if (!choisi)
            return;
        choixtaxesejour::choisirMode(m_gite, *choisi);
        if (onChange)
            onChange();
        actualiser();
    });

    // The rows of the other modes are made the first time they are shown:
    // a mode shows two or three of them.
    prevoirLigne(QStringLiteral("Tarif"), &m_tarifPersonne, [this, onChange] {
        // onChange is copied into the builder: the row may be built after the constructor has
        // returned, when the reference received here can no longer be relied on.
        return montantEtUnite(&Settings::taxeSejourTarif, &Settings::setTaxeSejourTarif,
                              choixtaxesejour::uniteTarifParPersonne(m_pays), onChange);
    });
    // Both tariff rows edit the same setting; the unit beside the amount is what differs.
    prevoirLigne(QStringLiteral("Tarif"), &m_tarifChambre, [this, onChange] {
        return montantEtUnite(&Settings::taxeSejourTarif, &Settings::setTaxeSejourTarif,
                              choixtaxesejour::uniteTarifParChambre(m_pays), onChange);
    });
    prevoirLigne(QStringLiteral("Chambres"), &m_chambres, [this] {
        auto* chambres = new QHBoxLayout();
        chambres->setSpacing(6);
        m_nombreChambres = textstyle::label(QString(), 13, QFont::Normal, textstyle::primaire(), this);
        m_nombreChambres->setMinimumWidth(24);
        m_nombreChambres->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        chambres->addWidget(m_nombreChambres, 0, Qt::AlignVCenter);
        m_stepperChambres = new Stepper(1, choixtaxesejour::kChambresMaximum, this);
        chambres->addWidget(m_stepperChambres, 0, Qt::AlignVCenter);
        chambres->addWidget(unite(QStringLiteral("chambre(s) à coucher louée(s)"), this), 0, Qt::AlignVCenter);
        chambres->addStretch(1);
        connect(m_stepperChambres, &Stepper::valeurChoisie, this, [this](int n) {
            m_locaux.choisirChambres(n);
            actualiser();
        });
        return chambres;
    });
    prevoirLigne(QStringLiteral("Taux"), &m_taux, [this, onChange] {
        return montantEtUnite(&Settings::taxeSejourTaux, &Settings::setTaxeSejourTaux,
                              choixtaxesejour::uniteTaux(m_pays), onChange);
    });
    prevoirLigne(QStringLiteral("Plafond"), &m_plafond, [this, onChange] {
        return montantEtUnite(&Settings::taxeSejourPlafond, &Settings::setTaxeSejourPlafond,
                              choixtaxesejour::unitePlafond(m_pays), onChange);
    });
    prevoirLigne(QStringLiteral("Mineurs"), &m_mineurs, [this] {
        auto* mineurs = new QHBoxLayout();
        mineurs->setSpacing(0);
        auto* groupe = new QButtonGroup(this);
        groupe->setExclusive(true);
        QHBoxLayout* segments = stylecarte::segments(mineurs, this);
        for (const TraitementMineurs& t : TraitementMineurs::allCases()) {
            QPushButton* segment = stylecarte::ajouterSegment(choixtaxesejour::libelleMineurs(t), groupe, segments);
            // Kept in the order of allCases(), which the refresh uses to match a segment with its
            // treatment.
            m_segments.append(segment);
            connect(segment, &QPushButton::clicked, this, [this, t] {
                m_locaux.choisirMineurs(t);
                actualiser();
            });
        }
        mineurs->addStretch(1);
        return mineurs;
    });
    prevoirLigne(QStringLiteral("Taxes additionnelles"), &m_additionnelles, [this, onChange] {
        auto* additionnelles = new QVBoxLayout();
        additionnelles->setSpacing(4);
        additionnelles->addLayout(
            montantEtUnite(&Settings::taxeSejourAdditionnelle, &Settings::setTaxeSejourAdditionnelle,
                           QStringLiteral("% au total, ajoutés à la taxe de la commune"), onChange));
        QLabel* note = textstyle::label(
            QStringLiteral(
                "Additionnez les taxes de votre commune : 10 % pour le département (cas général) ; 225 % en "
                "Île-de-France (10 % + 15 % Société des grands projets + 200 % Île-de-France Mobilités) ; 44 % "
                "là où s'ajoute une taxe régionale de 34 % pour une ligne nouvelle (Provence-Côte d'Azur, "
                "Sud-Ouest…). Le détail figure sur le site de votre commune ou sur le téléservice « Tarifs de "
                "la taxe de séjour par commune »."),
            11, QFont::Normal, colors::toQColor(Palette::darkGray()), this);
        note->setWordWrap(true);
        additionnelles->addWidget(note);
        return additionnelles;
    });

    m_explication = stylecarte::texteSecondaire(QString(), 11, this);
    m_explication->setContentsMargins(0, 2, 0, 0);
    m_lignes->addWidget(m_explication);
}

void TaxeSejourCard::remplirMenuModes()
{
    // The modes on offer depend on the settings as well as the country, so the menu is refilled on
    // each refresh.
    const QList<ModeTaxeSejour> modes = choixtaxesejour::modesProposes(m_pays, m_gite);
    const ModeTaxeSejour actuel = choixtaxesejour::modeChoisi(m_gite);
    const QSignalBlocker bloque(m_menuMode);
    m_menuMode->clear();
    for (const ModeTaxeSejour& m : modes)
        m_menuMode->addItem(choixtaxesejour::libelleMode(m), m.rawValue());
    // indexOf() gives -1 when the current mode is not offered, and the menu then shows no
    // selection.
    m_menuMode->setCurrentIndex(int(modes.indexOf(actuel)));
}

void TaxeSejourCard::showEvent(QShowEvent* event)
{
    CarteWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and are ignored. When the application shows the card, m_locaux is loaded again before the
    // refresh that displays its values.
    if (m_pays != PaysHébergement::quebec && !event->spontaneous()) {
        m_locaux.charger();
        actualiserCarte();
    }
}

void TaxeSejourCard::actualiserCarte()
{
    m_titre->setText(textescarte::titreCarte(choixtaxesejour::titreFixe(m_pays), m_gite));
    if (m_pays == PaysHébergement::quebec) {
        const bool active = choixtaxesejour::taxeQuebecActive(m_gite);
        m_region->setChecked(active);
        stylecarte::montrer(m_ligneTauxQuebec, active);
        stylecarte::montrer(m_noteQuebec, active);
        return;
    }
    remplirMenuModes();
    const ModeTaxeSejour mode = choixtaxesejour::modeChoisi(m_gite);
    const choixtaxesejour::Lignes lignes = choixtaxesejour::lignesVisibles(m_pays, mode);
    montrerLigne(&m_tarifPersonne, lignes.tarifParPersonne);
    montrerLigne(&m_tarifChambre, lignes.tarifParChambre);
    montrerLigne(&m_chambres, lignes.chambres);
    montrerLigne(&m_taux, lignes.taux);
    montrerLigne(&m_plafond, lignes.plafond);
    montrerLigne(&m_mineurs, lignes.mineurs);
    montrerLigne(&m_additionnelles, lignes.taxesAdditionnelles);
    stylecarte::montrer(m_explication, lignes.explication);
    m_explication->setText(choixtaxesejour::explicationCalcul(m_pays, mode, m_locaux.mineurs()));
    if (m_chambres) {
        m_nombreChambres->setText(QString::number(m_locaux.chambres()));
        m_stepperChambres->setValeur(m_locaux.chambres());
    }
    const QList<TraitementMineurs>& traitements = TraitementMineurs::allCases();
    // m_segments is empty until its row is built, and the loop then does nothing. In an exclusive
    // group the checked button cannot be unchecked directly: going from the first segment to the
    // second, setChecked(false) on the first is ignored, then setChecked(true) on the second
    // releases it.
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(traitements[i] == m_locaux.mineurs());
}

// Builds the row on demand, so a caller gets the buttons even in a mode that does not show them.
// The refresh then checks the current segment and hides the row again if the mode has no use for
// it. In the Québec form, where m_menuMode is null, the list is empty.
QList<QAbstractButton*> TaxeSejourCard::segmentsMineurs()
{
    if (!m_mineurs && m_menuMode) {
        construireLigne(&m_mineurs);
        actualiserCarte();
    }
    return m_segments;
}

// Follows the same path as segmentsMineurs(); the Québec form has no stepper and gives null.
Stepper* TaxeSejourCard::stepperChambres()
{
    if (!m_chambres && m_menuMode) {
        construireLigne(&m_chambres);
        actualiserCarte();
    }
    return m_stepperChambres;
}

QStringList TaxeSejourCard::lignesAffichees() const
{
    QStringList libelles;
    for (const Ligne& l : m_toutesLignes) {
        // isHidden() reflects the row's own state, so the answer holds even before the card is on
        // screen. Two rows share the label "Tarif", so that text alone does not say which one is
        // shown.
        if (l.widget && !l.widget->isHidden())
            libelles.append(l.libelle);
    }
    return libelles;
}
