#include "accommodations/HébergementsView.h"

#include "accommodations/NewGiteSheet.h"
#include "accommodations/PuceHebergement.h"
#include "accommodations/cards/CartesIdentite.h"
#include "accommodations/cards/ConditionsGeneralesCard.h"
#include "accommodations/cards/DepotGarantieCard.h"
#include "accommodations/cards/EtatDescriptifCard.h"
#include "accommodations/cards/GrilleTarifaireCard.h"
#include "accommodations/cards/TVASettingsCard.h"
#include "accommodations/cards/TaxeSejourCard.h"
#include "invoices/FactureStore.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "rules/CachePays.h"
#include "rules/CleGite.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

QScrollArea* zoneDefilement(QWidget* parent)
{
    auto* zone = new QScrollArea(parent);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->viewport()->setAutoFillBackground(false);
    return zone;
}

} // namespace

HébergementsView::HébergementsView(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                                   QWidget* parent)
    : QWidget(parent), m_page(context, giteSelection, defaults), m_defaults(defaults)
{
    colors::peindreFond(*this, colors::pageBackground());
    m_message = new DeferredTask(0, this);
    m_verificationPays = new DeferredTask(0, this);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    m_defilement = zoneDefilement(this);
    m_defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    racine->addWidget(m_defilement);

    auto* contenu = new QWidget(m_defilement);
    contenu->setAutoFillBackground(false);
    m_contenu = new QVBoxLayout(contenu);
    m_contenu->setContentsMargins(0, 0, 0, 0);
    m_contenu->setSpacing(20);
    m_defilement->setWidget(contenu);

    construireEnTete(m_contenu);

    m_colonneCartes = new QWidget(contenu);
    // The page's colour under the cards, as the page paints it: the cards
    // are then copied from their images.
    colors::peindreFond(*m_colonneCartes, colors::pageBackground());
    auto* colonne = new QVBoxLayout(m_colonneCartes);
    colonne->setContentsMargins(24, 0, 24, 30);
    colonne->setSpacing(16);
    m_contenu->addWidget(m_colonneCartes);
    m_contenu->addStretch(1);

    connect(&m_page, &PageHebergements::affichageChanged, this, &HébergementsView::rafraichir);
    connect(&m_page, &PageHebergements::paysChanged, this, &HébergementsView::rafraichir);
    connect(&m_page, &PageHebergements::messageChanged, this, [this] {
        if (m_page.message())
            m_message->schedule([this] { afficherMessage(); });
    });
    // The shared settings file may bring another country for the shown
    // accommodation: its cards are built again for it.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this] {
        m_verificationPays->schedule([this] {
            if (m_giteCartes && cachepays::paysDuGite(m_giteCartes->giteID()) != m_paysCartes)
                m_page.signalerChangementPays();
        });
    });
    rafraichir();
}

HébergementsView::~HébergementsView()
{
    // What is being typed is committed, but nothing is redrawn any more.
    disconnect(&m_page, nullptr, this, nullptr);
    m_enRafraichissement = true;
    for (CarteWidget* carte : m_cartes)
        carte->terminerSaisies();
}

void HébergementsView::construireEnTete(QVBoxLayout* colonne)
{
    QWidget* parent = colonne->parentWidget();
    auto* entete = new QHBoxLayout();
    entete->setContentsMargins(28, 32, 28, 8);
    entete->addLayout(titreEntetePage(QStringLiteral("HÉBERGEMENTS"), m_nomEnTete, parent));
    entete->addStretch(1);
    colonne->addLayout(entete);

    auto* selecteur = new QVBoxLayout();
    selecteur->setContentsMargins(28, 0, 28, 0);
    selecteur->setSpacing(12);
    QScrollArea* puces = zoneDefilement(parent);
    puces->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    puces->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rangee = new QWidget(puces);
    rangee->setAutoFillBackground(false);
    m_rangeePuces = new QHBoxLayout(rangee);
    m_rangeePuces->setContentsMargins(0, 0, 0, 0);
    m_rangeePuces->setSpacing(8);
    puces->setWidget(rangee);
    {
        const std::unique_ptr<PuceHebergement> essai(PuceHebergement::ajouter());
        puces->setFixedHeight(essai->sizeHint().height() + 2);
    }
    selecteur->addWidget(puces);

    auto* information = new QHBoxLayout();
    information->setSpacing(6);
    auto* icone = new QLabel(parent);
    icone->setPixmap(symbols::image(QStringLiteral("info.circle"), 12, textstyle::secondaire(), devicePixelRatioF()));
    information->addWidget(icone, 0, Qt::AlignTop);
    m_information = stylecarte::texteSecondaire(QString(), 12, parent);
    information->addWidget(m_information, 1);
    selecteur->addLayout(information);
    colonne->addLayout(selecteur);
}

void HébergementsView::rafraichir()
{
    // Hidden by the main window: read again when shown (the state read then
    // differs from the one shown).
    if (m_cachee)
        return;
    // Saving from a card may ask for a redraw while one is under way: it is
    // done again once this one ends.
    if (m_enRafraichissement) {
        m_rafraichirEncore = true;
        return;
    }
    m_enRafraichissement = true;
    do {
        m_rafraichirEncore = false;
        Settings* gite = m_page.giteAffiche();
        const QString nom = gite ? gite->giteName() : QString();
        m_nomEnTete->setText(nom.isNull() ? QStringLiteral("TOUS LES HÉBERGEMENTS") : nom.toUpper());
        m_information->setText(
            QStringLiteral("Choisissez d'abord l'hébergement ci-dessus : tous les réglages de cette page "
                           "s'appliquent à « ") +
            (gite ? gite->nomAffiche() : QStringLiteral("—")) + QStringLiteral(" » uniquement."));
        construirePuces();
        if (gite != m_giteCartes || m_page.paysVersion() != m_paysVersionCartes) {
            reconstruireCartes(gite);
        } else {
            for (CarteWidget* carte : m_cartes)
                carte->actualiser();
        }
    } while (m_rafraichirEncore);
    m_enRafraichissement = false;
    m_etatAffiche = etatLu();
}

std::array<quint64, 3> HébergementsView::etatLu() const
{
    return {m_page.context().generation(), UserDefaults::standard().changeCount(), m_defaults.changeCount()};
}

void HébergementsView::construirePuces()
{
    while (QLayoutItem* item = m_rangeePuces->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // The chip that was clicked may be the one asking for this redraw.
            w->deleteLater();
        }
        delete item;
    }
    m_puces.clear();
    QWidget* rangee = m_rangeePuces->parentWidget();
    const PageHebergements::ComptesSejours comptes = m_page.comptesSejours();
    for (Settings* gite : m_page.settingsList()) {
        auto* puce = new PuceHebergement(gite->nomAffiche(), colors::toQColor(gite->couleurGite()), comptes.pour(*gite),
                                         m_page.estAffiche(*gite), rangee);
        connect(puce, &QAbstractButton::clicked, this, [this, gite] {
            if (gite->context())
                m_page.choisir(*gite);
        });
        m_rangeePuces->addWidget(puce, 0, Qt::AlignVCenter);
        m_puces.append(puce);
    }
    m_puceAjouter = PuceHebergement::ajouter(rangee);
    connect(m_puceAjouter, &QAbstractButton::clicked, this, &HébergementsView::ouvrirNouvelHebergement);
    m_rangeePuces->addWidget(m_puceAjouter, 0, Qt::AlignVCenter);
    m_rangeePuces->addStretch(1);
}

void HébergementsView::reconstruireCartes(Settings* gite)
{
    // The same accommodation built again (its country changed): the owner
    // stays where he was on the page, on the country menu he just used.
    const bool memeGite = gite && gite == m_giteCartes;
    const int defilement = m_defilement->verticalScrollBar()->value();
    // The window's focus, even while a question about the currency had
    // taken the activation away from it.
    QWidget* focus = window()->focusWidget();
    const bool focusDansCartes = focus && m_colonneCartes->isAncestorOf(focus);
    bool focusSurPays = false;
    for (CarteWidget* carte : std::as_const(m_cartes)) {
        if (auto* tva = qobject_cast<TVASettingsCard*>(carte))
            focusSurPays = focus && focus == tva->menuPays();
    }
    // Hiding the widget that has the focus passes it to the next one of the
    // Tab chain, which the scroll area then scrolls into view: the column
    // keeps it while the cards change.
    if (focusDansCartes)
        m_colonneCartes->setFocus(Qt::OtherFocusReason);
    retirerCartes();
    construireCartes(gite);
    if (!memeGite)
        return;
    // Laid out now, so that the scroll range holds the new column before
    // the position is given back.
    mettreEnPageCartes();
    m_defilement->verticalScrollBar()->setValue(defilement);
    if (!focusDansCartes)
        return;
    QWidget* cible = m_colonneCartes;
    if (focusSurPays) {
        for (CarteWidget* carte : std::as_const(m_cartes)) {
            if (auto* tva = qobject_cast<TVASettingsCard*>(carte))
                cible = tva->menuPays();
        }
    }
    cible->setFocus(Qt::OtherFocusReason);
}

void HébergementsView::mettreEnPageCartes()
{
    // A card added to a shown column only shows at the next turn of the
    // event loop, and the layouts wait for it too.
    for (CarteWidget* carte : std::as_const(m_cartes))
        carte->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_colonneCartes->layout()->activate();
    m_contenu->activate();
    QEvent miseEnPage(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_defilement, &miseEnPage);
}

void HébergementsView::montrerProprietaire(const QString& giteID)
{
    for (Settings* gite : m_page.settingsList()) {
        if (gite->giteID() == giteID) {
            m_page.choisir(*gite);
            break;
        }
    }
    ProprietaireCard* proprietaire = nullptr;
    for (CarteWidget* carte : std::as_const(m_cartes)) {
        if (auto* p = qobject_cast<ProprietaireCard*>(carte))
            proprietaire = p;
    }
    if (!proprietaire || m_giteCartes->giteID() != giteID)
        return;
    mettreEnPageCartes();
    // As far as the column's margin above the cards.
    const int haut = proprietaire->mapTo(m_defilement->widget(), QPoint(0, 0)).y() - 16;
    m_defilement->verticalScrollBar()->setValue(std::max(0, haut));
    if (auto* champ = proprietaire->findChild<QLineEdit*>())
        champ->setFocus(Qt::OtherFocusReason);
}

void HébergementsView::retirerCartes()
{
    for (CarteWidget* carte : m_cartes)
        carte->terminerSaisies();
    for (CarteWidget* carte : m_cartes) {
        carte->hide();
        m_colonneCartes->layout()->removeWidget(carte);
        // A card's own control may be the one whose signal led here.
        carte->deleteLater();
    }
    m_cartes.clear();
    m_giteCartes = nullptr;
}

void HébergementsView::construireCartes(Settings* gite)
{
    m_giteCartes = gite;
    m_paysVersionCartes = m_page.paysVersion();
    if (!gite)
        return;
    m_paysCartes = cachepays::paysDuGite(gite->giteID());
    const auto onChange = [this] { enregistrerEtActualiser(); };
    Settings& g = *gite;
    m_cartes = {
        new InformationsCard(
            g, onChange, [this, gite] { demanderSuppression(gite); }, m_colonneCartes),
        new ProprietaireCard(g, onChange, m_colonneCartes),
        new TVASettingsCard(
            g, clegite::cleGite(g.giteID()), onChange, [this] { m_page.signalerChangementPays(); }, m_colonneCartes),
        new EtatDescriptifCard(g, m_paysCartes, m_colonneCartes),
        new AnnulationCard(g, onChange, m_colonneCartes),
        new ConditionsGeneralesCard(g, onChange, m_colonneCartes),
        new GrilleTarifaireCard(g, onChange, 130, 90, m_colonneCartes),
        new DepotGarantieCard(g, onChange, m_colonneCartes),
        new TaxeSejourCard(g, m_paysCartes, onChange, m_colonneCartes),
    };
    for (CarteWidget* carte : m_cartes)
        m_colonneCartes->layout()->addWidget(carte);
}

void HébergementsView::enregistrerEtActualiser()
{
    m_page.enregistrer();
    // A new name shows in the header, the chips and the card titles.
    rafraichir();
}

void HébergementsView::afficherMessage()
{
    const std::optional<QString> message = m_page.message();
    if (!message)
        return;
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = QStringLiteral("Hébergement");
    alerte.text = *message;
    alerte.buttons = {{QStringLiteral("OK"), AlertRequest::Role::Cancel}};
    alerts::presenter().showAlert(alerte);
    m_page.effacerMessage();
}

void HébergementsView::demanderSuppression(Settings* gite)
{
    m_page.demanderSuppression(gite);
    Settings* aSupprimer = m_page.giteASupprimer();
    if (!aSupprimer)
        return;
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = QStringLiteral("Supprimer cet hébergement ?");
    const QString id = aSupprimer->giteID();
    alerte.text = PageHebergements::texteConfirmationSuppression(
        *aSupprimer, id.isEmpty() ? 0 : FactureStore::shared().nombreFacturesDuGite(id));
    alerte.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                      {QStringLiteral("Supprimer"), AlertRequest::Role::Destructive}};
    const int choix = alerts::presenter().showAlert(alerte);
    m_page.annulerSuppression();
    if (choix != 1)
        return;
    // A text still being saved reaches its file before the accommodation's
    // files go to the trash, not after (it would stay behind).
    if (aSupprimer == m_giteCartes) {
        for (CarteWidget* carte : m_cartes) {
            if (auto* descriptif = qobject_cast<EtatDescriptifCard*>(carte))
                descriptif->descriptif().terminerEnregistrementDiffere();
        }
    }
    m_page.supprimerHebergement(aSupprimer);
}

NewGiteSheet* HébergementsView::feuilleNouvelHebergement() const
{
    return m_feuille;
}

void HébergementsView::ouvrirNouvelHebergement()
{
    if (m_feuille)
        return;
    m_feuille = new NewGiteSheet(
        m_page.nomsExistants(), [this](const QString& nom, const QString& cle) { m_page.ajouterHebergement(nom, cle); },
        this);
    m_feuille->setAttribute(Qt::WA_DeleteOnClose);
    m_feuille->open();
}

void HébergementsView::nouvelleVisite()
{
    for (CarteWidget* carte : std::as_const(m_cartes))
        carte->recommencer();
    m_defilement->verticalScrollBar()->setValue(0);
}

void HébergementsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // What is being typed is committed as the page leaves the screen; the
    // page is redrawn when shown again.
    m_cachee = true;
    for (CarteWidget* carte : std::as_const(m_cartes))
        carte->terminerSaisies();
}

void HébergementsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_cachee = false;
    m_page.verifierHebergementAffiche();
    // Nothing read since it was last drawn has changed: nothing to draw again.
    if (etatLu() == m_etatAffiche)
        return;
    rafraichir();
}
