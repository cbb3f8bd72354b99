/*
 * Draws a settings card as a column: a title band, a divider, then a body widget whose layout
 * callers fill through contenu(). The base class paints the card and its shadow, and paintEvent
 * then lays the band's tint on top. The column is inset by the shadow's margin, so nothing in it
 * covers the shadow. The settingssection helpers give the page's other cards the same colours,
 * texts and dividers.
 */
#include "settings/SettingsSection.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Separateur.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Room kept around the card for its shadow.
constexpr int kOmbre = 3;
// Shared by the card's corners and the clip in paintEvent: were they to differ, the tint would
// spill past the corners or leave a gap in them.
constexpr double kRayon = 10;
} // namespace

namespace settingssection {

QColor grisFonce()
{
    return colors::toQColor(Palette::darkGray());
}

QColor corail()
{
    return colors::toQColor(Palette::coral());
}

QLabel* texteGris(const QString& texte, double taille, QWidget* parent)
{
    QLabel* label = textstyle::label(texte, taille, QFont::Normal, grisFonce(), parent);
    label->setWordWrap(true);
    return label;
}

QWidget* separateur(QWidget* parent)
{
    return separateur::creer(parent);
}

void viderLignes(QVBoxLayout* lignes)
{
    // The rows go later: this may run from the click of one of their buttons.
    while (QLayoutItem* item = lignes->takeAt(0)) {
        // takeAt hands the item over, so it is deleted here; a spacer has no widget and loses only
        // its item.
        if (QWidget* w = item->widget()) {
            w->hide();
            // Detached at once, the row is out of its parent before the event loop deletes it, so
            // new rows can be added straight away.
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace settingssection

SettingsSection::SettingsSection(const QString& titre, const QString& symbole, QWidget* parent)
    : CadreCarte(ApparenceCarte::pleine(kRayon)
                     .avecContour(cadrecarte::contourPrimaire(0.28))
                     .avecOmbre(kOmbre, 3, 1)
                     .avecRetrait(kOmbre),
                 parent)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(kOmbre, kOmbre, kOmbre, kOmbre);
    colonne->setSpacing(0);

    m_bande = new QWidget(this);
    auto* bande = new QHBoxLayout(m_bande);
    bande->setContentsMargins(16, 10, 16, 10);
    bande->setSpacing(8);
    auto* icone = new QLabel(m_bande);
    icone->setPixmap(symbols::image(symbole, 15, settingssection::corail(), devicePixelRatioF()));
    bande->addWidget(icone, 0, Qt::AlignVCenter);
    m_titre = textstyle::label(titre, 14, QFont::Bold, textstyle::primaire(), m_bande);
    bande->addWidget(m_titre, 0, Qt::AlignVCenter);
    bande->addStretch(1);
    colonne->addWidget(m_bande);
    colonne->addWidget(settingssection::separateur(this));

    auto* corps = new QWidget(this);
    m_contenu = new QVBoxLayout(corps);
    m_contenu->setContentsMargins(16, 12, 16, 12);
    m_contenu->setSpacing(0);
    colonne->addWidget(corps);
    // With Maximum the size hint is the upper limit: spare page height does not stretch the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setCopieeDUneImage(true);
}

QWidget* SettingsSection::corps() const
{
    return m_contenu->parentWidget();
}

void SettingsSection::paintEvent(QPaintEvent* event)
{
    CadreCarte::paintEvent(event);
    // The band is tinted inside the card's rounded shape; translucent, it
    // leaves the outline visible under it.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    // The local path hides the inherited forme(), hence the explicit this.
    forme.addRoundedRect(this->forme(), kRayon, kRayon);
    p.setClipPath(forme);
    // QRect::bottom() is the last row inside, so 1 is added: a band at y 3, 40 high, has bottom 42
    // and the fill is 43 high, from the widget's top to the band's end.
    p.fillRect(QRectF(0, 0, width(), m_bande->geometry().bottom() + 1), colors::toQColor(Palette::coral(), 0.06));
}
