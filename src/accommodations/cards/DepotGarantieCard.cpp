/*
 * Lays out the deposit defaults as three labelled rows: amount, mode and return delay. Each input
 * writes straight to the record, and the title, currency symbol and delay are read back from it at
 * each refresh, so the card holds no copy of these values. The Settings is held by reference, also
 * inside the menu's functions, and must outlive the card.
 */
#include "accommodations/cards/DepotGarantieCard.h"

#include "accommodations/cards/ChampMontant.h"
#include "accommodations/cards/ControlesCarte.h"
#include "accommodations/cards/DepotGarantie.h"
#include "accommodations/cards/TextesCarte.h"
#include "model/Settings.h"
#include "rules/CachePays.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kTitre = QStringLiteral("Dépôt de garantie — ");
}

DepotGarantieCard::DepotGarantieCard(Settings& gite, std::function<void()> onChange, QWidget* parent)
    : CarteWidget(parent), m_gite(gite)
{
    m_titre =
        stylecarte::entete(colonne(), QStringLiteral("lock.shield.fill"), textescarte::titreCarte(kTitre, gite), this);
    colonne()->addWidget(stylecarte::texteSecondaire(
        QStringLiteral("Laissez le montant à 0 si vous ne demandez pas de dépôt. Ces valeurs pré-remplissent chaque "
                       "nouvelle réservation, où elles restent modifiables."),
        12, this));

    auto* lignes = new QVBoxLayout();
    lignes->setSpacing(10);
    colonne()->addLayout(lignes);

    auto* montant = new QHBoxLayout();
    montant->setSpacing(6);
    montant->addWidget(
        new ChampMontant(gite, {&Settings::securityDeposit, &Settings::setSecurityDeposit}, onChange, 100, this));
    // Created empty, like the delay's text below; the refresh that ends the constructor fills
    // both.
    m_symbole = textstyle::label(QString(), 13, QFont::Normal, textstyle::secondaire(), this);
    montant->addWidget(m_symbole);
    lignes->addLayout(stylecarte::ligneLibellee(QStringLiteral("Montant par défaut"), montant, this));

    // The menu reads and writes through these two functions, so the rule for an absent mode stays
    // in depotgarantie.
    m_mode = new MenuOptions(
        modesdepotgarantie::modesDepotGarantie(), [&gite] { return depotgarantie::modeDepotChoisi(gite); },
        [&gite](const QString& mode) { depotgarantie::choisirModeDepot(gite, mode); }, onChange, 200, this);
    lignes->addLayout(stylecarte::ligneLibellee(QStringLiteral("Mode de dépôt"), m_mode, this));

    auto* delai = new QHBoxLayout();
    delai->setSpacing(8);
    m_texteDelai = textstyle::label(QString(), 13, QFont::Normal, textstyle::primaire(), this);
    // The fixed width keeps the arrows in place when the number gains or loses a digit.
    m_texteDelai->setFixedWidth(70);
    delai->addWidget(m_texteDelai);
    // Shares its upper bound with definirDelaiRestitution(), so a value reached with the arrows is
    // stored unchanged.
    m_delai = new Stepper(0, depotgarantie::kDelaiMaximum, this);
    // The arrows hold only a number, so the record is written here, before onChange and the
    // refresh, which rebuilds the delay's text from the stored value.
    connect(m_delai, &Stepper::valeurChoisie, this, [this, onChange](int jours) {
        depotgarantie::definirDelaiRestitution(m_gite, jours);
        if (onChange)
            onChange();
        actualiserCarte();
    });
    delai->addWidget(m_delai);
    lignes->addLayout(stylecarte::ligneLibellee(QStringLiteral("Délai de restitution"), delai, this));

    // Runs once all the widgets it fills exist.
    actualiserCarte();
}

void DepotGarantieCard::actualiserCarte()
{
    m_titre->setText(textescarte::titreCarte(kTitre, m_gite));
    // Looked up again at each refresh from the accommodation's identifier, so the symbol follows
    // the country found for it at that time.
    m_symbole->setText(cachepays::paysDuGite(m_gite.giteID()).symboleMonnaie());
    m_texteDelai->setText(QString::number(m_gite.depositReturnDays()) + QStringLiteral(" jour(s)"));
    // setValeur() emits no signal, so this cannot call the handler above again and loop.
    m_delai->setValeur(m_gite.depositReturnDays());
}
