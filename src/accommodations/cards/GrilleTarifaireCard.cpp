/*
 * Builds the whole card in its constructor: header, column titles, one row per season, the
 * cleaning fee and the explanation. Each amount field receives a getter and setter pair of
 * Settings together with the change callback, so the card itself handles no price. The columns
 * line up because the title row and the price rows use the same label width, column width and
 * spacing. Once built, only the title is refreshed by the card.
 */
#include "accommodations/cards/GrilleTarifaireCard.h"

#include "accommodations/cards/ChampMontant.h"
#include "accommodations/cards/TextesCarte.h"
#include "model/Settings.h"
#include "rules/CachePays.h"
#include "rules/TexteMontant.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kTitre = QStringLiteral("Tarifs — ");

// One row of the grid: its label and the accessors of its three prices.
struct LigneSaison
{
    QString libelle;
    AttributMontant nuit;
    AttributMontant semaine;
    AttributMontant mois;
};

} // namespace

GrilleTarifaireCard::GrilleTarifaireCard(Settings& gite, std::function<void()> onChange, int largeurLibelle,
                                         int largeurColonne, QWidget* parent)
    : CarteWidget(parent), m_gite(gite)
{
    // The country is read once, here. The header symbol and the row signs both come from it, and
    // nothing in this class renews them afterwards.
    const PaysHébergement pays = cachepays::paysDuGite(gite.giteID());
    m_titre = stylecarte::enteteDevise(colonne(), textemontant::symboleDevise(pays.devise()),
                                       textescarte::titreCarte(kTitre, gite), this, &m_symboleEntete);
    colonne()->addWidget(stylecarte::texteSecondaire(
        QStringLiteral("Laissez un tarif à 0 s'il n'est pas proposé pour cette durée."), 12, this));

    const QString symbole = pays.symboleMonnaie();
    // Adds the sign at the end of a row and records it in m_symboles, so the list follows the
    // order of the rows: the three seasons, then the cleaning fee.
    const auto ajouterSymbole = [&](QHBoxLayout* ligne) {
        QLabel* s = textstyle::label(symbole, 13, QFont::Normal, textstyle::secondaire(), this);
        m_symboles.append(s);
        ligne->addWidget(s, 0, Qt::AlignVCenter);
    };
    // The fixed width makes the first field start at the same place in every row, whatever the
    // length of the label.
    const auto libelle = [&](const QString& texte) {
        QLabel* l = textstyle::label(texte, 13, QFont::Normal, textstyle::primaire(), this);
        l->setFixedWidth(largeurLibelle);
        return l;
    };

    auto* titres = new QHBoxLayout();
    // Must equal the spacing of the price rows below, or the titles drift away from their columns.
    titres->setSpacing(10);
    titres->setContentsMargins(0, 2, 0, 0);
    // A blank widget, not a spacer: the layout puts its spacing only between
    // widgets, and the titles must fall exactly above the fields.
    auto* blanc = new QWidget(this);
    // Stands in for the row label: with the default 130 and a spacing of 10, the first title
    // starts at 140, as the first field does.
    blanc->setFixedSize(largeurLibelle, 1);
    titres->addWidget(blanc);
    // Same order as the fields added for each season below: night, week, month.
    for (const QString& t : {QStringLiteral("Nuit"), QStringLiteral("Semaine"), QStringLiteral("Mois")}) {
        QLabel* l = textstyle::label(t, 12, QFont::DemiBold, textstyle::primaire(), this);
        l->setFixedWidth(largeurColonne);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setContentsMargins(0, 0, 6, 0);
        titres->addWidget(l);
    }
    titres->addStretch(1);
    colonne()->addLayout(titres);

    // Within a row the pairs follow the member order of LigneSaison. They all have the same type,
    // so two swapped pairs would still compile and store a price under the wrong duration.
    const QList<LigneSaison> saisons{
        {QStringLiteral("Basse saison"),
         {&Settings::lowSeasonPrice, &Settings::setLowSeasonPrice},
         {&Settings::lowSeasonWeekPrice, &Settings::setLowSeasonWeekPrice},
         {&Settings::lowSeasonMonthPrice, &Settings::setLowSeasonMonthPrice}},
        {QStringLiteral("Moyenne saison"),
         {&Settings::midSeasonPrice, &Settings::setMidSeasonPrice},
         {&Settings::midSeasonWeekPrice, &Settings::setMidSeasonWeekPrice},
         {&Settings::midSeasonMonthPrice, &Settings::setMidSeasonMonthPrice}},
        {QStringLiteral("Haute saison"),
         {&Settings::highSeasonPrice, &Settings::setHighSeasonPrice},
         {&Settings::highSeasonWeekPrice, &Settings::setHighSeasonWeekPrice},
         {&Settings::highSeasonMonthPrice, &Settings::setHighSeasonMonthPrice}},
    };
    for (const LigneSaison& saison : saisons) {
        auto* ligne = new QHBoxLayout();
        ligne->setSpacing(10);
        ligne->addWidget(libelle(saison.libelle), 0, Qt::AlignVCenter);
        for (const AttributMontant& attribut : {saison.nuit, saison.semaine, saison.mois})
            ligne->addWidget(new ChampMontant(gite, attribut, onChange, largeurColonne, this), 0, Qt::AlignVCenter);
        ajouterSymbole(ligne);
        // Takes up the spare width, so that the fixed columns stay packed to the left.
        ligne->addStretch(1);
        colonne()->addLayout(ligne);
    }

    auto* separation = new QVBoxLayout();
    separation->setContentsMargins(0, 2, 0, 2);
    separation->addWidget(stylecarte::separateur(this));
    colonne()->addLayout(separation);

    // Laid out like a season row, which puts the fee in the first column, under the night prices.
    auto* menage = new QHBoxLayout();
    menage->setSpacing(10);
    menage->addWidget(libelle(QStringLiteral("Ménage par défaut")), 0, Qt::AlignVCenter);
    menage->addWidget(
        new ChampMontant(gite, {&Settings::cleaningFee, &Settings::setCleaningFee}, onChange, largeurColonne, this), 0,
        Qt::AlignVCenter);
    ajouterSymbole(menage);
    menage->addWidget(textstyle::label(QStringLiteral("ajoutés une fois au séjour, modifiables sur chaque réservation"),
                                       11, QFont::Normal, textstyle::secondaire(), this),
                      0, Qt::AlignVCenter);
    menage->addStretch(1);
    colonne()->addLayout(menage);

    QLabel* explication = stylecarte::texteSecondaire(
        QStringLiteral("Un mois est compté en 30 nuits. Pour un séjour, le tarif retenu est la combinaison la moins "
                       "chère pour le client — par exemple 9 nuits en 1 semaine + 2 nuits, ou en 2 semaines si cela "
                       "revient moins cher."),
        11, this);
    explication->setContentsMargins(0, 4, 0, 0);
    colonne()->addWidget(explication);
}

void GrilleTarifaireCard::actualiserCarte()
{
    m_titre->setText(textescarte::titreCarte(kTitre, m_gite));
}
