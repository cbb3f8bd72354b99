/*
 * Builds the tourist-tax report as one scrolling column and refills it whenever its inputs or the
 * chosen month change. The constructor makes the widgets once, with empty labels; setEntrees,
 * choisirMois and recommencer then change the state and go through afficher, which settles the
 * month to detail before it fills the summary, the months table and the detail card. The tables
 * answer back through row keys: a month key in the first, a line's position in the second. Both
 * fillers append cells in the order of the columns they declare, so an optional column has to
 * appear in columns, header and rows alike.
 */
#include "reports/VueTaxeSéjour.h"

#include "model/Palette.h"
#include "reports/ExportTaxeSejour.h"
#include "reports/RangeesTaxeView.h"
#include "reports/TaxeSejourLibelles.h"
#include "reports/TextesTaxeSejour.h"
#include "ui/BarreDefilementFine.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

using taxesejourlignes::SommesTaxe;
using taxesejourrapport::RangeeTaxe;

namespace {

QColor corail(double opacite = 1)
{
    return colors::toQColor(Palette::coral(), opacite);
}

QColor grisFonce()
{
    return colors::toQColor(Palette::darkGray());
}

// A neutral grey, with niveau from 0 for black to 1 for white: 0.975 gives about 249 of 255 on
// each channel, 0.94 about 240.
QColor blanc(double niveau)
{
    return QColor::fromRgbF(float(niveau), float(niveau), float(niveau));
}

ApparenceCarte styleCarte()
{
    return ApparenceCarte::pleine(12).avecContour(cadrecarte::contourPrimaire(0.28)).avecRetrait(0.375);
}

// The one-pixel row holds a second widget that carries the paint, so that retrait can shorten the
// stroke from the left: 14 in a row 600 wide leaves 586.
QWidget* separateur(QWidget* parent, int retrait = 0)
{
    auto* ligne = new QWidget(parent);
    ligne->setFixedHeight(1);
    auto* trait = new QWidget(ligne);
    colors::peindreFond(*trait, cadrecarte::contourPrimaire(0.12));
    auto* disposition = new QHBoxLayout(ligne);
    disposition->setContentsMargins(retrait, 0, 0, 0);
    disposition->addWidget(trait);
    return ligne;
}

RangeesTaxeView::Cellule cellule(const QString& texte, const QFont& police, const QColor& couleur,
                                 const QString& bulle = {})
{
    return {texte, police, couleur, bulle};
}

} // namespace

// The widgets are created with a Qt parent and are deleted with the view; the members only point
// at those that are refilled later. No month or amount shows until setEntrees supplies a table.
VueTaxeSéjour::VueTaxeSéjour(QWidget* parent) : QWidget(parent)
{
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Kept on even when everything fits, so that the bar does not come and go as months of
    // different lengths are chosen.
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    defilement->viewport()->setAutoFillBackground(false);
    barredefilementfine::appliquer(*defilement);
    racine->addWidget(defilement);

    auto* contenu = new QWidget(defilement);
    contenu->setAutoFillBackground(false);
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(16);
    // QScrollArea needs the content's layout in place before this call, or the content would not
    // show; adding cards to colonne afterwards is fine. The area also takes ownership of contenu.
    defilement->setWidget(contenu);

    // Summary card.
    auto* resume = new CadreCarte(styleCarte(), contenu);
    auto* rangee = new QHBoxLayout(resume);
    rangee->setContentsMargins(14, 14, 14, 14);
    rangee->setSpacing(10);
    auto* symbole = new QLabel(resume);
    symbole->setPixmap(symbols::image(QStringLiteral("building.columns"), 16, corail(), devicePixelRatioF()));
    rangee->addWidget(symbole, 0, Qt::AlignVCenter);
    m_titreResume = textstyle::label({}, 13, QFont::DemiBold, textstyle::primaire(), resume);
    m_montantResume = textstyle::label({}, 15, QFont::Bold, corail(), resume);
    m_comptesResume = textstyle::label({}, 12, QFont::Normal, grisFonce(), resume);
    for (QLabel* l : {m_titreResume, m_montantResume, m_comptesResume})
        rangee->addWidget(l, 0, Qt::AlignVCenter);
    rangee->addStretch(1);
    colonne->addWidget(resume);

    m_explication = textstyle::label({}, 12, QFont::Normal, grisFonce(), contenu);
    m_explication->setWordWrap(true);
    colonne->addWidget(m_explication);

    // Months table.
    auto* carteMois = new CadreCarte(styleCarte(), contenu);
    auto* pileMois = new QVBoxLayout(carteMois);
    pileMois->setContentsMargins(0, 0, 0, 0);
    pileMois->setSpacing(0);
    m_tableMois = new RangeesTaxeView(carteMois);
    m_tableMois->setObjectName(QStringLiteral("table-mois"));
    pileMois->addWidget(m_tableMois);
    // choisirMois reads the value it receives as a month key, so it depends on afficherTableMois
    // storing cleMois in the cle of each month row.
    connect(m_tableMois, &RangeesTaxeView::clic, this, &VueTaxeSéjour::choisirMois);
    colonne->addWidget(carteMois);

    // Month detail.
    m_carteDetail = new CadreCarte(styleCarte(), contenu);
    auto* pileDetail = new QVBoxLayout(m_carteDetail);
    pileDetail->setContentsMargins(0, 0, 0, 0);
    pileDetail->setSpacing(0);
    auto* titre = new QHBoxLayout();
    titre->setContentsMargins(14, 14, 14, 14);
    titre->setSpacing(8);
    m_titreDetail = textstyle::label({}, 14, QFont::Bold, textstyle::primaire(), m_carteDetail);
    m_montantDetail = textstyle::label({}, 14, QFont::Bold, corail(), m_carteDetail);
    titre->addWidget(m_titreDetail);
    titre->addWidget(m_montantDetail);
    titre->addStretch(1);
    m_exporterMois = new QPushButton(QStringLiteral("Exporter ce mois"), m_carteDetail);
    m_exporterMois->setIcon(symbols::icone(QStringLiteral("arrow.down.doc"), textstyle::primaire(), 14));
    m_exporterMois->setFont(fonts::systeme(12, QFont::DemiBold));
    connect(m_exporterMois, &QPushButton::clicked, this, &VueTaxeSéjour::exporterMois);
    titre->addWidget(m_exporterMois);
    pileDetail->addLayout(titre);
    pileDetail->addWidget(separateur(m_carteDetail));
    m_tableDetail = new RangeesTaxeView(m_carteDetail);
    m_tableDetail->setObjectName(QStringLiteral("table-detail"));
    // The lines are looked up at the double click instead of being captured, so the index is
    // matched with the inputs then in force. It counts within lignesDuMois, the order in which
    // afficherDetail numbers its rows.
    connect(m_tableDetail, &RangeesTaxeView::doubleClic, this, [this](int index) {
        const std::span<const taxesejourlignes::LigneTaxeSéjour> lignes =
            m_moisDetaille ? m_entrees.tableau->lignesDuMois(*m_moisDetaille)
                           : std::span<const taxesejourlignes::LigneTaxeSéjour>();
        // A line without a reservation, or inputs without an ouvrir callback, leave the double
        // click without effect.
        if (index < int(lignes.size()) && lignes[size_t(index)].reservation && m_entrees.ouvrir)
            m_entrees.ouvrir(*lignes[size_t(index)].reservation);
    });
    pileDetail->addWidget(m_tableDetail);
    m_aucunSejour = textstyle::label(textestaxesejour::kAucunSejour, 12, QFont::Normal, grisFonce(), m_carteDetail);
    m_aucunSejour->setContentsMargins(14, 14, 14, 14);
    pileDetail->addWidget(m_aucunSejour);
    colonne->addWidget(m_carteDetail);
    // Takes up the spare height, so that short content stays at the top and the cards are not
    // stretched.
    colonne->addStretch(1);
}

// Replaces the inputs as a whole, then redraws. The table is only borrowed: it has to stay alive
// until the next call, since clicks and the export read it long after this returns. montant has to
// be set whenever there is a table, because it is called untested and an empty std::function
// throws; ouvrir and nomHébergement are tested before this class calls them.
void VueTaxeSéjour::setEntrees(Entrees entrees)
{
    m_entrees = std::move(entrees);
    afficher();
}

void VueTaxeSéjour::choisirMois(int cleMois)
{
    m_moisChoisi = cleMois;
    afficher();
}

void VueTaxeSéjour::recommencer()
{
    // exchange clears the choice and tells whether there was one. The test is on presence, not on
    // the key's value, and the tables are rebuilt only if a choice had to be undone.
    if (std::exchange(m_moisChoisi, std::nullopt))
        afficher();
    // The outer scroll area is not kept in a member, so it is found among the children; the search
    // is recursive and takes in areas nested deeper too.
    for (QScrollArea* zone : findChildren<QScrollArea*>())
        zone->verticalScrollBar()->setValue(0);
}

void VueTaxeSéjour::afficher()
{
    const taxesejourrapport::TableauTaxeSejour* tableau = m_entrees.tableau;
    if (!tableau)
        return;
    // Settled first, because the months table marks this month's row and the detail card reads its
    // lines. Today's date is read anew at each redraw.
    m_moisDetaille = tableau->moisDetaille(m_moisChoisi, QDate::currentDate());
    const SommesTaxe& totaux = tableau->total().sommes;
    m_titreResume->setText(textestaxesejour::titreResume(m_entrees.nomTaxe, tableau->annee()));
    m_montantResume->setText(m_entrees.montant(totaux.taxe));
    m_comptesResume->setText(textestaxesejour::comptesResume(tableau->sejoursDistincts(), totaux.nuitéesAdultes));
    m_explication->setText(textestaxesejour::explication(taxesejourlignes::beneficiaireTaxe(tableau->lignes())));
    afficherTableMois();
    afficherDetail();
}

void VueTaxeSéjour::afficherTableMois()
{
    const taxesejourrapport::TableauTaxeSejour& tableau = *m_entrees.tableau;
    const bool chambres = tableau.chambresAffichees();
    // Four columns, an optional one, then two: 6 without rooms, 7 with them. The header and
    // chiffres repeat the test on chambres at the same place; otherwise figures would land under
    // the wrong heading.
    QList<RangeesTaxeView::Colonne> colonnes{
        {0, Qt::AlignLeft}, {70, Qt::AlignRight}, {60, Qt::AlignRight}, {110, Qt::AlignRight}};
    if (chambres)
        colonnes.append({120, Qt::AlignRight});
    colonnes.append({{120, Qt::AlignRight}, {110, Qt::AlignRight}});
    m_tableMois->setColonnes(colonnes, 8);

    const QFont entete = fonts::systeme(12, QFont::DemiBold);
    std::vector<RangeesTaxeView::Rangee> rangees;
    // Two more than the table's own rows, for the header and the total.
    rangees.reserve(size_t(tableau.rangees().size()) + 2);
    {
        RangeesTaxeView::Rangee r;
        r.margeVerticale = 8;
        r.separateur = 0;
        for (const QString& t : {QStringLiteral("Mois"), QStringLiteral("Séjours"), QStringLiteral("Nuits"),
                                 QStringLiteral("Nuitées adultes")})
            r.cellules.append(cellule(t, entete, grisFonce()));
        if (chambres)
            r.cellules.append(cellule(QStringLiteral("Nuitées chambres"), entete, grisFonce()));
        r.cellules.append(
            cellule(QStringLiteral("Prix des nuitées"), entete, grisFonce(), textestaxesejour::kBullePrix));
        r.cellules.append(cellule(QStringLiteral("Taxe"), entete, grisFonce()));
        rangees.push_back(std::move(r));
    }
    const QFont normal = fonts::systeme(13);
    const QFont demi = fonts::systeme(13, QFont::DemiBold);
    // Appends the figures after the label cell that the caller has put in first. police sets every
    // figure except the tax, which takes demi or normal, both of size 13, according to taxeForte;
    // a quarter's tax is therefore larger than its other figures, set at 12.
    auto chiffres = [&](RangeesTaxeView::Rangee& r, const SommesTaxe& s, const QFont& police, const QColor& couleur,
                        bool taxeForte) {
        r.cellules.append(cellule(textestaxesejour::compte(s, s.séjours), police, couleur));
        r.cellules.append(cellule(textestaxesejour::compte(s, s.nuits), police, couleur));
        r.cellules.append(cellule(textestaxesejour::compte(s, s.nuitéesAdultes), police, couleur));
        if (chambres)
            r.cellules.append(cellule(textestaxesejour::compte(s, s.nuitéesChambres), police, couleur));
        r.cellules.append(cellule(textestaxesejour::montant(s, s.prix, m_entrees.montant(s.prix)), police, couleur));
        r.cellules.append(cellule(textestaxesejour::montant(s, s.taxe, m_entrees.montant(s.taxe)),
                                  taxeForte ? demi : normal, couleur));
    };
    for (const RangeeTaxe& rt : tableau.rangees()) {
        RangeesTaxeView::Rangee r;
        if (rt.genre == RangeeTaxe::Genre::mois) {
            // An int never equals an empty optional, so no row is marked when no month is
            // detailed.
            const bool detaille = rt.cleMois == m_moisDetaille;
            r.cle = rt.cleMois;
            // The detailed month's tint wins over the stripes. Otherwise a rangMois of 0 or 2
            // gives white, 1 or 3 light grey; the rank comes from the row itself, not from its
            // position here, where quarter rows count too.
            r.fond = detaille ? corail(0.12) : (rt.rangMois % 2 == 1 ? blanc(0.975) : QColor(Qt::white));
            r.cellules.append(cellule(rt.libellé, detaille ? demi : normal, textstyle::primaire()));
            chiffres(r, rt.sommes, normal, textstyle::primaire(), rt.sommes.taxe > 0);
        } else {
            const QFont petite = fonts::systeme(12);
            // cle keeps its default here, as in the header and total rows, because none of them
            // stands for a month to choose.
            r.margeVerticale = 6;
            r.fond = blanc(0.94);
            r.cellules.append(cellule(rt.libellé, fonts::systeme(12, QFont::DemiBold), grisFonce()));
            chiffres(r, rt.sommes, petite, grisFonce(), true);
        }
        rangees.push_back(std::move(r));
    }
    // The last row before the total gets the same separator value as the header. When the table
    // has no rows, that last row is the header itself, whose value is already 0.
    if (!rangees.empty())
        rangees.back().separateur = 0;
    {
        RangeesTaxeView::Rangee r;
        r.margeVerticale = 14;
        r.cellules.append(cellule(QStringLiteral("Total"), fonts::systeme(13, QFont::Bold), textstyle::primaire()));
        chiffres(r, tableau.total().sommes, demi, textstyle::primaire(), true);
        rangees.push_back(std::move(r));
    }
    m_tableMois->setRangees(std::move(rangees));
}

// Fills the card for m_moisDetaille, or hides it when there is none. For a month without lines the
// message replaces the table, and the early return leaves the former rows in the hidden table.
void VueTaxeSéjour::afficherDetail()
{
    m_carteDetail->setVisible(m_moisDetaille.has_value());
    if (!m_moisDetaille)
        return;
    const taxesejourrapport::TableauTaxeSejour& tableau = *m_entrees.tableau;
    const std::span<const taxesejourlignes::LigneTaxeSéjour> lignes = tableau.lignesDuMois(*m_moisDetaille);
    m_titreDetail->setText(QStringLiteral("Détail — ") + taxesejourlibelles::libelleMois(*m_moisDetaille));
    // Summed from the very lines listed below, not taken from the months table.
    m_montantDetail->setText(m_entrees.montant(taxesejourlignes::sommesTaxe(lignes).taxe));
    m_exporterMois->setEnabled(!lignes.empty());
    m_aucunSejour->setVisible(lignes.empty());
    m_tableDetail->setVisible(!lignes.empty());
    if (lignes.empty())
        return;

    // Both switches hold for the whole table, not line by line: 7 columns with neither, 9 with
    // both. The header and each line repeat the two tests at the same places.
    const bool chambres = tableau.chambresAffichees();
    const bool gite = m_entrees.afficherHébergement;
    QList<RangeesTaxeView::Colonne> colonnes{{0, Qt::AlignLeft}};
    if (gite)
        colonnes.append({140, Qt::AlignLeft});
    colonnes.append({{170, Qt::AlignLeft}, {50, Qt::AlignRight}, {55, Qt::AlignRight}, {55, Qt::AlignRight}});
    if (chambres)
        colonnes.append({65, Qt::AlignRight});
    colonnes.append({{100, Qt::AlignRight}, {100, Qt::AlignRight}});
    m_tableDetail->setColonnes(colonnes, 12);

    const QFont entete = fonts::systeme(12, QFont::DemiBold);
    const QFont normal = fonts::systeme(13);
    const QFont petite = fonts::systeme(12);
    const QFont demi = fonts::systeme(13, QFont::DemiBold);
    const QColor primaire = textstyle::primaire();
    std::vector<RangeesTaxeView::Rangee> rangees;
    rangees.reserve(lignes.size() + 1);
    {
        RangeesTaxeView::Rangee r;
        r.margeVerticale = 8;
        r.separateur = 0;
        r.cellules.append(cellule(QStringLiteral("Voyageur"), entete, grisFonce()));
        if (gite)
            r.cellules.append(cellule(QStringLiteral("Hébergement"), entete, grisFonce()));
        for (const QString& t :
             {QStringLiteral("Séjour"), QStringLiteral("Nuits"), QStringLiteral("Adultes"), QStringLiteral("Mineurs")})
            r.cellules.append(cellule(t, entete, grisFonce()));
        if (chambres)
            r.cellules.append(cellule(QStringLiteral("Chambres"), entete, grisFonce()));
        r.cellules.append(cellule(QStringLiteral("Prix nuitées"), entete, grisFonce()));
        r.cellules.append(cellule(QStringLiteral("Taxe"), entete, grisFonce()));
        rangees.push_back(std::move(r));
    }
    for (size_t i = 0; i < lignes.size(); ++i) {
        const taxesejourlignes::LigneTaxeSéjour& l = lignes[i];
        RangeesTaxeView::Rangee r;
        // The position in lignes, by which the double click finds the line again.
        r.cle = int(i);
        r.separateur = 14;
        r.cellules.append(cellule(textestaxesejour::voyageur(l), normal, primaire));
        if (gite) {
            // The dash stands for a line without a reservation as well as for inputs without a
            // naming callback.
            const QString nom = l.reservation && m_entrees.nomHébergement ? m_entrees.nomHébergement(*l.reservation)
                                                                          : QStringLiteral("—");
            r.cellules.append(cellule(nom, petite, grisFonce()));
        }
        r.cellules.append(cellule(textestaxesejour::sejour(l), petite, primaire));
        // The tooltip is given only when the two counts differ: nuits 3 with nuitsSéjour 5 gets
        // one, 5 with 5 does not.
        r.cellules.append(cellule(textestaxesejour::nuits(l), normal, primaire,
                                  l.nuits == l.nuitsSéjour ? QString() : textestaxesejour::bulleNuits(l)));
        r.cellules.append(cellule(QString::number(l.adultes), normal, primaire));
        r.cellules.append(cellule(QString::number(l.mineurs), normal, primaire));
        // An absent number shows as a dash and a known zero as 0; the price below makes the same
        // distinction.
        if (chambres)
            r.cellules.append(
                cellule(l.chambres ? QString::number(*l.chambres) : QStringLiteral("—"), normal, primaire));
        r.cellules.append(
            cellule(l.prixNuitées ? m_entrees.montant(*l.prixNuitées) : QStringLiteral("—"), petite, primaire));
        // The word takes the place of the amount, so l.montant is not shown for such a line.
        if (l.collectéePlateforme)
            r.cellules.append(
                cellule(QStringLiteral("Plateforme"), petite, grisFonce(), textestaxesejour::bullePlateforme(l)));
        else
            r.cellules.append(cellule(m_entrees.montant(l.montant), demi, primaire));
        rangees.push_back(std::move(r));
    }
    m_tableDetail->setRangees(std::move(rangees));
}

void VueTaxeSéjour::exporterMois()
{
    if (!m_moisDetaille || !m_entrees.tableau)
        return;
    // One key picks the lines, the title and the file name, so that the three agree.
    const int cle = *m_moisDetaille;
    const QString texte = taxesejourcsv::csvTaxeSejour(m_entrees.tableau->lignesDuMois(cle),
                                                       taxesejourrapport::titreExportMois(m_entrees.nomTaxe, cle),
                                                       m_entrees.symbole, m_entrees.nomHébergement);
    exporttaxesejour::exporter(texte, taxesejourrapport::nomFichierMois(cle, m_entrees.suffixeFichier), this,
                               m_entrees.erreur);
}
