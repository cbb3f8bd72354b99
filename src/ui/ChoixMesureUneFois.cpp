#include "ui/ChoixMesureUneFois.h"

#include "platform/TrancheTravail.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The width of each text measured in a font, by the font's key: a few fonts
// in practice, and never a table without end.
QHash<QString, int>& largeursConnues(const QString& police)
{
    static QHash<QString, QHash<QString, int>> parPolice;
    auto it = parPolice.find(police);
    if (it == parPolice.end()) {
        if (parPolice.size() >= 8)
            parPolice.clear();
        it = parPolice.insert(police, {});
    } else if (it->size() > 500000) {
        it->clear();
    }
    return *it;
}

// A text's width as the combo box measures its entries.
int largeur(QHash<QString, int>& connues, const QFontMetrics& fm, const QString& texte)
{
    auto it = connues.constFind(texte);
    if (it == connues.cend())
        it = connues.insert(texte, fm.boundingRect(texte).width());
    return *it;
}

// The text the box's list shows for an entry: none for a divider.
const QString& texteMontre(const EntreeChoix& e)
{
    static const QString aucun;
    return e.separateur ? aucun : e.texte;
}

} // namespace

EntreesMesurees::EntreesMesurees(QList<EntreeChoix> entrees) : m_entrees(std::move(entrees)) {}

int EntreesMesurees::largeurTexte(const QFont& police) const
{
    const QString cle = police.key();
    if (m_largeur && m_largeur->first == cle)
        return m_largeur->second;
    QHash<QString, int>& connues = largeursConnues(cle);
    const QFontMetrics fm(police);
    int plusLarge = 0;
    for (const EntreeChoix& e : m_entrees)
        plusLarge = std::max(plusLarge, largeur(connues, fm, texteMontre(e)));
    m_largeur = std::pair(cle, plusLarge);
    return plusLarge;
}

bool EntreesMesurees::estMesuree(const QFont& police) const
{
    return m_largeur && m_largeur->first == police.key();
}

void EntreesMesurees::mesurerEnAvance(const std::shared_ptr<const EntreesMesurees>& entrees, const QFont& police)
{
    if (!entrees || entrees->estMesuree(police) || entrees->m_mesureEnAvance)
        return;
    struct Avance
    {
        std::weak_ptr<const EntreesMesurees> entrees;
        QString cle;
        QFont police;
        qsizetype suivante = 0;
        int plusLarge = 0;
    };
    const auto tranche = [](const auto& soi, std::shared_ptr<Avance> avance) -> void {
        const std::shared_ptr<const EntreesMesurees> e = avance->entrees.lock();
        if (!e)
            return;
        if (e->estMesuree(avance->police)) {
            e->m_mesureEnAvance = false;
            return;
        }
        QHash<QString, int>& connues = largeursConnues(avance->cle);
        const QFontMetrics fm(avance->police);
        QElapsedTimer temps;
        temps.start();
        const QList<EntreeChoix>& liste = e->m_entrees;
        while (avance->suivante < liste.size() && temps.elapsed() < tranchetravail::kBudgetMs) {
            avance->plusLarge = std::max(avance->plusLarge, largeur(connues, fm, texteMontre(liste[avance->suivante])));
            ++avance->suivante;
        }
        if (avance->suivante < liste.size()) {
            QTimer::singleShot(0, [soi, avance] { soi(soi, avance); });
            return;
        }
        e->m_largeur = std::pair(avance->cle, avance->plusLarge);
        e->m_mesureEnAvance = false;
    };
    entrees->m_mesureEnAvance = true;
    auto avance = std::make_shared<Avance>(Avance{entrees, police.key(), police});
    QTimer::singleShot(0, [tranche, avance] { tranche(tranche, avance); });
}

// No size policy of the combo box's own: it would make the list at once, to
// adjust a size this box computes itself (as Qt does for AdjustToContents).
ChoixMesureUneFois::ChoixMesureUneFois(QWidget* parent) : QComboBox(parent) {}

void ChoixMesureUneFois::entreesChangees()
{
    m_mesures.reset();
    updateGeometry();
}

void ChoixMesureUneFois::definirEntrees(std::shared_ptr<const EntreesMesurees> entrees)
{
    if (m_modele && model() == m_modele && entrees == m_partagees)
        return;
    const QSignalBlocker bloque(this);
    m_partagees = std::move(entrees);
    if (!m_modele || model() != m_modele) {
        m_modele = new ModeleEntrees(this);
        setModel(m_modele);
    }
    m_modele->remplacer(m_partagees ? m_partagees->entrees() : QList<EntreeChoix>());
    entreesChangees();
}

QSize ChoixMesureUneFois::sizeHint() const
{
    return mesures().first;
}

QSize ChoixMesureUneFois::minimumSizeHint() const
{
    return mesures().second;
}

void ChoixMesureUneFois::changeEvent(QEvent* event)
{
    // The combo box would make its list only to give it the font.
    if (event->type() == QEvent::FontChange && !entreeschoix::listeFaite(*this))
        QWidget::changeEvent(event);
    else
        QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        entreesChangees();
}

const std::pair<QSize, QSize>& ChoixMesureUneFois::mesures() const
{
    if (m_mesures)
        return *m_mesures;
    // Qt's own measure where it would count more than the texts.
    const auto selonQt = [this]() -> const std::pair<QSize, QSize>& {
        m_mesures = std::pair(QComboBox::sizeHint(), QComboBox::minimumSizeHint());
        return *m_mesures;
    };
    if ((sizeAdjustPolicy() != QComboBox::AdjustToContents &&
         sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow) ||
        minimumContentsLength() > 0)
        return selonQt();
    // What the combo box computes for its entries, each text's width taken
    // from what was measured before: the widest text, or seven "x" without
    // entries, then the style's frame and arrow around it.
    const QFontMetrics fm = fontMetrics();
    int texte = 0;
    if (count() == 0) {
        texte = 7 * fm.horizontalAdvance(QLatin1Char('x'));
    } else if (m_partagees && model() == m_modele) {
        texte = m_partagees->largeurTexte(font());
    } else {
        QHash<QString, int>& connues = largeursConnues(font().key());
        for (int i = 0; i < count(); ++i) {
            if (!itemIcon(i).isNull())
                return selonQt();
            texte = std::max(texte, largeur(connues, fm, itemText(i)));
        }
    }
    if (!placeholderText().isEmpty())
        texte = std::max(texte, fm.boundingRect(placeholderText()).width());
    QSize taille(texte, std::max(int(std::ceil(QFontMetricsF(fm).height())), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    taille = style()->sizeFromContents(QStyle::CT_ComboBox, &option, taille, this);
    // Without a minimum contents length, Qt's minimum is its size measured
    // the same way.
    m_mesures = std::pair(taille, taille);
    return *m_mesures;
}
