/*
 * Implements the small controls the cards share: a menu that reuses measured sizes, a menu tied to
 * a text of the record, a pair of arrows and a capacity counter. The controls tied to the record
 * follow one path: a user action writes the record, the owner's callback runs, and the control is
 * then redrawn from the record. The arrows know nothing of the record and only signal their new
 * value. Menu sizes sit in one table shared by all the menus, keyed by what a size depends on.
 */
#include "accommodations/cards/ControlesCarte.h"

#include "accommodations/cards/Capacite.h"
#include "accommodations/cards/Classement.h"
#include "model/Settings.h"
#include "ui/BoutonSymbole.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What a combo box's sizes depend on.
QString formeMenu(const QComboBox& menu, bool minimum)
{
    // The minimum flag is part of the key because both sizes of a menu go into the same table. The
    // fifth field packs three properties into bits: a framed, non-editable, left-to-right menu
    // gives 0 | 2 | 0 = 2. Anything new that affects a menu's size has to be added here, or menus
    // that differ would share a size.
    QString forme = QStringLiteral("%1|%2|%3|%4|%5|%6x%7|%8|%9")
                        .arg(minimum)
                        .arg(menu.font().key())
                        .arg(int(menu.sizeAdjustPolicy()))
                        .arg(menu.minimumContentsLength())
                        .arg(int(menu.isEditable()) | int(menu.hasFrame()) << 1 | int(menu.layoutDirection()) << 2)
                        .arg(menu.iconSize().width())
                        .arg(menu.iconSize().height())
                        .arg(menu.style()->name(), menu.placeholderText());
    // The null character before each text keeps the item boundaries: "ab", "c" and "a", "bc" give
    // different keys.
    for (int i = 0; i < menu.count(); ++i)
        forme += QChar(0) + menu.itemText(i);
    return forme;
}

// The table has no lock, so it belongs to the GUI thread, like the widgets that use it.
QHash<QString, QSize>& taillesMenus()
{
    static QHash<QString, QSize> tailles;
    return tailles;
}
constexpr qsizetype kTaillesRetenues = 512;

} // namespace

MenuCarte::MenuCarte(const QFont& police, QWidget* parent) : QComboBox(parent)
{
    // setFont() delivers its FontChange event before returning, so the flag has to stand only
    // around this call.
    m_construction = true;
    setFont(police);
    m_construction = false;
}

QSize MenuCarte::sizeHint() const
{
    return mesure(false);
}

QSize MenuCarte::minimumSizeHint() const
{
    return mesure(true);
}

QSize MenuCarte::mesure(bool minimum) const
{
    // Polishing can change the font, and the key contains the font, so this comes before the key
    // is made.
    ensurePolished();
    for (int i = 0; i < count(); ++i) {
        // An icon is measured with its item: the menus of the cards have none.
        if (!itemIcon(i).isNull())
            return minimum ? QComboBox::minimumSizeHint() : QComboBox::sizeHint();
    }
    QHash<QString, QSize>& tailles = taillesMenus();
    const QString forme = formeMenu(*this, minimum);
    const auto connue = tailles.constFind(forme);
    if (connue != tailles.constEnd())
        return *connue;
    const QSize taille = minimum ? QComboBox::minimumSizeHint() : QComboBox::sizeHint();
    // At 512 entries the whole table is emptied and the new size becomes the first entry. Losing
    // entries costs only a new measurement.
    if (tailles.size() >= kTaillesRetenues)
        tailles.clear();
    tailles.insert(forme, taille);
    return taille;
}

void MenuCarte::changeEvent(QEvent* event)
{
    // Other fonts installed: every menu measures anew.
    if (event->type() == QEvent::ApplicationFontChange)
        taillesMenus().clear();
    // Nothing measured the new menu yet, and its list takes the menu's font
    // when it is made.
    if (event->type() == QEvent::FontChange && m_construction) {
        // Steps over QComboBox's handler but keeps QWidget's. Font changes after construction take
        // the full path below.
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

MenuOptions::MenuOptions(const QStringList& options, std::function<QString()> lire,
                         std::function<void(const QString&)> choisir, std::function<void()> onChange, int largeur,
                         QWidget* parent)
    : MenuCarte(fonts::systeme(13), parent), m_lire(std::move(lire))
{
    setFixedWidth(largeur);
    addItems(options);
    // activated comes from the user's pick, not from setCurrentIndex(), so a refresh never stores
    // anything. The final refresh shows what the record holds after storing, whatever was picked.
    connect(this, &QComboBox::activated, this,
            [this, choisir = std::move(choisir), onChange = std::move(onChange)](int index) {
                choisir(itemText(index));
                if (onChange)
                    onChange();
                actualiser();
            });
    actualiser();
}

void MenuOptions::actualiser()
{
    // A text that matches no option gives -1 and leaves the current choice in place.
    const int index = findText(m_lire(), Qt::MatchExactly);
    if (index >= 0 && index != currentIndex())
        setCurrentIndex(index);
}

MenuOptions* creerClassementPicker(Settings& gite, std::function<void()> onChange, QWidget* parent)
{
    // The functions hold the Settings by reference, so it must outlive the menu.
    return new MenuOptions(
        classement::optionsClassement(), [&gite] { return classement::classementAffiche(gite); },
        [&gite](const QString& option) { classement::choisirClassement(gite, option); }, std::move(onChange), 200,
        parent);
}

namespace {

QToolButton* flecheStepper(Qt::ArrowType fleche, QWidget* parent)
{
    auto* bouton = new QToolButton(parent);
    bouton->setArrowType(fleche);
    bouton->setFixedSize(18, 11);
    bouton->setAutoRaise(false);
    bouton->setFocusPolicy(Qt::NoFocus);
    return bouton;
}

QToolButton* boutonRond(QWidget* parent)
{
    auto* bouton = new BoutonSymbole(parent);
    bouton->setIconSize(QSize(16, 16));
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setFocusPolicy(Qt::NoFocus);
    return bouton;
}

// The symbol at a given opacity (the symbol table draws opaque colours).
QIcon iconeAttenuee(const QString& nom, const QColor& couleur, double opacite)
{
    QPixmap source = symbols::image(nom, 16, couleur, 2.0);
    QPixmap pale(source.size());
    // Set before painting so that both pixmaps measure the same in painter units: at ratio 2, a
    // 32-pixel source covers 16 units and fills the copy exactly.
    pale.setDevicePixelRatio(source.devicePixelRatio());
    // A new pixmap's content is undefined, and the source is blended over it.
    pale.fill(Qt::transparent);
    QPainter p(&pale);
    p.setOpacity(opacite);
    p.drawPixmap(0, 0, source);
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    QIcon icone;
    // The disabled look is ours, not the style's.
    icone.addPixmap(pale, QIcon::Normal);
    icone.addPixmap(pale, QIcon::Disabled);
    return icone;
}

} // namespace

Stepper::Stepper(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_valeur(minimum)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    m_plus = flecheStepper(Qt::UpArrow, this);
    m_moins = flecheStepper(Qt::DownArrow, this);
    colonne->addWidget(m_plus);
    colonne->addWidget(m_moins);
    connect(m_plus, &QToolButton::clicked, this, [this] { pas(1); });
    connect(m_moins, &QToolButton::clicked, this, [this] { pas(-1); });
    // Also sets the arrows' first state, so both buttons must exist by now: at the minimum, the
    // down arrow is disabled.
    setValeur(minimum);
}

void Stepper::setValeur(int valeur)
{
    // std::clamp requires the minimum not to exceed the maximum.
    m_valeur = std::clamp(valeur, m_minimum, m_maximum);
    m_plus->setEnabled(m_valeur < m_maximum);
    m_moins->setEnabled(m_valeur > m_minimum);
}

// Signals only a real move: with a maximum of 90, a step from 90 to 91 is clamped back to 90 and
// stays silent.
void Stepper::pas(int delta)
{
    const int avant = m_valeur;
    setValeur(m_valeur + delta);
    if (m_valeur != avant)
        Q_EMIT valeurChoisie(m_valeur);
}

CapacityStepper::CapacityStepper(Settings& gite, std::function<void()> onChange, const QColor& grisFonce,
                                 QWidget* parent)
    : QWidget(parent), m_gite(gite), m_onChange(std::move(onChange)), m_grisFonce(grisFonce)
{
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(6);
    m_moins = boutonRond(this);
    m_moins->setAccessibleName(QStringLiteral("Une personne de moins"));
    m_compte = textstyle::label(QString(), 13, QFont::Medium, textstyle::primaire(), this);
    m_compte->setFixedWidth(60);
    m_compte->setAlignment(Qt::AlignCenter);
    m_plus = boutonRond(this);
    m_plus->setAccessibleName(QStringLiteral("Une personne de plus"));
    m_plus->setIcon(iconeAttenuee(QStringLiteral("plus.circle.fill"), m_grisFonce, 1.0));
    ligne->addWidget(m_moins);
    ligne->addWidget(m_compte);
    ligne->addWidget(m_plus);
    // Shared by both buttons: the owner hears only of a real change, while the display is
    // refreshed in either case.
    const auto apres = [this](bool change) {
        if (change && m_onChange)
            m_onChange();
        actualiser();
    };
    connect(m_moins, &QToolButton::clicked, this, [this, apres] { apres(capacite::diminuer(m_gite)); });
    connect(m_plus, &QToolButton::clicked, this, [this, apres] { apres(capacite::augmenter(m_gite)); });
    actualiser();
}

QString CapacityStepper::texte() const
{
    return m_compte->text();
}

void CapacityStepper::actualiser()
{
    m_compte->setText(QString::number(m_gite.maxCapacity()) + QStringLiteral(" pers."));
    const bool moins = capacite::peutDiminuer(m_gite);
    m_moins->setEnabled(moins);
    // The icon is redrawn at each refresh because its look follows the state: the card's grey when
    // a person can be removed, a paler one at 0.4 opacity when not.
    m_moins->setIcon(iconeAttenuee(QStringLiteral("minus.circle.fill"), moins ? m_grisFonce : QColor(128, 128, 128),
                                   moins ? 1.0 : 0.4));
    m_plus->setEnabled(capacite::peutAugmenter(m_gite));
}
