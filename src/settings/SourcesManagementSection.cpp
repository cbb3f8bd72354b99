/*
 * Builds one row per source from the list held by m_gestion and keeps it in step with the saved
 * reservations. A change made in a row goes to m_gestion first, then afficherLignes replaces all
 * the rows. A save takes a lighter path, actualiserUtilisations, which rewrites the counts and the
 * trash buttons in place. Rows are found again by the source name each carries as a property, and
 * their parts by object name. Saves that come while the card is hidden are skipped, and showEvent
 * makes up for them.
 */
#include "settings/SourcesManagementSection.h"

#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "ui/Colors.h"
#include "ui/FeuillePartagee.h"
#include "ui/Fonts.h"
#include "ui/NewSourceSheet.h"
#include "ui/RenameSourceSheet.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dynamic property that ties a row widget to its source. The separators share the layout but do
// not carry it, which is how nomsAffiches() tells the two apart.
const char* const kNomSource = "nomSource";

// The alpha is written as a fraction from 0 to 1, not as a byte: a tint set to 0.18 gives a last
// number close to 0.18, where the byte would be 46.
QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

QIcon pastille(const QColor& couleur, qreal ratio)
{
    // Each row's colour menu shows the whole palette: drawn once per colour.
    static QHash<std::pair<QRgb, qreal>, QIcon> cache;
    // rgba() holds the alpha too, so the half-transparent dot of a row's button and the menu's dot
    // of the same colour get separate entries. The pixel ratio is part of the key because an icon
    // drawn for a ratio of 1 would look blurred at 2.
    const std::pair<QRgb, qreal> cle{couleur.rgba(), ratio};
    if (auto it = cache.constFind(cle); it != cache.constEnd())
        return it.value();
    // Sized in device pixels, 28 by 28 at a ratio of 2. Once the ratio is set on the pixmap, the
    // painter works in logical units and the disc stays 14 by 14.
    QPixmap image(QSize(14, 14) * ratio);
    image.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, so the corners around the disc have to be cleared.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawEllipse(QRectF(0, 0, 14, 14));
    // The painter must let go of the pixmap before the icon takes its copy.
    p.end();
    return cache.insert(cle, QIcon(image)).value();
}

// The symbol in its colour on the same colour, faint, in a rounded square.
void colorerBoutonSymbole(QPushButton* bouton, const QString& symbole, const QColor& couleur)
{
    bouton->setIcon(symbols::icone(symbole, couleur, 13));
    QColor fond = couleur;
    fond.setAlphaF(0.08f);
    // The cast is unchecked: the button must be a BoutonFeuille, as those made by boutonSymbole
    // are. A plain QPushButton would compile here and give undefined behaviour.
    static_cast<BoutonFeuille*>(bouton)->setFeuille(
        QStringLiteral("QPushButton { border: none; padding: 6px; border-radius: 6px; background: %1; }")
            .arg(rgba(fond)));
}

// The parent owns the button. The object name is what ligne() searches for later.
QPushButton* boutonSymbole(const QString& symbole, const QColor& couleur, const QString& nom, QWidget* parent)
{
    auto* bouton = new BoutonFeuille(parent);
    bouton->setObjectName(nom);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setIconSize(QSize(13, 13));
    colorerBoutonSymbole(bouton, symbole, couleur);
    return bouton;
}

} // namespace

// m_gestion is built in the initialiser list, so its sources can be read when the body calls
// afficherLignes.
SourcesManagementSection::SourcesManagementSection(ObjectContext& context, QWidget* parent)
    : SettingsSection(QStringLiteral("Sources de réservation"), QStringLiteral("tag"), parent), m_context(context),
      m_gestion(context)
{
    setObjectName(QStringLiteral("section-sources"));
    QLabel* protegees = settingssection::texteGris(
        QStringLiteral("Les sources utilisées dans des réservations ou protégées ne peuvent pas être supprimées."), 11,
        corps());
    contenu()->addWidget(protegees);
    contenu()->addSpacing(2);
    contenu()->addWidget(settingssection::texteGris(
        QStringLiteral(
            "Cochez « Versement » pour une plateforme qui encaisse le séjour et vous reverse un montant : le "
            "tarif se saisit alors à la main, commission déduite, et le ménage n'est pas détaillé. Laissez "
            "décoché pour une réservation directe, y compris depuis votre propre site.\nCochez « Collecte "
            "TS » si la plateforme encaisse aussi la taxe de séjour et la reverse elle-même à la commune "
            "(Airbnb, GreenGo…) : elle est alors ramenée à zéro. Laissez décoché si c'est à vous de la "
            "facturer (Wonderbox, réservation directe…)."),
        11, corps()));
    contenu()->addSpacing(8);

    // This widget becomes the parent of the rows: afficherLignes gets it from the layout, so the
    // layout must be installed on it before the first call.
    auto* lignes = new QWidget(corps());
    m_lignes = new QVBoxLayout(lignes);
    m_lignes->setContentsMargins(0, 0, 0, 0);
    m_lignes->setSpacing(0);
    contenu()->addWidget(lignes);
    contenu()->addSpacing(10);
    // Built here, once: the rows come before the add button in the Tab order,
    // as on screen, and they are laid out with the page for its first frame.
    afficherLignes();

    m_ajouter = new QPushButton(QStringLiteral("Ajouter une source…"), corps());
    m_ajouter->setObjectName(QStringLiteral("ajouter-source"));
    m_ajouter->setFlat(true);
    m_ajouter->setCursor(Qt::PointingHandCursor);
    m_ajouter->setFont(fonts::systeme(13));
    m_ajouter->setIcon(symbols::icone(QStringLiteral("plus.circle.fill"), settingssection::corail(), 14));
    m_ajouter->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; text-align: left; }")
                                 .arg(settingssection::corail().name()));
    // open() returns at once, so the sheet lives on the heap and deletes itself when closed. Its
    // callback ignores the name it receives, since recharger() reads the whole list again.
    connect(m_ajouter, &QPushButton::clicked, this, [this] {
        auto* sheet = new NewSourceSheet([this](const QString&) { recharger(); }, {}, window());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    });
    contenu()->addWidget(m_ajouter, 0, Qt::AlignLeft);

    connect(&m_context, &ObjectContext::changed, this, [this] {
        // Hidden, the uses are counted again when the card shows.
        if (!isVisible())
            return;
        // Without a current save the counts are refreshed; with one, only if it touches the source
        // of a reservation. A save that changed just a guest's phone number causes no recount
        // here.
        const SaveNotification* save = m_context.currentSave();
        if (save && !save->affects(Reservation::entityName(), {QStringLiteral("source")}))
            return;
        actualiserUtilisations();
    });
}

void SourcesManagementSection::showEvent(QShowEvent* event)
{
    SettingsSection::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Only a show asked for by the application goes on to reload the list.
    if (event->spontaneous())
        return;
    // The rows were just built from the list: they are built again only if
    // it changed in the meantime.
    const QList<customsource::CustomSource> affichees = m_gestion.sources();
    // The list on screen has to be copied before this call reloads it, or the comparison below
    // would have nothing older to compare with.
    m_gestion.recharger();
    // With an unchanged list the rows stay, but their counts may be out of date, as the handler of
    // changed() does nothing while the card is hidden. afficherLignes ends with the same refresh,
    // so both branches update the counts.
    if (m_gestion.sources() != affichees)
        afficherLignes();
    else
        actualiserUtilisations();
}

bool SourcesManagementSection::eventFilter(QObject* objet, QEvent* event)
{
    // The list's layouts give a wrapped note's row the height its lines take
    // at another width than the one the note gets: the row is made as high
    // as the note's lines at its own width.
    if (event->type() == QEvent::Resize) {
        // The object name limits this to the note of the "Direct" row, on which creerLigne
        // installs the filter. The note's parent is the row itself.
        if (auto* note = qobject_cast<QLabel*>(objet); note && note->objectName() == QLatin1String("note-direct")) {
            QWidget* ligne = note->parentWidget();
            const QMargins marges = ligne->layout()->contentsMargins();
            // A note whose two lines take 28 points, with the row's margins of 3 above and below,
            // gives a height of 34.
            const int hauteur = note->heightForWidth(note->width()) + marges.top() + marges.bottom();
            // Testing for a difference, not for a larger value, lets the row shrink again when the
            // note gets wider and needs fewer lines.
            if (hauteur > 0 && ligne->minimumHeight() != hauteur)
                ligne->setMinimumHeight(hauteur);
        }
    }
    // The resize is only observed: the base class decides whether the event goes on to the note.
    return SettingsSection::eventFilter(objet, event);
}

void SourcesManagementSection::recharger()
{
    // The order matters: afficherLignes reads the list m_gestion already holds and does not reload
    // it.
    m_gestion.recharger();
    afficherLignes();
}

SourcesManagementSection::Ligne SourcesManagementSection::ligne(const QString& nom) const
{
    // In a row that is found, noteDirect is still null unless the source is "Direct", the only one
    // given that label.
    Ligne l;
    for (int i = 0; i < m_lignes->count(); ++i) {
        QWidget* w = m_lignes->itemAt(i)->widget();
        if (w && w->property(kNomSource).toString() == nom) {
            l.ligne = w;
            // These names must match the ones set in creerLigne. A mismatch gives null here, and
            // actualiserUtilisations uses the count label and the trash button without testing
            // them.
            l.badge = w->findChild<QLabel*>(QStringLiteral("badge"));
            l.utilisations = w->findChild<QLabel*>(QStringLiteral("utilisations"));
            l.noteDirect = w->findChild<QLabel*>(QStringLiteral("note-direct"));
            l.versement = w->findChild<QCheckBox*>(QStringLiteral("versement"));
            l.collecte = w->findChild<QCheckBox*>(QStringLiteral("collecte"));
            l.couleur = w->findChild<QToolButton*>(QStringLiteral("couleur"));
            l.renommer = w->findChild<QPushButton*>(QStringLiteral("renommer"));
            l.supprimer = w->findChild<QPushButton*>(QStringLiteral("supprimer"));
            break;
        }
    }
    return l;
}

QStringList SourcesManagementSection::nomsAffiches() const
{
    QStringList noms;
    for (int i = 0; i < m_lignes->count(); ++i) {
        // The names come in the order of the rows on screen.
        if (QWidget* w = m_lignes->itemAt(i)->widget(); w && w->property(kNomSource).isValid())
            noms.append(w->property(kNomSource).toString());
    }
    return noms;
}

void SourcesManagementSection::demanderSuppression(const QString& nom)
{
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Supprimer cette source ?");
    demande.text = GestionSources::messageSuppression(nom);
    demande.buttons = {{QStringLiteral("Supprimer"), AlertRequest::Role::Destructive},
                       {QStringLiteral("Annuler"), AlertRequest::Role::Cancel}};
    // The answer is the position of the button in the list above, 0 being "Supprimer". Any other
    // answer leaves the source alone, so reordering the buttons means changing this test.
    if (alerts::presenter().showAlert(demande) != 0)
        return;
    m_gestion.supprimer(nom);
    afficherLignes();
}

// A change of name, flag or colour is not patched into its row: the whole set is replaced. A
// pointer obtained from ligne() before this call must be asked for again.
void SourcesManagementSection::afficherLignes()
{
    settingssection::viderLignes(m_lignes);
    QWidget* parent = m_lignes->parentWidget();
    for (const customsource::CustomSource& source : m_gestion.sources()) {
        // Each row is followed by a separator, the last one included: three sources make six items
        // in the layout.
        m_lignes->addWidget(creerLigne(source, parent));
        m_lignes->addWidget(settingssection::separateur(parent));
    }
    // creerLigne leaves the count labels empty, so this call must come after the loop.
    actualiserUtilisations();
}

// Makes the row without placing it; afficherLignes adds it to the layout. The handlers capture the
// name by value because they run after this method has returned, when the source passed in may no
// longer exist.
QWidget* SourcesManagementSection::creerLigne(const customsource::CustomSource& source, QWidget* parent)
{
    const QString nom = source.name;
    const bool direct = GestionSources::estDirect(nom);
    const QColor couleur = colors::toQColor(sourcesreservation::couleurSource(nom));
    const QColor gris = colors::systeme(CouleurSysteme::gris);

    auto* ligne = new QWidget(parent);
    ligne->setProperty(kNomSource, nom);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 3, 0, 3);
    rangee->setSpacing(12);

    QColor fond = couleur;
    fond.setAlphaF(0.18f);
    QLabel* badge = textstyle::labelSurFond(
        nom, 11, QFont::Medium, textstyle::primaire(),
        QStringLiteral("QLabel { background: %1; border-radius: 4px; }").arg(rgba(fond)), ligne);
    badge->setObjectName(QStringLiteral("badge"));
    badge->setAlignment(Qt::AlignCenter);
    // The fixed width makes the counts start at the same place in each row, whatever the length of
    // the name.
    badge->setFixedWidth(100);
    badge->setContentsMargins(0, 2, 0, 2);
    rangee->addWidget(badge, 0, Qt::AlignVCenter);

    QLabel* utilisations = textstyle::label(QString(), 12, QFont::Normal, settingssection::grisFonce(), ligne);
    utilisations->setObjectName(QStringLiteral("utilisations"));
    rangee->addWidget(utilisations, 0, Qt::AlignVCenter);
    if (direct) {
        QLabel* note = textstyle::label(QStringLiteral("Utilisée pour les contrats et factures"), 11, QFont::Normal,
                                        settingssection::grisFonce(), ligne);
        note->setObjectName(QStringLiteral("note-direct"));
        // It may take two lines, so that the row fits the 800-point window,
        // or more in a narrower one: the row grows to the lines (eventFilter).
        note->setWordWrap(true);
        note->installEventFilter(this);
        rangee->addWidget(note, 0, Qt::AlignVCenter);
    }
    rangee->addStretch(1);

    // "Direct" is paid directly and its tourist tax invoiced by the owner: both boxes stay as they are.
    const auto caseACocher = [&](const QString& texte, const QString& objet, bool coche, const QString& infoBulle,
                                 void (GestionSources::*definir)(const QString&, bool)) {
        auto* boite = new QCheckBox(texte, ligne);
        boite->setObjectName(objet);
        boite->setFont(fonts::systeme(12));
        boite->setChecked(coche);
        boite->setEnabled(!direct);
        boite->setToolTip(infoBulle);
        // clicked is not emitted by setChecked, so filling in the box stores nothing. The method
        // pointer, which says which flag to store, is copied into the handler because the
        // parameters are gone by the time of the click.
        connect(boite, &QCheckBox::clicked, this, [this, nom, definir](bool valeur) {
            (m_gestion.*definir)(nom, valeur);
            afficherLignes();
        });
        rangee->addWidget(boite, 0, Qt::AlignVCenter);
    };
    caseACocher(QStringLiteral("Versement"), QStringLiteral("versement"), source.versementPlateforme,
                GestionSources::infoBulleVersement(direct), &GestionSources::definirVersement);
    caseACocher(QStringLiteral("Collecte TS"), QStringLiteral("collecte"), source.collecteTaxeSejour,
                GestionSources::infoBulleCollecte(direct), &GestionSources::definirCollecte);

    auto* menuCouleur = new QToolButton(ligne);
    menuCouleur->setObjectName(QStringLiteral("couleur"));
    menuCouleur->setText(QStringLiteral("Couleur"));
    menuCouleur->setFont(fonts::systeme(12));
    menuCouleur->setAutoRaise(true);
    menuCouleur->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    menuCouleur->setPopupMode(QToolButton::InstantPopup);
    QColor pastilleCouleur = couleur;
    pastilleCouleur.setAlphaF(0.5f);
    menuCouleur->setIcon(pastille(pastilleCouleur, devicePixelRatioF()));
    menuCouleur->setIconSize(QSize(14, 14));
    auto* menu = new QMenu(menuCouleur);
    for (const PaletteEntry& entree : Palette::paletteSources()) {
        QAction* action = menu->addAction(pastille(colors::toQColor(entree.colour), devicePixelRatioF()), entree.label);
        // The label is only shown in the menu; the key is what definirCouleur receives.
        const QString cle = entree.key;
        connect(action, &QAction::triggered, this, [this, nom, cle] {
            m_gestion.definirCouleur(nom, cle);
            afficherLignes();
        });
    }
    menuCouleur->setMenu(menu);
    rangee->addWidget(menuCouleur, 0, Qt::AlignVCenter);

    // Colour and state go together: grey and disabled for "Direct", coral and active for the other
    // sources.
    QPushButton* renommer = boutonSymbole(QStringLiteral("pencil"), direct ? gris : settingssection::corail(),
                                          QStringLiteral("renommer"), ligne);
    renommer->setEnabled(!direct);
    // The old name stays captured in the inner callback, since the renaming needs both names once
    // the sheet hands over the new one.
    connect(renommer, &QPushButton::clicked, this, [this, nom] {
        auto* sheet = new RenameSourceSheet(
            nom,
            [this, nom](const QString& nouveau) {
                m_gestion.renommerSourceEtReservations(nom, nouveau);
                afficherLignes();
            },
            window());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    });
    rangee->addWidget(renommer, 0, Qt::AlignVCenter);

    // Its colour and state follow the use count (actualiserUtilisations),
    // given at once: each change of colour sets the button's style again.
    const bool supprimable =
        GestionSources::utilisationsDe(m_gestion.utilisations(), nom) == 0 && !GestionSources::estDirect(nom);
    // actualiserUtilisations applies the same rule. The two must stay alike, or a button just made
    // would be restyled at once.
    QPushButton* supprimer = boutonSymbole(QStringLiteral("trash"), supprimable ? settingssection::corail() : gris,
                                           QStringLiteral("supprimer"), ligne);
    supprimer->setEnabled(supprimable);
    // Marks the button as already styled for its state, so that the refresh at the end of
    // afficherLignes can skip it.
    supprimer->setProperty("initialise", true);
    connect(supprimer, &QPushButton::clicked, this, [this, nom] { demanderSuppression(nom); });
    rangee->addWidget(supprimer, 0, Qt::AlignVCenter);
    return ligne;
}

void SourcesManagementSection::actualiserUtilisations()
{
    // The counts are taken once for all rows, then each name is looked up in the result.
    const QHash<QString, int> utilisations = m_gestion.utilisations();
    const QColor gris = colors::systeme(CouleurSysteme::gris);
    for (const QString& nom : nomsAffiches()) {
        const Ligne l = ligne(nom);
        const int n = GestionSources::utilisationsDe(utilisations, nom);
        l.utilisations->setText(GestionSources::texteUtilisations(n));
        const bool supprimable = n == 0 && !GestionSources::estDirect(nom);
        // A count going from 0 to 2 changes the state: the button is disabled and turns grey. From
        // 2 to 3 only the text changes, and the style is not set again.
        if (l.supprimer->isEnabled() == supprimable && l.supprimer->property("initialise").toBool())
            continue;
        l.supprimer->setProperty("initialise", true);
        l.supprimer->setEnabled(supprimable);
        colorerBoutonSymbole(l.supprimer, QStringLiteral("trash"), supprimable ? settingssection::corail() : gris);
    }
}
