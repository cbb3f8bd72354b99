/*
 * Lays out a title line with a help button above a card whose content the caller adds through
 * contenu(). The button runs basculerAide, which closes the help when it shows and otherwise
 * builds a new popup from textesAide() and places it beside the button. The popup lives only while
 * open: it deletes itself on close, and the guarded pointer to it then becomes null.
 */
#include "settings/SettingsSectionHeaderWithHelp.h"

#include "settings/SettingsSection.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Margin kept around the card for its shadow; the other distances here add or subtract it so that
// they are measured from the visible edge of the card.
constexpr int kOmbre = 4;

// A line of the help: "• ", the word between double asterisks in bold, then
// the rest, which wraps under itself.
QWidget* ligneAccentuee(const QString& texte, const QColor& couleur, QWidget* parent)
{
    // "• **Migrer** : Recopie…" splits into "• ", "Migrer" and " : Recopie…". value() gives an
    // empty string past the end, so a text without marks goes whole into the first label, which
    // does not wrap.
    const QStringList morceaux = texte.split(QStringLiteral("**"));
    auto* ligne = new QWidget(parent);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    rangee->addWidget(textstyle::label(morceaux.value(0), 12, QFont::Normal, couleur, ligne), 0, Qt::AlignTop);
    rangee->addWidget(textstyle::label(morceaux.value(1), 12, QFont::Bold, couleur, ligne), 0, Qt::AlignTop);
    QLabel* suite = textstyle::label(morceaux.value(2), 12, QFont::Normal, couleur, ligne);
    suite->setWordWrap(true);
    rangee->addWidget(suite, 1, Qt::AlignTop);
    return ligne;
}
} // namespace

SettingsSectionHeaderWithHelp::SettingsSectionHeaderWithHelp(const QString& titre, const QString& symbole,
                                                             QWidget* parent)
    : QWidget(parent)
{
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    // 6 here plus the card's own margin of 4 makes a visible gap of 10.
    colonne->setSpacing(10 - kOmbre);

    auto* ligne = new QHBoxLayout();
    ligne->setContentsMargins(kOmbre, 0, kOmbre, 0);
    ligne->setSpacing(8);
    auto* icone = new QLabel(this);
    icone->setPixmap(symbols::image(symbole, 16, settingssection::corail(), devicePixelRatioF()));
    ligne->addWidget(icone, 0, Qt::AlignVCenter);
    ligne->addWidget(textstyle::label(titre, 15, QFont::Bold, textstyle::primaire(), this), 0, Qt::AlignVCenter);
    m_aide = new QToolButton(this);
    m_aide->setObjectName(QStringLiteral("aide-stockage"));
    m_aide->setAutoRaise(true);
    m_aide->setCursor(Qt::PointingHandCursor);
    m_aide->setIcon(symbols::icone(QStringLiteral("questionmark.circle.fill"), settingssection::corail(), 14));
    m_aide->setIconSize(QSize(14, 14));
    m_aide->setToolTip(QStringLiteral("Afficher l'aide sur le stockage des données"));
    m_aide->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    connect(m_aide, &QToolButton::clicked, this, &SettingsSectionHeaderWithHelp::basculerAide);
    ligne->addWidget(m_aide, 0, Qt::AlignVCenter);
    ligne->addStretch(1);
    colonne->addLayout(ligne);

    auto* carte = new CadreCarte(ApparenceCarte::pleine(12)
                                     .avecContour(cadrecarte::contourPrimaire(0.28))
                                     .avecOmbre(kOmbre, 4, 2)
                                     .avecRetrait(kOmbre),
                                 this);
    m_contenu = new QVBoxLayout(carte);
    // The layout starts at the widget's edge, outside the shadow margin: 16 + 4 = 20 leaves 16
    // inside the visible card.
    m_contenu->setContentsMargins(16 + kOmbre, 8 + kOmbre, 16 + kOmbre, 8 + kOmbre);
    m_contenu->setSpacing(14);
    colonne->addWidget(carte);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QStringList SettingsSectionHeaderWithHelp::textesAide()
{
    // basculerAide reads these by position: 0 is the title, 1 a plain line, 2 and 3 lines with one
    // bold word between double asterisks. A change of order or number must be made there too.
    return {
        QStringLiteral("Aide — Stockage & NAS"),
        QStringLiteral("Par défaut, vos données résident dans ~/Documents/Tavronik/."),
        QStringLiteral("• **Migrer** : Recopie physiquement vos données vers un nouvel emplacement."),
        QStringLiteral("• **Lier** : Connecte un autre ordinateur à un dossier NAS déjà existant."),
    };
}

bool SettingsSectionHeaderWithHelp::aideVisible() const
{
    // Both tests count: a closed popover is hidden at once but deleted later, so the pointer can
    // still be set for a while.
    return m_popover && m_popover->isVisible();
}

void SettingsSectionHeaderWithHelp::basculerAide()
{
    if (aideVisible()) {
        m_popover->close();
        return;
    }
    // A popover already closed may still await its deferred deletion; it goes now, before the
    // pointer takes the new one. Deleting null does nothing.
    delete m_popover;
    m_popover = new QFrame(this, Qt::Popup);
    m_popover->setObjectName(QStringLiteral("popover-aide-stockage"));
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    // The click that closes the popover on its button is not replayed to the
    // button, which would open it again at once.
    m_popover->setAttribute(Qt::WA_NoMouseReplay);
    m_popover->setFrameShape(QFrame::StyledPanel);
    m_popover->setFixedWidth(380);
    colors::peindreFond(*m_popover, Qt::white);

    // Fetched before the layout named textesAide is declared below, which hides the method from
    // there on.
    const QStringList textes = textesAide();
    auto* colonne = new QVBoxLayout(m_popover);
    colonne->setContentsMargins(16, 16, 16, 16);
    colonne->setSpacing(12);
    auto* entete = new QHBoxLayout();
    auto* icone = new QLabel(m_popover);
    icone->setPixmap(
        symbols::image(QStringLiteral("externaldrive"), 15, settingssection::corail(), devicePixelRatioF()));
    entete->addWidget(icone);
    entete->addWidget(textstyle::label(textes.at(0), 14, QFont::Bold, textstyle::primaire(), m_popover), 1);
    colonne->addLayout(entete);
    colonne->addWidget(settingssection::separateur(m_popover));
    auto* textesAide = new QVBoxLayout();
    textesAide->setSpacing(8);
    textesAide->addWidget(settingssection::texteGris(textes.at(1), 12, m_popover));
    textesAide->addWidget(ligneAccentuee(textes.at(2), textstyle::primaire(), m_popover));
    textesAide->addWidget(ligneAccentuee(textes.at(3), textstyle::primaire(), m_popover));
    colonne->addLayout(textesAide);

    // The height must be settled before the move, which centres on it: with the button's middle at
    // y 500 and a popover 200 high, the top goes to 400. The left edge is 6 pixels past the
    // button.
    m_popover->adjustSize();
    const QPoint ancre = m_aide->mapToGlobal(QPoint(m_aide->width() + 6, m_aide->height() / 2));
    m_popover->move(ancre.x(), ancre.y() - m_popover->height() / 2);
    m_popover->show();
}
