/*
 * Paints the selector by hand and sizes it to the accommodation's name, which takes one or two
 * lines. actualiser() is the entry point after a change of selection or list: it works out the
 * name, then the height, then asks for a repaint. Measuring and painting both break the name with
 * lignesNom() at the width given by largeurTexte(), so the reserved height matches the lines
 * drawn. A click builds a fresh menu, whose actions change the shared GiteSelection and not this
 * widget; the new name shows once actualiser() is called again.
 */
#include "app/SelecteurHebergement.h"

#include "app/FiltreHebergement.h"
#include "model/GiteSelection.h"
#include "model/Palette.h"
#include "model/Settings.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>

namespace {
// heightForWidth(), largeurTexte() and paintEvent() share these measures. A spacing added to the
// painting alone would push the last line out of the height reserved for it.
constexpr double kMargeH = 12;
constexpr double kMargeV = 10;
constexpr double kEspaceLignes = 3;
constexpr double kEspaceChevron = 8;
constexpr double kEspaceMin = 4;
constexpr double kTailleChevron = 10;
constexpr double kRayon = 8;
// The sidebar's width less the selector's margins.
constexpr int kLargeurParDefaut = 235 - 32;
const QString kTitre = QStringLiteral("Hébergement actif");

QFont policeTitre()
{
    return fonts::systeme(10, QFont::Bold);
}
QFont policeNom()
{
    return fonts::systeme(12, QFont::DemiBold);
}

// In a menu item's title "&" marks a shortcut letter: a name typed by the
// owner must be shown as typed.
QString titreMenu(const QString& nom)
{
    // For example "Mer & Lac" becomes "Mer && Lac", which the menu displays as "Mer & Lac"; left
    // single, the sign would vanish from the title.
    QString t = nom;
    t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return t;
}
} // namespace

SelecteurHebergement::SelecteurHebergement(GiteSelection& selection, std::function<QList<Settings*>()> gites,
                                           QWidget* parent)
    : QAbstractButton(parent), m_selection(selection), m_gites(std::move(gites))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The Tab key reaches the selector, while a mouse click does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &SelecteurHebergement::ouvrirMenu);
    actualiser();
}

void SelecteurHebergement::actualiser()
{
    // The name comes first because the height depends on it. The explicit update() covers a new
    // name that leaves the height unchanged and so causes no resize.
    m_nom = filtrehebergement::nomGiteActif(m_gites(), m_selection.selectedID());
    setAccessibleName(kTitre + QStringLiteral(" : ") + m_nom);
    ajusterHauteur();
    update();
}

void SelecteurHebergement::ajusterHauteur()
{
    // One or two lines of name: the height follows the name at the width given.
    setFixedHeight(heightForWidth(width() > 0 ? width() : kLargeurParDefaut));
}

void SelecteurHebergement::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // ajusterHauteur() changes the height and so brings another resize event; testing the width
    // alone stops that one from starting the work again.
    if (event->size().width() != event->oldSize().width())
        ajusterHauteur();
}

void SelecteurHebergement::setPageParametres(bool pageParametres)
{
    setEnabled(!pageParametres);
    setToolTip(pageParametres ? kAideDesactive : QString());
}

QMenu* SelecteurHebergement::construireMenu()
{
    // The previous menu goes with its actions and their closures, so a pointer returned by an
    // earlier call must not be used after this one.
    delete m_menu;
    m_menu = new QMenu(this);
    const QIcon coche = symbols::icone(QStringLiteral("checkmark"), textstyle::primaire(), 14);
    // A transparent icon as large as the check mark keeps the titles aligned whether or not they
    // are checked.
    QPixmap vide(14, 14);
    vide.fill(Qt::transparent);
    const QIcon sansCoche(vide);
    const QString id = m_selection.selectedID();

    QAction* tous =
        m_menu->addAction(id == GiteSelection::kTous ? coche : sansCoche, QStringLiteral("Tous les hébergements"));
    connect(tous, &QAction::triggered, this, [this] { filtrehebergement::afficherTousLesHebergements(m_selection); });
    m_menu->addSeparator();
    for (Settings* gite : m_gites()) {
        // The test for an empty id keeps an accommodation without one from appearing checked when
        // the selected id is empty too.
        const bool actif = !gite->giteID().isEmpty() && gite->giteID() == id;
        QAction* action = m_menu->addAction(actif ? coche : sansCoche, titreMenu(gite->nomAffiche()));
        action->setData(gite->giteID());
        // Accommodations are told apart by their record, not by their id.
        connect(action, &QAction::triggered, this, [this, gite] {
            // The menu can stay open while data changes: a record that no longer has a context is
            // not selected.
            if (gite->context())
                filtrehebergement::choisirHebergement(m_selection, *gite);
        });
    }
    return m_menu;
}

void SelecteurHebergement::ouvrirMenu()
{
    // popup() returns at once, with the menu's corner at the selector's bottom left; the choice
    // arrives later through the actions.
    construireMenu()->popup(mapToGlobal(QPoint(0, height())));
}

double SelecteurHebergement::largeurTexte(double largeurTotale) const
{
    // At a width of 203 this leaves 203 - 24 - 8 - 4 - 10 = 157 for the text. The floor of 1 keeps
    // the line width positive when the widget is narrower than its margins.
    return qMax(1.0, largeurTotale - 2 * kMargeH - kEspaceChevron - kEspaceMin - kTailleChevron);
}

QStringList SelecteurHebergement::lignesNom(double largeur) const
{
    // At most two lines, the second one cut with an ellipsis.
    QTextLayout layout(m_nom, policeNom());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lignes;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(largeur);
        if (lignes.size() == 1) {
            // The second line receives the whole rest of the name and not just what the layout
            // fitted there: elidedText() has to see the excess to add its ellipsis. simplified()
            // turns any line break in that rest into a space.
            lignes.append(QFontMetrics(policeNom())
                              .elidedText(m_nom.mid(line.textStart()).simplified(), Qt::ElideRight, int(largeur)));
            break;
        }
        lignes.append(m_nom.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // There is at least one line in the result, so the height keeps room for the name even when it
    // is blank.
    if (lignes.isEmpty())
        lignes.append(QString());
    return lignes;
}

int SelecteurHebergement::heightForWidth(int width) const
{
    const double lignes = double(lignesNom(largeurTexte(width)).size());
    return qCeil(2 * kMargeV + QFontMetricsF(policeTitre()).height() + kEspaceLignes +
                 lignes * QFontMetricsF(policeNom()).height());
}

QSize SelecteurHebergement::sizeHint() const
{
    const int largeur = width() > 0 ? width() : kLargeurParDefaut;
    return QSize(largeur, heightForWidth(largeur));
}

void SelecteurHebergement::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void SelecteurHebergement::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    // The half-pixel inset centres the one-pixel outline on pixel rows, so it stays sharp and
    // inside the widget.
    const QRectF cadre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forme;
    forme.addRoundedRect(cadre, kRayon, kRayon);
    painter.fillPath(forme, QColor::fromRgbF(1, 1, 1, 0.08f));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.15f), 1));
    painter.drawPath(forme);

    const double largeur = largeurTexte(width());
    double y = kMargeV;
    const QFontMetricsF mTitre(policeTitre());
    painter.setFont(policeTitre());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(kMargeH, y, largeur, mTitre.height()), Qt::AlignLeft | Qt::AlignVCenter, kTitre.toUpper());
    y += mTitre.height() + kEspaceLignes;

    const QFontMetricsF mNom(policeNom());
    painter.setFont(policeNom());
    painter.setPen(colors::toQColor(Palette::lightCoral()));
    for (const QString& ligne : lignesNom(largeur)) {
        painter.drawText(QRectF(kMargeH, y, largeur, mNom.height()), Qt::AlignLeft | Qt::AlignVCenter, ligne);
        y += mNom.height();
    }

    // At a width of 203 the chevron starts at 181 and the text ends at 169, which leaves the 8 + 4
    // between them that largeurTexte() set aside.
    const QRectF chevron(width() - kMargeH - kTailleChevron, height() / 2.0 - kTailleChevron / 2, kTailleChevron,
                         kTailleChevron);
    symbols::dessiner(painter, QStringLiteral("chevron.up.chevron.down"), chevron, QColor::fromRgbF(1, 1, 1, 0.6f));
}
