/*
 * Shows the invoice form as a dialog of four cards and a footer, and keeps it in step with a
 * NouvelleFactureForm that holds the values. A user's edit goes from the widget to a setter of the
 * form, then rafraichir() writes the form's state back into the widgets; changes in the context or
 * the invoice store start the same refresh. Programmatic writes block signals, or they would come
 * back as edits. The constructor builds the widgets, the first showing pre-fills the form, and
 * saving closes the dialog only once the invoice is stored.
 */
#include "invoices/NouvelleFactureView.h"

#include "invoices/EnregistrementFacture.h"
#include "invoices/FactureStore.h"
#include "model/Client.h"
#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "ui/BoutonPied.h"
#include "ui/ChoixMesureUneFois.h"
#include "ui/ChampTexte.h"
#include "ui/ColonneDefilante.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The font of the pickers, their entries measured in it.
QFont policeDesChoix()
{
    // choix() and preparerRepertoire() both take it from here: widths measured ahead are of use
    // only if they were measured in the font the picker shows.
    return fonts::systeme(13);
}

QColor corail(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

// A card of the form: white, rounded, outlined in the primary colour at
// 28 %, its title in coral above its rows.
class CarteFacture : public QWidget
{
public:
    static constexpr double kRayon = 10;
    static constexpr double kTrait = 0.75;

    CarteFacture(const QString& titre, QWidget* parent) : QWidget(parent)
    {
        m_colonne = new QVBoxLayout(this);
        m_colonne->setContentsMargins(14, 14, 14, 14);
        m_colonne->setSpacing(10);
        QLabel* libelle = textstyle::label(titre, 13, QFont::Bold, corail(), this);
        libelle->setObjectName(QStringLiteral("titre-carte"));
        m_colonne->addWidget(libelle);
    }

    QVBoxLayout* colonne() const { return m_colonne; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        // A pen is centred on its path, so half of its width falls outside. Moving the outline in
        // by 0.375 keeps the whole 0.75 stroke inside the widget, where it would otherwise be cut
        // at the edges.
        const double demi = kTrait / 2;
        forme.addRoundedRect(QRectF(rect()).adjusted(demi, demi, -demi, -demi), kRayon, kRayon);
        p.fillPath(forme, Qt::white);
        QColor contour = textstyle::primaire();
        // Multiplied, not set: a primary colour that is already translucent stays so in
        // proportion.
        contour.setAlphaF(contour.alphaF() * 0.28f);
        p.setPen(QPen(contour, kTrait));
        p.drawPath(forme);
    }

private:
    QVBoxLayout* m_colonne = nullptr;
};

// A row of a card: its label in a frame 110 wide, the controls, the rest of
// the width empty.
QHBoxLayout* rangee(QVBoxLayout* colonne, const QString& libelle, QWidget* parent, QLabel** libelleCree = nullptr)
{
    // The row has no parent until addLayout() gives it to the card's column; the widgets in it
    // belong to `parent`.
    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(8);
    QLabel* l = textstyle::label(libelle, 13, QFont::Normal, textstyle::primaire(), parent);
    l->setFixedWidth(NouvelleFactureView::kLargeurLibelle);
    // A label longer than its frame goes onto a second line.
    l->setWordWrap(true);
    ligne->addWidget(l);
    // For the one caller whose label changes with the accommodation, and which must therefore keep
    // the pointer.
    if (libelleCree)
        *libelleCree = l;
    colonne->addLayout(ligne);
    return ligne;
}

QLineEdit* champ(const QString& placeholder, const QString& nom, QWidget* parent)
{
    auto* c = new QLineEdit(parent);
    c->setPlaceholderText(placeholder);
    c->setFont(fonts::systeme(13));
    c->setObjectName(nom);
    return c;
}

QLabel* note(const QString& texte, QWidget* parent)
{
    return textstyle::label(texte, 11, QFont::Normal, textstyle::secondaire(), parent);
}

// A picker of the form, as wide as its longest entry; its list is made when
// it first opens.
ChoixMesureUneFois* choix(const QString& nom, QWidget* parent)
{
    auto* c = new ChoixMesureUneFois(parent);
    c->setObjectName(nom);
    c->setFont(policeDesChoix());
    // The palette is copied and one role changed, so that the other colours stay those of the
    // widget.
    QPalette p = c->palette();
    p.setColor(QPalette::Highlight, corail());
    c->setPalette(p);
    return c;
}

QDateEdit* choixDate(const QString& nom, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(nom);
    d->setFont(fonts::systeme(13));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    QPalette p = d->palette();
    p.setColor(QPalette::Highlight, corail());
    d->setPalette(p);
    return d;
}

void montrer(QLineEdit* c, const QString& texte)
{
    // The text comes from the form: a signal here would hand it back to the form as if it had been
    // typed.
    const QSignalBlocker bloque(c);
    champtexte::montrerTexte(c, texte);
}

void montrerDate(QDateEdit* d, const QDateTime& moment)
{
    // Compared by local day, the part the picker shows. When the day is the same the widget is
    // left alone, so a refresh does not disturb a date being typed.
    const QDate date = moment.toLocalTime().date();
    if (d->date() == date)
        return;
    // QDateEdit emits dateChanged for setDate() too. Unblocked, each refresh that moves a date
    // would run the slot, which writes the form and refreshes again.
    const QSignalBlocker bloque(d);
    d->setDate(date);
}

// A date picker shows the day only: the time of day of the moment stays.
QDateTime avecJour(const QDateTime& moment, const QDate& jour)
{
    // With a moment of 12 March 15:40 and the 14th picked, the result is 14 March 15:40, in local
    // time as in montrerDate(). An invalid moment has no time of day to keep and gives midnight.
    return QDateTime(jour, moment.isValid() ? moment.toLocalTime().time() : QTime(0, 0));
}

void definirTexte(QLabel* l, const QString& texte)
{
    // A refresh follows each keystroke, so labels whose text is unchanged are not set again.
    if (l->text() != texte)
        l->setText(texte);
}

// The guests' picker: its entries and their guests, kept from one opening
// of the form to the next until a guest is added, renamed or removed, with
// the widths of the names (the picker is as wide as the longest one).
struct Repertoire
{
    QList<Client*> clients; // the entries after "— Saisie manuelle —"
    // Shared, so that the cache, the pickers and the measuring ahead work on one list instead of
    // copies.
    std::shared_ptr<const EntreesMesurees> entrees;
};

const Repertoire& repertoireDuContexte(const ObjectContext& context)
{
    // The result is a reference into this static cache, so callers use it at once or copy what
    // they keep.
    static GenerationCache<int, Repertoire> cache;
    return cache.get(context, 0, [&] {
        Repertoire r;
        r.clients = NouvelleFactureForm::clientsDuContexte(context);
        QList<EntreeChoix> entrees;
        entrees.reserve(r.clients.size() + 1);
        // The manual entry takes index 0, which puts the guest at position i of `clients` at index
        // i + 1. remplirChoix() and the slot of the picker both count on this shift.
        entrees.append({QStringLiteral("— Saisie manuelle —"), {}});
        for (const Client* c : r.clients)
            entrees.append({NouvelleFactureForm::libelleClient(*c), {}});
        r.entrees = std::make_shared<const EntreesMesurees>(std::move(entrees));
        return r;
    });
}

} // namespace

NouvelleFactureView::NouvelleFactureView(ObjectContext& context, std::optional<FactureSaisonniere> factureExistante,
                                         Reservation* reservationPreRemplie,
                                         NouvelleFactureForm::Sauvegarde onSauvegarder, const FactureStore& store,
                                         QWidget* parent)
    : QDialog(parent),
      m_form(context, std::move(factureExistante), reservationPreRemplie, std::move(onSauvegarder), store)
{
    // Blocks the window it was opened from and leaves other windows usable.
    setWindowModality(Qt::WindowModal);
    setMinimumSize(kLargeurMinimum, kHauteurMinimum);
    setWindowTitle(m_form.titre() + QStringLiteral(" — Tavronik"));

    auto* cadre = new QVBoxLayout(this);
    cadre->setContentsMargins(0, 0, 0, 0);
    // All the content hangs from this one widget, which lets the destructor remove it in one step.
    m_racine = new QWidget(this);
    colors::peindreFond(*m_racine, colors::pageBackground());
    cadre->addWidget(m_racine);

    auto* colonne = new QVBoxLayout(m_racine);
    colonne->setContentsMargins(20, 20, 20, 20);
    colonne->setSpacing(16);
    m_titre = textstyle::label(m_form.titre(), 22, QFont::Normal, textstyle::primaire(), m_racine);
    m_titre->setFont(fonts::affichage(22));
    m_titre->setObjectName(QStringLiteral("titre-facture"));
    m_titre->setContentsMargins(4, 0, 4, 0);
    colonne->addWidget(m_titre);
    // The cards take the spare height; the title and the footer keep theirs and stay in view while
    // the cards scroll.
    colonne->addWidget(construireCartes(), 1);
    colonne->addWidget(construirePied());

    // The guests and accommodations as the store holds them, the invoices as
    // the invoice store holds them (the duplicate test).
    connect(&context, &ObjectContext::changed, this, &NouvelleFactureView::rafraichir);
    connect(&store, &FactureStore::facturesChanged, this, &NouvelleFactureView::rafraichir);
    // Comes after all the widgets exist, since the refresh touches each of them. The form still
    // has its initial values here: the pre-filling waits for showEvent().
    rafraichir();
    // All four cards in view when the screen has the room.
    QSize taille(kLargeurMinimum + 40, kHauteurConfortable);
    // The parent's screen is preferred, because the dialog itself has not been placed yet. The
    // margin of 40 by 60 leaves room around it.
    if (const QScreen* ecran = parent ? parent->screen() : screen())
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(40, 60));
    // The minimum is applied last and so wins over the screen: on a very small one the dialog is
    // larger than the space left.
    resize(taille.expandedTo(minimumSize()));
}

NouvelleFactureView::~NouvelleFactureView()
{
    // The body of a destructor runs before the members are destroyed. Left to the base class, the
    // child widgets would go after m_form and the lists, which their slots use.
    delete m_racine;
}

NouvelleFactureView* NouvelleFactureView::ouvrir(NouvelleFactureView* vue)
{
    // The dialog deletes itself when closed, and open() returns at once without waiting for an
    // answer. A caller that keeps the returned pointer must expect it to die with the dialog.
    vue->setAttribute(Qt::WA_DeleteOnClose);
    vue->open();
    return vue;
}

NouvelleFactureView* NouvelleFactureView::ouvrirPourSejour(Reservation& sejour, QWidget* parent,
                                                           std::function<void()> enregistree)
{
    return ouvrirPourSejour(sejour, parent, std::move(enregistree), FactureStore::shared());
}

NouvelleFactureView* NouvelleFactureView::ouvrirPourSejour(Reservation& sejour, QWidget* parent,
                                                           std::function<void()> enregistree, FactureStore& store)
{
    // A stay that is no longer in a context cannot be invoiced: no dialog opens and the caller
    // gets null.
    ObjectContext* context = sejour.context();
    if (!context)
        return nullptr;
    // The store is captured by reference and must outlive the dialog; the callback is moved in, as
    // it is needed long after this function has returned.
    const auto sauvegarde = [&store, enregistree = std::move(enregistree)](const FactureSaisonniere& facture) {
        if (!enregistrementfacture::ajouter(store, facture))
            return false;
        // Runs once the invoice is stored but before the dialog closes, since accept() follows the
        // return of this action. It may be empty.
        if (enregistree)
            enregistree();
        return true;
    };
    // The top-level window is used as parent, so that the dialog belongs to the whole window and
    // not to the widget that opened it.
    QWidget* fenetre = parent ? parent->window() : nullptr;
    return ouvrir(new NouvelleFactureView(*context, std::nullopt, &sejour, sauvegarde, store, fenetre));
}

QWidget* NouvelleFactureView::construireCartes()
{
    const ColonneDefilante defilement = ColonneDefilante::creer(m_racine, Qt::ScrollBarAsNeeded);
    QVBoxLayout* colonne = defilement.colonne;
    colonne->setSpacing(16);
    colonne->addWidget(carteIdentification(defilement.pile));
    colonne->addWidget(carteVoyageur(defilement.pile));
    colonne->addWidget(carteSejour(defilement.pile));
    colonne->addWidget(cartePaiement(defilement.pile));
    // Takes the height left over, so that the cards stay together at the top instead of spreading
    // out.
    colonne->addStretch(1);
    return defilement.zone;
}

QWidget* NouvelleFactureView::carteIdentification(QWidget* parent)
{
    auto* carte = new CarteFacture(QStringLiteral("Identification"), parent);
    QHBoxLayout* ligne = rangee(carte->colonne(), QStringLiteral("N° de facture"), carte);
    m_numero = champ(QStringLiteral("ex: 2026-001"), QStringLiteral("champ-numero"), carte);
    ligne->addWidget(m_numero, 1);
    // Empty at first: rafraichir() gives it its text and hides it when the number is acceptable.
    m_messageNumero = textstyle::label(QString(), 11, QFont::Normal, textstyle::rouge(), carte);
    m_messageNumero->setObjectName(QStringLiteral("message-numero"));
    carte->colonne()->addWidget(m_messageNumero);
    ligne = rangee(carte->colonne(), QStringLiteral("Date d'émission"), carte);
    m_dateEmission = choixDate(QStringLiteral("date-emission"), carte);
    ligne->addWidget(m_dateEmission);
    ligne->addStretch(1);

    // textEdited is emitted for the user's typing and not for setText(), so filling the field from
    // the form does not come back here.
    connect(m_numero, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_form.setNumero(t);
        rafraichir();
    });
    connect(m_dateEmission, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_form.setDateEmission(avecJour(m_form.dateEmission(), d));
        rafraichir();
    });
    return carte;
}

QWidget* NouvelleFactureView::carteVoyageur(QWidget* parent)
{
    auto* carte = new CarteFacture(QStringLiteral("Voyageur"), parent);
    QLabel* aide = note(QStringLiteral("Choisissez un client du répertoire pour remplir les champs ci-dessous, ou "
                                       "saisissez-les directement."),
                        carte);
    aide->setWordWrap(true);
    carte->colonne()->addWidget(aide);
    QHBoxLayout* ligne = rangee(carte->colonne(), QStringLiteral("Depuis le répertoire"), carte);
    // Every guest of the directory: the entries and their widths are kept
    // from one opening to the next.
    m_client = choix(QStringLiteral("choix-client"), carte);
    ligne->addWidget(m_client);
    ligne->addStretch(1);
    auto* trait = new QFrame(carte);
    trait->setFrameShape(QFrame::HLine);
    trait->setFrameShadow(QFrame::Plain);
    QPalette p = trait->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0, 26));
    trait->setPalette(p);
    carte->colonne()->addWidget(trait);

    // Builds one text row bound to a setter of the form. The setter is captured by value in the
    // slot, because the slot outlives this helper and its arguments.
    const auto champLigne = [&](const QString& libelle, const QString& nom,
                                void (NouvelleFactureForm::*set)(const QString&)) {
        QHBoxLayout* l = rangee(carte->colonne(), libelle, carte);
        QLineEdit* c = champ(libelle, nom, carte);
        l->addWidget(c, 1);
        connect(c, &QLineEdit::textEdited, this, [this, set](const QString& t) {
            (m_form.*set)(t);
            rafraichir();
        });
        return c;
    };
    m_nom = champLigne(QStringLiteral("Nom"), QStringLiteral("champ-nom"), &NouvelleFactureForm::setNomVoyageur);
    m_adresse =
        champLigne(QStringLiteral("Adresse"), QStringLiteral("champ-adresse"), &NouvelleFactureForm::setAdresse);
    m_email = champLigne(QStringLiteral("Email"), QStringLiteral("champ-email"), &NouvelleFactureForm::setEmailContact);

    // activated is emitted for a choice of the user, even of the entry already shown: choosing the
    // same guest again restores the fields from the directory.
    connect(m_client, &QComboBox::activated, this, [this](int index) {
        // Index 3 is m_clients[2]. Index 0, the manual entry, and anything outside the list give
        // no guest.
        m_form.choisirClient(index >= 1 && index <= m_clients.size() ? m_clients[index - 1] : nullptr);
        rafraichir();
    });
    return carte;
}

QWidget* NouvelleFactureView::carteSejour(QWidget* parent)
{
    auto* carte = new CarteFacture(QStringLiteral("Séjour"), parent);
    QHBoxLayout* ligne = rangee(carte->colonne(), QStringLiteral("Hébergement"), carte);
    m_gite = choix(QStringLiteral("choix-gite"), carte);
    ligne->addWidget(m_gite);
    ligne->addStretch(1);
    ligne = rangee(carte->colonne(), QStringLiteral("Arrivée"), carte);
    m_arrivee = choixDate(QStringLiteral("date-arrivee"), carte);
    ligne->addWidget(m_arrivee);
    ligne->addStretch(1);
    ligne = rangee(carte->colonne(), QStringLiteral("Départ"), carte);
    m_depart = choixDate(QStringLiteral("date-depart"), carte);
    ligne->addWidget(m_depart);
    ligne->addStretch(1);

    connect(m_gite, &QComboBox::activated, this, [this](int index) {
        // The identifier travels as the entry's data, so the name shown has no part in the choice.
        // The entry "— Choisir —" carries an empty one, with which the form cannot be saved.
        m_form.setGiteID(m_gite->itemData(index).toString());
        rafraichir();
    });
    connect(m_arrivee, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // The new day is combined with the form's own moment rather than the picker's, which shows
        // no hour: the arrival time of a stay survives a change of day.
        m_form.setDateArrivee(avecJour(m_form.dateArrivee(), d));
        rafraichir();
    });
    connect(m_depart, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_form.setDateDepart(avecJour(m_form.dateDepart(), d));
        rafraichir();
    });
    return carte;
}

QWidget* NouvelleFactureView::cartePaiement(QWidget* parent)
{
    auto* carte = new CarteFacture(QStringLiteral("Paiement & Taxes"), parent);
    // Builds an amount row and returns the field together with its layout, left open at the right
    // end so that the caller can add a note before closing it with a stretch.
    const auto ligneMontant = [&](const QString& libelle, const QString& nom, QLabel** libelleCree,
                                  void (NouvelleFactureForm::*set)(const QString&)) {
        QHBoxLayout* l = rangee(carte->colonne(), libelle, carte, libelleCree);
        QLineEdit* c = champ(QStringLiteral("0,00"), nom, carte);
        c->setFixedWidth(kLargeurMontant);
        l->addWidget(c);
        QLabel* devise = textstyle::label(QString(), 13, QFont::Normal, textstyle::primaire(), carte);
        devise->setObjectName(nom + QStringLiteral("-devise"));
        // Collected so that one loop of the refresh can change the currency behind all the amounts
        // when another accommodation is chosen.
        m_devises.append(devise);
        l->addWidget(devise);
        connect(c, &QLineEdit::textEdited, this, [this, set](const QString& t) {
            (m_form.*set)(t);
            rafraichir();
        });
        return std::pair(c, l);
    };
    QHBoxLayout* l = nullptr;
    std::tie(m_montant, l) = ligneMontant(QStringLiteral("Montant séjour"), QStringLiteral("champ-montant"), nullptr,
                                          &NouvelleFactureForm::setMontant);
    // Created in any case and shown or hidden by the refresh, as the accommodation can change
    // while the form is open.
    m_noteQuebec = note(QString::fromUtf8(NouvelleFactureForm::kNoteQuebec), carte);
    m_noteQuebec->setObjectName(QStringLiteral("note-quebec"));
    l->addWidget(m_noteQuebec);
    l->addStretch(1);
    // This label is kept because its text depends on the country; the one given here is replaced
    // at the first refresh.
    std::tie(m_taxeSejour, l) = ligneMontant(QStringLiteral("Taxe de séjour"), QStringLiteral("champ-taxe-sejour"),
                                             &m_libelleTaxeSejour, &NouvelleFactureForm::setTaxeSejour);
    l->addStretch(1);
    std::tie(m_fraisMenage, l) = ligneMontant(QStringLiteral("Frais de ménage"), QStringLiteral("champ-frais-menage"),
                                              nullptr, &NouvelleFactureForm::setFraisMenage);
    l->addWidget(note(QStringLiteral("ligne distincte sur la facture"), carte));
    l->addStretch(1);

    l = rangee(carte->colonne(), QStringLiteral("Statut"), carte);
    m_payee = new QCheckBox(QStringLiteral("Facture payée"), carte);
    m_payee->setObjectName(QStringLiteral("case-payee"));
    m_payee->setFont(fonts::systeme(13));
    l->addWidget(m_payee);
    l->addStretch(1);
    // toggled also fires for setChecked(), which is why the refresh blocks the signals of this box
    // before it sets it.
    connect(m_payee, &QCheckBox::toggled, this, [this](bool coche) {
        m_form.setEstPayee(coche);
        rafraichir();
    });
    return carte;
}

QWidget* NouvelleFactureView::construirePied()
{
    auto* pied = new QWidget(m_racine);
    auto* ligne = new QHBoxLayout(pied);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(12);
    ligne->addStretch(1);
    m_annuler = new BoutonPied(QStringLiteral("Annuler"), false, pied);
    m_annuler->setObjectName(QStringLiteral("bouton-annuler"));
    // In a dialog, a push button is auto-default unless told otherwise, and would take over Return
    // when it has the focus. Without this line, Return on it would no longer go to "Enregistrer".
    m_annuler->setAutoDefault(false);
    m_enregistrer = new BoutonPied(QStringLiteral("Enregistrer"), true, pied);
    m_enregistrer->setObjectName(QStringLiteral("bouton-enregistrer"));
    m_enregistrer->setDefault(true);
    ligne->addWidget(m_annuler, 0, Qt::AlignVCenter);
    ligne->addWidget(m_enregistrer, 0, Qt::AlignVCenter);
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_enregistrer, &QPushButton::clicked, this, &NouvelleFactureView::enregistrer);
    return pied;
}

void NouvelleFactureView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for instance after being hidden. A second pre-filling
    // would overwrite what has been typed since.
    if (m_apparu)
        return;
    m_apparu = true;
    // Spans both the pre-filling, which needs the taken numbers to propose one, and the refresh,
    // which tests that number: they work from the same reading of the store.
    const NouvelleFactureForm::LectureUnique lecture(m_form);
    m_form.preRemplir();
    rafraichir();
    // The number is the first field to check, and takes the focus once it holds its proposed
    // value.
    m_numero->setFocus(Qt::OtherFocusReason);
}

void NouvelleFactureView::enregistrer()
{
    // Return reaches the default button even while it is disabled.
    if (!m_form.peutEnregistrer())
        return;
    // A refused save leaves the dialog open with its fields as they are.
    if (m_form.enregistrer())
        accept();
}

void NouvelleFactureView::preparerRepertoire(const ObjectContext& context)
{
    // Fills the same cache the dialog reads, so that the guests are already sorted and measured
    // when it opens. It needs a context but no dialog.
    EntreesMesurees::mesurerEnAvance(repertoireDuContexte(context).entrees, policeDesChoix());
}

void NouvelleFactureView::remplirChoix()
{
    const Repertoire& repertoire = repertoireDuContexte(m_form.context());
    // Taken together with the entries just below: the slot of the picker maps an index to this
    // list, so the two must come from the same state of the directory.
    m_clients = repertoire.clients;
    m_client->definirEntrees(repertoire.entrees);
    {
        const QSignalBlocker bloque(m_client);
        // indexOf() gives -1 when no guest is selected, and the added 1 makes that index 0, the
        // manual entry; the first guest becomes index 1. A guest removed meanwhile falls back to 0
        // the same way.
        m_client->setCurrentIndex(int(m_clients.indexOf(m_form.clientSelectionne())) + 1);
    }

    QList<std::pair<QString, QString>> entrees{{QStringLiteral("— Choisir —"), QStringLiteral("")}};
    for (const Settings* g : m_form.gitesDisponibles())
        entrees.append({g->nomAffiche(), g->giteID()});
    // Names and identifiers are compared in order, and the loop stops at the first difference. An
    // unchanged list is not rebuilt, as this runs at each keystroke.
    bool memes = m_gite->count() == entrees.size();
    for (int i = 0; memes && i < entrees.size(); ++i)
        memes = m_gite->itemText(i) == entrees[i].first && m_gite->itemData(i).toString() == entrees[i].second;
    // Lives until the end of the function, so it covers the selection below as well as the
    // rebuilding of the list.
    const QSignalBlocker bloque(m_gite);
    if (!memes) {
        m_gite->clear();
        for (const auto& [texte, id] : entrees)
            m_gite->addItem(texte, id);
        // Tells the picker that its entries were replaced, once all of them are in place.
        m_gite->entreesChangees();
    }
    // An identifier no longer among the accommodations matches no entry.
    m_gite->setCurrentIndex(m_gite->findData(m_form.giteID()));
}

void NouvelleFactureView::rafraichir()
{
    // The message under the number and the state of the save button both need the duplicate test;
    // within this scope they share one reading and so cannot disagree.
    const NouvelleFactureForm::LectureUnique lecture(m_form);
    definirTexte(m_titre, m_form.titre());
    montrer(m_numero, m_form.numero());
    const std::optional<QString> message = m_form.messageNumero();
    definirTexte(m_messageNumero, message.value_or(QString()));
    // A hidden label takes no room in the layout, so the rows below move up when the number is
    // accepted.
    m_messageNumero->setVisible(message.has_value());
    montrerDate(m_dateEmission, m_form.dateEmission());

    // Both pickers are brought up to date here, before the guest fields, whose texts come from the
    // form and not from the chosen entry.
    remplirChoix();
    montrer(m_nom, m_form.nomVoyageur());
    montrer(m_adresse, m_form.adresse());
    montrer(m_email, m_form.emailContact());
    montrerDate(m_arrivee, m_form.dateArrivee());
    montrerDate(m_depart, m_form.dateDepart());

    montrer(m_montant, m_form.montant());
    montrer(m_taxeSejour, m_form.taxeSejour());
    montrer(m_fraisMenage, m_form.fraisMenage());
    // Looked up once for all the amount rows.
    const QString devise = m_form.texteDevise();
    for (QLabel* d : m_devises)
        definirTexte(d, devise);
    definirTexte(m_libelleTaxeSejour, m_form.libelleTaxeSejour());
    m_noteQuebec->setVisible(m_form.noteQuebecVisible());
    // The box is touched only when it differs from the form, and with its signals blocked, or its
    // slot would start another refresh.
    if (m_payee->isChecked() != m_form.estPayee()) {
        const QSignalBlocker bloque(m_payee);
        m_payee->setChecked(m_form.estPayee());
    }
    // Evaluated at each refresh, so the button follows edits as well as changes from outside: it
    // goes grey if another invoice takes the number or the accommodation is deleted.
    m_enregistrer->setEnabled(m_form.peutEnregistrer());
}
