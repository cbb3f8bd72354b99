/*
 * Builds the reservation dialog and keeps it in step with the form object it owns. Edits go from
 * the sections, the notes and the footer buttons to m_form, which answers with its changed signal;
 * rafraichir then reads the whole state back into the widgets. Closing, the new-source sheet, the
 * invoice and the contract are requested by the form through signals as well, and the window
 * carries them out. The stay is loaded once, just before the first showing. Answers from panels
 * and sheets may come late, so they are guarded by a QPointer or tied to the window's lifetime.
 */
#include "stays/form/NewReservationView.h"

#include "documents/GenerationContrat.h"
#include "invoices/NouvelleFactureView.h"
#include "model/Palette.h"
#include "platform/Alerts.h"
#include "platform/Panels.h"
#include "stays/form/AffichageSejour.h"
#include "stays/form/CarteSection.h"
#include "stays/form/CouleursFormulaire.h"
#include "stays/form/ElementsFormulaire.h"
#include "stays/form/RangeeProportionnelle.h"
#include "stays/form/RecapitulatifMontants.h"
#include "stays/form/SectionAcompte.h"
#include "stays/form/SectionClient.h"
#include "stays/form/SectionDepotGarantie.h"
#include "stays/form/SectionSejour.h"
#include "stays/form/SectionSolde.h"
#include "stays/form/SectionTarif.h"
#include "ui/BoutonPied.h"
#include "ui/ColonneDefilante.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/NewSourceSheet.h"
#include "ui/ScrollFriendlyTextEditor.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kHauteurNotes = 96;

// The notes editor in its rounded grey outline.
class CadreNotes : public QWidget
{
public:
    explicit CadreNotes(QWidget* parent) : QWidget(parent) {}

protected:
    // The half-pixel inset centres the 1-pixel pen inside the widget: at a width of 200 the
    // outline runs from 0.5 to 199.5 and its stroke covers 0 to 1 and 199 to 200, so no side is
    // cut off.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.fillPath(forme, Qt::white);
        p.setPen(QPen(couleursformulaire::grisStandard(0.2), 1));
        p.drawPath(forme);
    }
};

} // namespace

// Builds the widgets first, then connects the form's signals, then fills the widgets once, since
// rafraichir uses the section pointers set by construireCartes and the buttons set by
// construirePied. The stay itself is not loaded here but in charger.
NewReservationView::NewReservationView(ObjectContext& context, Reservation* reservation, QWidget* parent)
    : QDialog(parent), m_form(context, reservation)
{
    setWindowModality(Qt::WindowModal);
    setMinimumSize(kLargeurMinimum, kHauteurMinimum);
    m_choixFichier = [this](const QString& nom, std::function<void(const QString&)> choisi) {
        choisirFichierParDefaut(nom, std::move(choisi));
    };

    // The window's own colour behind the form, the form's light background
    // over all of it.
    QPalette fenetre = palette();
    fenetre.setColor(QPalette::Window, colors::toQColor(Palette::windowBackground()));
    setPalette(fenetre);
    auto* cadre = new QVBoxLayout(this);
    cadre->setContentsMargins(0, 0, 0, 0);
    m_racine = new QWidget(this);
    colors::peindreFond(*m_racine, colors::pageBackground());
    cadre->addWidget(m_racine);

    auto* colonne = new QVBoxLayout(m_racine);
    colonne->setContentsMargins(20, 20, 20, 20);
    colonne->setSpacing(16);
    colonne->addWidget(construireEnTete());
    // The cards take the spare height through the stretch of 1; header and footer keep theirs.
    colonne->addWidget(construireCartes(), 1);
    colonne->addWidget(construirePied());

    connect(&m_form, &NewReservationForm::changed, this, &NewReservationView::rafraichir);
    // QDialog::done is called directly because reject is overridden to ask the form. The result
    // tells the opener whether a stay was saved.
    connect(&m_form, &NewReservationForm::fermetureDemandee, this,
            [this] { QDialog::done(m_form.sejourEnregistre() ? QDialog::Accepted : QDialog::Rejected); });
    connect(&m_form, &NewReservationForm::nouvelleSourceDemandee, this, &NewReservationView::ouvrirNouvelleSource);
    connect(&m_form, &NewReservationForm::factureDemandee, this, &NewReservationView::ouvrirFacture);
    connect(&m_form, &NewReservationForm::contratDemande, this, &NewReservationView::genererContrat);

    rafraichir();
    // The minimum size is applied last and wins over the screen. An available area of 1366 by 768
    // leaves 1326 by 708, giving a window of 1080 by 708; one of 1024 by 600 leaves 984 by 540,
    // which is raised again to 1080 by 640.
    QSize taille(kLargeurMinimum, 860);
    if (const QScreen* ecran = parent ? parent->screen() : screen())
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(40, 60));
    resize(taille.expandedTo(minimumSize()));
}

// As a member, m_form would be destroyed before the base class deletes the child widgets, and the
// sections hold references to it. Deleting m_racine here reverses that order.
NewReservationView::~NewReservationView()
{
    // The widgets go before the form they report to.
    delete m_racine;
}

// Returns at once, as open() does not wait for an answer. The window deletes itself on closing, so
// a caller that keeps the pointer must not use it after that. Without a parent, the window is not
// moved.
NewReservationView* NewReservationView::ouvrir(QWidget* parent, ObjectContext& context, Reservation* reservation)
{
    QWidget* fenetre = parent ? parent->window() : nullptr;
    auto* vue = new NewReservationView(context, reservation, fenetre);
    vue->setAttribute(Qt::WA_DeleteOnClose);
    if (fenetre) {
        // Centred over the main window, inside its screen: a window manager
        // would otherwise place it wherever it likes.
        QPoint coin = fenetre->geometry().center() - QPoint(vue->width() / 2, vue->height() / 2);
        if (const QScreen* ecran = fenetre->screen()) {
            const QRect zone = ecran->availableGeometry();
            // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919,
            // a window 1080 wide may start at 840 at most. On a screen 1024 wide that limit would
            // be -56; std::max raises it to 0, because std::clamp needs a lower bound no greater
            // than the upper one, and the window then starts at the left edge.
            coin.setX(std::clamp(coin.x(), zone.left(), std::max(zone.left(), zone.right() + 1 - vue->width())));
            coin.setY(std::clamp(coin.y(), zone.top(), std::max(zone.top(), zone.bottom() + 1 - vue->height())));
        }
        vue->move(coin);
    }
    vue->open();
    return vue;
}

QWidget* NewReservationView::construireEnTete()
{
    auto* enTete = new QWidget(m_racine);
    auto* ligne = new QHBoxLayout(enTete);
    ligne->setContentsMargins(4, 0, 4, 0);
    ligne->setSpacing(12);
    m_titre = textstyle::label(QString(), 22, QFont::Bold, couleursformulaire::corail(), enTete);
    m_titre->setObjectName(QStringLiteral("titre-formulaire"));
    m_resume = textstyle::label(QString(), 15, QFont::Medium, couleursformulaire::gris02(), enTete);
    m_resume->setObjectName(QStringLiteral("resume-sejour"));
    ligne->addWidget(m_titre, 0, Qt::AlignBottom);
    ligne->addStretch(1);
    ligne->addWidget(m_resume, 0, Qt::AlignBottom);
    return enTete;
}

// Lays out the cards from top to bottom inside a scrolling column and stores the section pointers
// that rafraichir relies on. The sections receive m_form by reference, while the notes editor is
// wired up here directly.
QWidget* NewReservationView::construireCartes()
{
    const ColonneDefilante defilement = ColonneDefilante::creer(m_racine, Qt::ScrollBarAlwaysOn);
    QWidget* pile = defilement.pile;
    QVBoxLayout* colonne = defilement.colonne;
    colonne->setContentsMargins(0, 0, 0, 4);
    colonne->setSpacing(12);

    auto* client = new CarteSection(QStringLiteral("Client"), pile);
    m_client = new SectionClient(m_form, client);
    client->contenu()->addWidget(m_client);
    colonne->addWidget(client);

    auto* sejour = new CarteSection(QStringLiteral("Séjour"), pile);
    sejour->contenu()->setSpacing(10);
    m_sejour = new SectionSejour(m_form, sejour);
    sejour->contenu()->addWidget(m_sejour);
    colonne->addWidget(sejour);

    // The title depends on the state, unlike those of the other cards, so the card is kept in a
    // member and rafraichir sets its title again.
    m_carteTarif = new CarteSection(textessejour::titreCarteTarif(m_form.valeursTextes()), pile);
    m_carteTarif->contenu()->setSpacing(12);
    m_tarif = new SectionTarif(m_form, m_carteTarif);
    m_carteTarif->contenu()->addWidget(m_tarif);
    colonne->addWidget(m_carteTarif);

    auto* paiements = new RangéeProportionnelle({1, 1, 1}, 12);
    auto* acompte = new CarteSection(QStringLiteral("Acompte"), pile);
    acompte->contenu()->setSpacing(6);
    m_acompte = new SectionAcompte(m_form, acompte);
    acompte->contenu()->addWidget(m_acompte);
    auto* solde = new CarteSection(QStringLiteral("Solde"), pile);
    solde->contenu()->setSpacing(8);
    m_solde = new SectionSolde(m_form, solde);
    solde->contenu()->addWidget(m_solde);
    auto* depot = new CarteSection(QStringLiteral("Dépôt de garantie"), pile);
    depot->contenu()->setSpacing(8);
    m_depot = new SectionDepotGarantie(m_form, depot);
    depot->contenu()->addWidget(m_depot);
    paiements->addWidget(acompte);
    paiements->addWidget(solde);
    paiements->addWidget(depot);
    colonne->addLayout(paiements);

    auto* fin = new RangéeProportionnelle({2, 1}, 12);
    auto* carteNotes = new CarteSection(QStringLiteral("Notes & remarques"), pile);
    auto* cadreNotes = new CadreNotes(carteNotes);
    cadreNotes->setFixedHeight(kHauteurNotes);
    auto* bordNotes = new QVBoxLayout(cadreNotes);
    // One pixel is left free on each side, otherwise the editor would cover the outline that
    // CadreNotes paints.
    bordNotes->setContentsMargins(1, 1, 1, 1);
    m_notes = new ScrollFriendlyTextEditor(fonts::systeme(13), cadreNotes);
    m_notes->setObjectName(QStringLiteral("champ-notes"));
    m_notes->setFrameShape(QFrame::NoFrame);
    bordNotes->addWidget(m_notes);
    carteNotes->contenu()->addWidget(cadreNotes);
    auto* carteRecap = new CarteSection(CarteSection::Style::recapitulatif, pile);
    m_recapitulatif = new RecapitulatifMontants(m_form, carteRecap);
    carteRecap->contenu()->addWidget(m_recapitulatif);
    fin->addWidget(carteNotes);
    fin->addWidget(carteRecap);
    colonne->addLayout(fin);
    // Takes up the spare height, so the cards stay together at the top in a tall window.
    colonne->addStretch(1);

    // With m_form as the context object, the connection ends when the form is destroyed, and the
    // reference captured by the lambda is not used after that.
    connect(m_notes, &ScrollFriendlyTextEditor::textEdited, &m_form,
            [&form = m_form](const QString& v) { form.modifierAnnexes().setNotes(v); });

    return defilement.zone;
}

QWidget* NewReservationView::construirePied()
{
    auto* pied = new QWidget(m_racine);
    auto* colonne = new QVBoxLayout(pied);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(12);
    colonne->addWidget(elementsformulaire::trait(couleursformulaire::primaire(0.12), 0, pied));
    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(12);
    colonne->addLayout(ligne);

    // Qt makes push buttons in a dialog auto-default, so Enter could press whichever one has the
    // focus. Turning this off leaves Enter to the save button, made the default below.
    const auto bouton = [&](const QString& texte, const QString& nom, bool principal = false) {
        auto* b = new BoutonPied(texte, principal, pied);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        ligne->addWidget(b, 0, Qt::AlignVCenter);
        return b;
    };
    m_exporter = bouton(QStringLiteral("Exporter iCal…"), QStringLiteral("bouton-exporter-ical"));
    m_contrat = bouton(QStringLiteral("Contrat"), QStringLiteral("bouton-contrat"));
    m_facture = bouton(QStringLiteral("Facture"), QStringLiteral("bouton-facture"));
    m_mail = bouton(QStringLiteral("Envoyer par mail"), QStringLiteral("bouton-mail"));
    // Separates the actions on the stay, at the left, from cancel and save, at the right.
    ligne->addStretch(1);
    m_annuler = bouton(QStringLiteral("Annuler"), QStringLiteral("bouton-annuler"));
    m_enregistrer = bouton(QStringLiteral("Enregistrer"), QStringLiteral("bouton-enregistrer"), true);
    m_enregistrer->setDefault(true);

    connect(m_exporter, &QPushButton::clicked, this, &NewReservationView::exporterICal);
    // Contract, invoice and mail go to the form, not to the window. For the first two the form
    // comes back with contratDemande or factureDemandee and the stay to use.
    connect(m_contrat, &QPushButton::clicked, &m_form, &NewReservationForm::enregistrerPuisGenererContrat);
    connect(m_facture, &QPushButton::clicked, &m_form, &NewReservationForm::enregistrerPuisFacturer);
    connect(m_mail, &QPushButton::clicked, &m_form, &NewReservationForm::envoyerParMail);
    connect(m_annuler, &QPushButton::clicked, this, &NewReservationView::reject);
    connect(m_enregistrer, &QPushButton::clicked, this, [this] { m_form.enregistrer(true); });
    return pied;
}

// Hiding loads nothing. A showing loads before the base class makes the window visible, and
// charger sees to it that later ones do not load again.
void NewReservationView::setVisible(bool visible)
{
    if (visible)
        charger();
    QDialog::setVisible(visible);
}

void NewReservationView::charger()
{
    // The flag is set before apparition runs, so a call that comes back here during the load does
    // not start a second one.
    if (!std::exchange(m_apparu, true))
        m_form.apparition();
}

void NewReservationView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again, for instance when the window is restored after being minimised.
    // Without this flag the focus would jump back to the client's name from the field being
    // edited.
    if (m_focusDonne)
        return;
    m_focusDonne = true;
    m_client->nom()->setFocus(Qt::OtherFocusReason);
}

// Escape, the window's close button and the cancel button end up here. Nothing is closed at this
// point: the form gets the request, and the window closes when fermetureDemandee arrives.
void NewReservationView::reject()
{
    m_form.annuler();
}

// Brings the whole window up to date from the form, whatever the change was. It runs once from the
// constructor, before the stay is loaded, and then on each changed signal, so it must cope with a
// form that is still unfilled.
void NewReservationView::rafraichir()
{
    elementsformulaire::definirTexte(m_titre, textessejour::titre(m_form.valeursTextes()));
    // The window title is set just when it differs, as this runs after each change of the form.
    if (const QString titreFenetre = textessejour::titre(m_form.valeursTextes()) + QStringLiteral(" — Tavronik");
        windowTitle() != titreFenetre)
        setWindowTitle(titreFenetre);
    elementsformulaire::definirTexte(m_resume, textessejour::resumeSejour(m_form.valeursTextes()));
    m_client->rafraichir();
    m_sejour->rafraichir();
    m_carteTarif->setTitre(textessejour::titreCarteTarif(m_form.valeursTextes()));
    m_tarif->rafraichir();
    m_acompte->rafraichir();
    m_solde->rafraichir();
    m_depot->rafraichir();
    m_recapitulatif->rafraichir();
    m_notes->updateText(m_form.annexes().notes);

    elementsformulaire::definirVisible(m_exporter, affichagesejour::boutonExporterICalVisible(m_form.sejour()));
    const bool direct = affichagesejour::boutonsDirectVisibles(m_form.sejour());
    elementsformulaire::definirVisible(m_contrat, direct);
    elementsformulaire::definirVisible(m_facture, direct);
    elementsformulaire::definirVisible(m_mail, direct);
}

void NewReservationView::exporterICal()
{
    // The text of this moment, whatever changes while the panel is open.
    const QString texte = m_form.texteICal();
    QPointer<NewReservationView> self(this);
    // The answer may come after the window is gone, hence the test on self. An empty path means
    // cancelled, as a chooser given through utiliserChoixFichier may report it.
    m_choixFichier(exportsejour::nomFichierICal(m_form.voyageur().guestName), [self, texte](const QString& chemin) {
        if (self && !chemin.isEmpty())
            self->m_form.enregistrerFichierICal(chemin, texte);
    });
}

void NewReservationView::choisirFichierParDefaut(const QString& nomPropose, std::function<void(const QString&)> choisi)
{
    SavePanelRequest panneau;
    panneau.title = textessejour::kTitreExportICal;
    panneau.proposedName = nomPropose;
    panneau.allowedTypes = {FileType{QStringLiteral("Calendrier iCalendar"), {QStringLiteral("ics")}}};
    // The form stays usable while the panel is open.
    panneau.windowModal = false;
    // On cancel the panel returns no path and choisi is not called at all, so exporterICal simply
    // never resumes.
    panels::showSavePanel(panneau, this, [choisi](const std::optional<QString>& chemin) {
        if (chemin)
            choisi(*chemin);
    });
}

void NewReservationView::ouvrirNouvelleSource()
{
    // The sheet reports a created source through this callback, with the name as its argument;
    // leaving it without one runs just the finished handler below.
    QPointer<NewReservationView> self(this);
    auto* feuille = new NewSourceSheet(
        [self](const QString& nom) {
            if (self)
                self->m_form.sourceCreee(nom);
        },
        {}, this);
    feuille->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted whether the sheet was accepted or rejected, so the form learns of the
    // closing in both cases.
    connect(feuille, &QDialog::finished, this, [this] { m_form.fermerNouvelleSource(); });
    feuille->open();
}

void NewReservationView::genererContrat(Reservation* sejour)
{
    if (!sejour)
        return;
    generationcontrat::genererContrat(
        *sejour, m_form.giteSelectionne(), this, [self = QPointer<NewReservationView>(this)] {
            if (!self)
                return;
            // Posted to the event loop, so the message opens after the generator's callback has
            // returned. With the window as context, the call is dropped if the window is destroyed
            // first.
            QTimer::singleShot(0, self, [] {
                alerts::inform(QStringLiteral("Confirmation"),
                               QStringLiteral("Contrat enregistré avec succès dans le dossier des documents."),
                               AlertRequest::Style::Informational);
            });
        });
}

void NewReservationView::ouvrirFacture(Reservation* sejour)
{
    // The sheet is a child of this window: it never calls back after it.
    NouvelleFactureView* feuille = NouvelleFactureView::ouvrirPourSejour(*sejour, this, [this] {
        // Once the invoice sheet has closed.
        QTimer::singleShot(0, this, [] {
            alerts::inform(
                QStringLiteral("Confirmation"),
                QStringLiteral("Facture enregistrée avec succès. Elle est disponible dans l'onglet Factures."),
                AlertRequest::Style::Informational);
        });
    });
    // No sheet means no finished signal, so the form is told here that the invoice step is over.
    // With a sheet, the connection below does it, however the sheet is closed.
    if (!feuille) {
        m_form.fermerFacture();
        return;
    }
    connect(feuille, &QDialog::finished, this, [this] { m_form.fermerFacture(); });
}
