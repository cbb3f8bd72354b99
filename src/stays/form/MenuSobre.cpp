/*
 * A combo box that paints itself and shows a text set separately from its selected entry. Entries
 * are held here and mirrored in the model, so an index means the same in both. Selections made by
 * the program are silent; the owner's choice arrives through activated() and leaves, queued, as
 * valeurChoisie() with the entry's value. Size hints are cached in two levels, the widest entry
 * and the whole size, and whatever changes the text, the entries or the font must reset the level
 * concerned.
 */
#include "stays/form/MenuSobre.h"

#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMarge = 9;
constexpr double kEcart = 6;
constexpr double kEspaceMinimum = 4;
constexpr double kChevron = 10;
constexpr double kRayon = 6;

QColor blanc(double niveau)
{
    return QColor::fromRgbF(float(niveau), float(niveau), float(niveau));
}

// The width of an entry's text in one font, kept across pickers: the guest
// picker lists the whole directory each time the form opens.
double largeurTexte(const QFont& police, const QFontMetricsF& fm, const QString& texte)
{
    // Shared by all pickers and valid for one font at a time: another font, or more than 200000
    // texts, empties the table.
    static QFont policeMesuree;
    static QHash<QString, double> largeurs;
    if (police != policeMesuree || largeurs.size() > 200000) {
        policeMesuree = police;
        largeurs.clear();
    }
    auto it = largeurs.constFind(texte);
    if (it == largeurs.cend())
        it = largeurs.insert(texte, fm.horizontalAdvance(texte));
    return *it;
}

} // namespace

ApparenceMenuSobre apparenceMenuSobre(bool actif)
{
    return {actif ? blanc(1.0) : blanc(0.97), actif ? blanc(0.1) : blanc(0.55), actif ? blanc(0.4) : blanc(0.65),
            QColor::fromRgbF(0.851f, 0.835f, 0.812f)};
}

MenuSobre::MenuSobre(QWidget* parent) : QComboBox(parent)
{
    // The list is made when it first opens (a form holds many pickers the
    // owner never opens): no size policy of the combo box's own, which would
    // make it at once to adjust a size this picker computes itself.
    setFont(fonts::systeme(13));
    // Focus by Tab or click but not by the wheel, in keeping with wheelEvent().
    setFocusPolicy(Qt::StrongFocus);
    m_modele = new ModeleEntrees(this);
    setModel(m_modele);
    // The choice reaches the caller after the list has closed and the combo
    // box is done with its own bookkeeping.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_entrees.size() || m_entrees[index].separateur)
            return;
        // The value is copied now because the entries may be replaced before the queued call runs,
        // when the index could mean another entry. With `this` as context, the call is dropped if
        // the picker is destroyed first.
        const QVariant valeur = m_entrees[index].valeur;
        QMetaObject::invokeMethod(
            this, [this, valeur] { Q_EMIT valeurChoisie(valeur); }, Qt::QueuedConnection);
    });
}

QList<MenuSobre::Entree> MenuSobre::entreesNommees(const QStringList& noms, const QString& tagAutre)
{
    QList<Entree> entrees;
    // A name serves as both the text and the value.
    for (const QString& nom : noms)
        entrees.append({nom, nom});
    if (!tagAutre.isEmpty()) {
        entrees.append(separateur());
        entrees.append({QStringLiteral("Autre…"), tagAutre});
    }
    return entrees;
}

void MenuSobre::afficher(const QVariant& valeur, const QString& texte)
{
    // The text is set even when no entry has that value, so a value absent from the list can still
    // be shown.
    selectionnerValeur(valeur);
    setTexte(texte);
}

void MenuSobre::setTexte(const QString& texte)
{
    if (texte == m_texte)
        return;
    m_texte = texte;
    // The widest entry does not depend on the shown text, so its cached width stays.
    m_taille.reset();
    updateGeometry();
    update();
}

void MenuSobre::definirEntrees(const QList<Entree>& entrees)
{
    if (entrees == m_entrees)
        return;
    const QSignalBlocker bloque(this);
    // Read before the entries are replaced, since the current index refers to the old list. The
    // choice is then found again by value: it follows an entry that has moved, and becomes none if
    // the entry is gone.
    const QVariant actuelle = currentIndex() >= 0 ? m_entrees.value(currentIndex()).valeur : QVariant();
    m_entrees = entrees;
    m_modele->remplacer(m_entrees);
    selectionnerValeur(actuelle);
    m_largeurEntrees.reset();
    m_taille.reset();
    updateGeometry();
}

void MenuSobre::setTailleSelonEntrees(bool selonEntrees)
{
    if (selonEntrees == m_tailleSelonEntrees)
        return;
    m_tailleSelonEntrees = selonEntrees;
    m_largeurEntrees.reset();
    m_taille.reset();
    updateGeometry();
}

void MenuSobre::selectionnerValeur(const QVariant& valeur)
{
    // When called from definirEntrees() signals are already blocked; leaving here restores that
    // state rather than unblocking them.
    const QSignalBlocker bloque(this);
    int index = -1;
    // An invalid value selects nothing; among entries of equal value the first is taken.
    if (valeur.isValid()) {
        for (qsizetype i = 0; i < m_entrees.size(); ++i) {
            if (!m_entrees[i].separateur && m_entrees[i].valeur == valeur) {
                index = int(i);
                break;
            }
        }
    }
    setCurrentIndex(index);
}

void MenuSobre::choisir(int index)
{
    setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), so it is emitted here to take the same path as
    // a click: valeurChoisie() follows later, from the event loop, and not at all for a separator.
    Q_EMIT activated(index);
}

QSize MenuSobre::sizeHint() const
{
    if (m_taille)
        return *m_taille;
    const QFontMetricsF fm(font());
    // Measured once per list and font; it stays 0 when the size follows the shown text alone.
    if (!m_largeurEntrees) {
        double entrees = 0;
        const QFont police = font();
        if (m_tailleSelonEntrees) {
            for (const Entree& e : m_entrees)
                entrees = std::max(entrees, largeurTexte(police, fm, e.texte));
        }
        m_largeurEntrees = entrees;
    }
    const double texte = std::max(fm.horizontalAdvance(m_texte), *m_largeurEntrees);
    // The fixed parts add 44 to the text: a text 100.2 wide gives 144.2, rounded up to 145 so that
    // it is not elided.
    const double largeur = kMarge + texte + kEcart + kEspaceMinimum + kEcart + kChevron + kMarge;
    const double hauteur = std::max(double(kHauteurMinimum), std::ceil(fm.height()) + 8);
    m_taille = QSize(int(std::ceil(largeur)), int(hauteur));
    return *m_taille;
}

int MenuSobre::largeurPourTexte(const QString& texte) const
{
    // Must remain the same sum as in sizeHint(), or a width reserved for a text would not match
    // the picker's own.
    const double largeur =
        kMarge + QFontMetricsF(font()).horizontalAdvance(texte) + kEcart + kEspaceMinimum + kEcart + kChevron + kMarge;
    return int(std::ceil(largeur));
}

QSize MenuSobre::minimumSizeHint() const
{
    // Room for the margins and the chevron only, 28 pixels: the text may disappear entirely.
    return {int(kMarge + kChevron + kMarge), kHauteurMinimum};
}

void MenuSobre::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // Both widths were measured in the old font.
        m_largeurEntrees.reset();
        m_taille.reset();
    }
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    // The combo box would make its list only to give it the font.
    if (event->type() == QEvent::FontChange && !entreeschoix::listeFaite(*this)) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void MenuSobre::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the form: passing over a picker changes nothing.
    event->ignore();
}

void MenuSobre::paintEvent(QPaintEvent*)
{
    const ApparenceMenuSobre a = apparenceMenuSobre(isEnabled());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF cadre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forme;
    forme.addRoundedRect(cadre, kRayon, kRayon);
    p.fillPath(forme, a.fond);
    // The keyboard focus shows as the outline in the highlight colour.
    p.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : a.bordure, 1));
    p.drawPath(forme);

    const QRectF zone = QRectF(rect()).adjusted(kMarge, 0, -kMarge, 0);
    const QRectF chevron(zone.right() - kChevron, zone.center().y() - kChevron / 2, kChevron, kChevron);
    // Takes off the same 44 as sizeHint() adds: in a width of 200 the chevron starts at 181 and
    // the text runs from 9 to 165, which is 156.
    const QRectF texte(zone.left(), zone.top(),
                       std::max(0.0, chevron.left() - 2 * kEcart - kEspaceMinimum - zone.left()), zone.height());
    p.setFont(font());
    p.setPen(a.texte);
    const QString elide = QFontMetricsF(font()).elidedText(m_texte, Qt::ElideRight, texte.width());
    p.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elide);
    symbols::dessiner(p, QStringLiteral("chevron.down"), chevron.adjusted(1, 1, -1, -1), a.chevron);
}
