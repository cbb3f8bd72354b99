/*
 * Builds the invoices page and wires it to PageFactures, which holds the state. The page's changed
 * signal leads to actualiser(), which rereads the title, the years and the row count and lays the
 * card out again. Row actions go the other way: the delegate emits a row number, relier() turns it
 * into a copy of the invoice, and the action runs on a later turn of the event loop. Showing and
 * hiding resume and suspend the page, and nouvelleVisite() does the work of a show ahead of time.
 */
#include "invoices/FacturesView.h"

#include "invoices/ActionsFacture.h"
#include "invoices/EnregistrementFacture.h"
#include "invoices/FactureLigneDelegate.h"
#include "invoices/FactureStore.h"
#include "invoices/FacturesListModel.h"
#include "invoices/NouvelleFactureView.h"
#include "invoices/PageFactures.h"
#include "model/Palette.h"
#include "platform/UserDefaults.h"
#include "ui/BoutonAccent.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/EtatVide.h"
#include "ui/Fonts.h"
#include "ui/ListeVirtuelle.h"
#include "ui/Separateur.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"
#include "ui/YearTabButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kMargePage = 24;
// The strip's shadow reaches this far outside its white shape.
constexpr int kOmbre = 6;
constexpr int kMargeListeH = 16;
// Counted twice in the card's height, above and below the rows: placerCarte() must use the same
// value for the card and for the list inside it.
constexpr int kMargeListeV = 8;

QColor coral(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

// The information box: its symbol and its sentence on white, outlined.
QWidget* creerInformation(QWidget* parent)
{
    auto* boite = new CadreCarte(
        ApparenceCarte::pleine(8).avecContour(cadrecarte::contourPrimaire(0.15)).avecRetrait(0.375), parent);
    auto* rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(14, 10, 14, 10);
    rangee->setSpacing(8);
    auto* icone = new QLabel(boite);
    icone->setPixmap(symbols::image(QStringLiteral("info.circle.fill"), 14, coral(), boite->devicePixelRatioF()));
    rangee->addWidget(icone, 0, Qt::AlignVCenter);
    QLabel* texte = textstyle::label(
        QStringLiteral("Vos factures sont enregistrées avec les données de l'application. Les fichiers PDF générés "
                       "sont automatiquement enregistrés dans le dossier « Factures PDF » de la section Documents."),
        12, QFont::Normal, textstyle::primaire(), boite);
    texte->setWordWrap(true);
    rangee->addWidget(texte, 1, Qt::AlignVCenter);
    return boite;
}

// The layout returned has no parent yet: the caller hands it to addLayout(), which takes
// ownership.
QHBoxLayout* avecMarges(QWidget* contenu, int gauche, int haut, int droite, int bas)
{
    auto* marges = new QHBoxLayout();
    marges->setContentsMargins(gauche, haut, droite, bas);
    marges->addWidget(contenu);
    return marges;
}

} // namespace

FacturesView::FacturesView(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                           QWidget* parent)
    : FacturesView(context, giteSelection, defaults, FactureStore::shared(), parent)
{}

FacturesView::FacturesView(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                           FactureStore& store, QWidget* parent)
    : QWidget(parent), m_context(context), m_defaults(defaults)
{
    // Comes first: the model built further down keeps a reference to it, and the first
    // actualiser() reads it.
    m_page = new PageFactures(store, context, giteSelection, defaults, this);
    colors::peindreFond(*this, colors::pageBackground());
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    // Header: "FACTURES — <accommodation>" and the button.
    m_nouvelle = new BoutonAccent(QStringLiteral("Nouvelle facture"), QStringLiteral("plus.circle.fill"), this);
    colonne->addLayout(
        ligneEntetePage(titreEntetePage(QStringLiteral("FACTURES"), m_libelleHebergement, this), m_nouvelle));
    colonne->addLayout(avecMarges(creerInformation(this), kMargePage, 0, kMargePage, 16));

    // Year tabs, sharing the strip's width.
    auto* barre = new CadreCarte(ApparenceCarte::pleine(10).avecOmbre(4, 5, 2).avecRetrait(kOmbre), this);
    m_barreOnglets = barre;
    m_rangeeOnglets = new QHBoxLayout(barre);
    m_rangeeOnglets->setSpacing(8);
    // The shadow's width is added inside the strip and taken off outside it. The side margins are
    // 24 - 6 = 18 around the widget, so the white shape starts at 18 + 6 = 24, in line with the
    // information box, and the tabs sit 24 inside that shape.
    m_rangeeOnglets->setContentsMargins(24 + kOmbre, 6 + kOmbre, 24 + kOmbre, 6 + kOmbre);
    colonne->addLayout(avecMarges(barre, kMargePage - kOmbre, -kOmbre, kMargePage - kOmbre, 16 - kOmbre));
    colonne->addWidget(separateur::creer(this));
    colonne->addSpacing(16);

    m_pile = new QStackedWidget(this);
    colonne->addWidget(m_pile, 1);

    // Has no layout: the card and the list inside it are placed by placerCarte(), which the event
    // filter installed below calls at each resize.
    m_zoneListe = new QWidget(m_pile);
    // Filled in the page's own colour, which showed through it: the card is
    // drawn once per size, then copied (see CadreCarte).
    colors::peindreFond(*m_zoneListe, colors::pageBackground());
    auto* carte = new CadreCarte(
        ApparenceCarte::pleine(12).avecContour(cadrecarte::contourPrimaire(0.28)).avecOmbre(4, 4, 2), m_zoneListe);
    carte->setCopieeDUneImage(true);
    m_carte = carte;
    m_liste = new QListView(m_carte);
    listevirtuelle::configurer(*m_liste);
    m_liste->viewport()->setAttribute(Qt::WA_Hover);
    // Every row is as tall as the others: the view lays out thousands at once.
    m_liste->setUniformItemSizes(true);
    m_modele = new FacturesListModel(*m_page, m_liste);
    m_delegue = new FactureLigneDelegate(m_liste);
    m_liste->setModel(m_modele);
    m_liste->setItemDelegate(m_delegue);
    m_zoneListe->installEventFilter(this);
    m_pile->addWidget(m_zoneListe);

    m_vide = new EtatVide(QStringLiteral("doc.text"), QStringLiteral("Aucune facture émise"), QString(), m_pile);
    m_vide->setSymbole(QStringLiteral("doc.text"), 40, textstyle::secondaire());
    m_vide->titre()->setFont(fonts::systeme(16));
    m_vide->texte()->hide();
    m_vide->placerEnHaut(60);
    connect(m_vide->ajouterBouton(QStringLiteral("Créer la première facture")), &QPushButton::clicked, this,
            &FacturesView::nouvelleFacture);
    m_pile->addWidget(m_vide);

    connect(m_nouvelle, &QPushButton::clicked, this, &FacturesView::nouvelleFacture);
    relier(&FactureLigneDelegate::pdf, &FacturesView::enregistrerPDF);
    relier(&FactureLigneDelegate::html, &FacturesView::exporterHTML);
    relier(&FactureLigneDelegate::mail, &FacturesView::envoyerParMail);
    relier(&FactureLigneDelegate::ouvrir, &FacturesView::apercu);
    relier(&FactureLigneDelegate::editer, &FacturesView::editer);
    relier(&FactureLigneDelegate::supprimer, &FacturesView::supprimer);
    // Connected after the model, which listens to the same signal from its constructor. Qt calls
    // slots in the order of connection, so the rows are already reset when actualiser() shows the
    // list and sizes the card.
    connect(m_page, &PageFactures::changed, this, &FacturesView::actualiser);
    // The amounts' currency comes from the countries in the user defaults.
    connect(&UserDefaults::standard(), &UserDefaults::changed, m_liste->viewport(), qOverload<>(&QWidget::update));

    // No signal announces the state the page starts with, so the widgets are filled once by hand.
    // All of them must exist by now.
    actualiser();
}

FacturesView::~FacturesView() = default;

// The invoice is copied at the moment of the signal, because by the time the timer fires the row
// number may name another invoice and the model's pointer may dangle. The view is the timer's
// context, so an action still waiting is dropped when the view is destroyed.
void FacturesView::relier(void (FactureLigneDelegate::*signal)(int),
                          void (FacturesView::*action)(const FactureSaisonniere&))
{
    connect(m_delegue, signal, this, [this, action](int ligne) {
        const FactureSaisonniere* f = m_modele->facture(ligne);
        if (!f)
            return;
        // The action may reset the list whose mouse handling asked for it.
        QTimer::singleShot(0, this, [this, action, facture = *f] { (this->*action)(facture); });
    });
}

bool FacturesView::afficheEtatVide() const
{
    return m_pile->currentWidget() == m_vide;
}

// Spends the flag left by nouvelleVisite(): the first real show after it does nothing more, the
// next ones resume the page and go back to the default year. The test for a spontaneous event
// stands first, so that a window being restored does not use the flag up.
void FacturesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming into view, not a window coming back from being minimised.
    if (!event->spontaneous() && !std::exchange(m_visiteFaite, false)) {
        m_page->reprendre();
        m_page->choisirAnneeParDefaut();
    }
}

void FacturesView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window sends a spontaneous hide: the page is then not suspended, just as
    // showEvent() does not resume it when the window comes back.
    if (!event->spontaneous())
        m_page->suspendre();
}

// Restarts the page before it comes into view. The flag keeps the show that follows from resuming
// the page and choosing the year a second time.
void FacturesView::nouvelleVisite()
{
    m_page->recommencer();
    m_visiteFaite = true;
    m_liste->clearSelection();
    m_liste->scrollToTop();
}

// The one path from the page's state to the widgets, run at construction and at each change. The
// card comes last, as its height depends on the current number of rows.
void FacturesView::actualiser()
{
    m_libelleHebergement->setText(m_page->titreHébergement());
    actualiserOnglets();
    m_pile->setCurrentWidget(m_page->nombreLignes() > 0 ? m_zoneListe : m_vide);
    placerCarte();
}

void FacturesView::actualiserOnglets()
{
    const QList<int>& annees = m_page->anneesDisponibles();
    m_barreOnglets->setVisible(!annees.isEmpty());
    // The tabs keep no choice of their own: the selected year is read from the page, and a click
    // hands the year, or none, back to it.
    m_onglets.actualiser(m_rangeeOnglets, m_barreOnglets, coral(), annees, m_page->selectedYear(),
                         [this](std::optional<int> annee) { m_page->choisirAnnee(annee); });
}

// Makes the card as tall as its rows, up to the bottom of the area, beyond which the list scrolls.
// With rows of 50 and 600 of height available, 3 rows give 16 + 150 = 166, while 20 rows would
// need 1016 and get 600. The product is taken in 64 bits so that a very long list cannot overflow
// it before the cap applies.
void FacturesView::placerCarte()
{
    const QRect zone = m_zoneListe->rect().adjusted(kMargePage, 0, -kMargePage, -16);
    const qint64 lignes = qint64(m_page->nombreLignes()) * FactureLigneDelegate::hauteurLigne();
    const int hauteur = int(std::min<qint64>(zone.height(), 2 * kMargeListeV + lignes));
    // An area not laid out yet can be shorter than the bottom margin: a height of 10 leaves 10 -
    // 16 = -6, brought back to 0.
    m_carte->setGeometry(zone.x(), zone.y(), zone.width(), std::max(0, hauteur));
    // Relative to the card, whose rect() must already be the new one: keep this after the card's
    // setGeometry().
    m_liste->setGeometry(m_carte->rect().adjusted(kMargeListeH, kMargeListeV, -kMargeListeH, -kMargeListeV));
}

// Only watches: the event still goes on to the widget. rect() already holds the new size when a
// resize event is delivered, so placerCarte() can run at once.
bool FacturesView::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == m_zoneListe && event->type() == QEvent::Resize)
        placerCarte();
    return QWidget::eventFilter(objet, event);
}

void FacturesView::enregistrerPDF(const FactureSaisonniere& facture)
{
    // The landlord's details are asked of the page for this invoice at the time of the action, not
    // kept from when the row was drawn.
    actionsfacture::enregistrerPDF(facture, m_page->infosBailleur(facture), m_defaults);
}

void FacturesView::exporterHTML(const FactureSaisonniere& facture)
{
    actionsfacture::exporterHTML(facture, m_page->infosBailleur(facture), this);
}

void FacturesView::envoyerParMail(const FactureSaisonniere& facture)
{
    actionsfacture::envoyerParMail(facture, m_page->infosBailleur(facture), m_defaults);
}

void FacturesView::apercu(const FactureSaisonniere& facture)
{
    actionsfacture::apercu(facture, m_page->infosBailleur(facture));
}

void FacturesView::supprimer(const FactureSaisonniere& facture)
{
    actionsfacture::demanderSuppression(m_page->store(), facture);
}

namespace {

// The form's save: through the page while it is there (its year follows the
// invoice), else straight to the store.
NouvelleFactureForm::Sauvegarde sauvegarde(PageFactures* page, PageFactures::Operation operation)
{
    // The form may outlive the page, hence the QPointer, tested at each save. The store is taken
    // by reference now, while the page is sure to exist, and must itself outlive the form.
    return [page = QPointer<PageFactures>(page), &store = page->store(), operation](const FactureSaisonniere& f) {
        if (page)
            return page->apresEnregistrement(f, operation);
        return operation == PageFactures::Operation::ajout ? enregistrementfacture::ajouter(store, f)
                                                           : enregistrementfacture::modifier(store, f);
    };
}

} // namespace

void FacturesView::nouvelleFacture()
{
    // The form receives the window rather than this page, so it can still be open, and save, once
    // the page is gone.
    NouvelleFactureView::ouvrir(new NouvelleFactureView(m_context, std::nullopt, nullptr,
                                                        sauvegarde(m_page, PageFactures::Operation::ajout),
                                                        m_page->store(), window()));
}

void FacturesView::editer(const FactureSaisonniere& facture)
{
    NouvelleFactureView::ouvrir(new NouvelleFactureView(m_context, facture, nullptr,
                                                        sauvegarde(m_page, PageFactures::Operation::modification),
                                                        m_page->store(), window()));
}
