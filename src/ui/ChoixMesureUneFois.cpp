#include "ui/ChoixMesureUneFois.h"

#include <QCryptographicHash>
#include <QEvent>
#include <QHash>
#include <QStyle>

ChoixMesureUneFois::ChoixMesureUneFois(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ChoixMesureUneFois::entreesChangees()
{
    m_mesures.reset();
    updateGeometry();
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
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        entreesChangees();
}

const std::pair<QSize, QSize>& ChoixMesureUneFois::mesures() const
{
    if (m_mesures)
        return *m_mesures;
    // What the box's size depends on: its entries, its font and its style.
    QCryptographicHash empreinte(QCryptographicHash::Sha1);
    const QString police = font().key();
    empreinte.addData(QByteArrayView(reinterpret_cast<const char*>(police.constData()), police.size() * 2));
    const QString nomStyle = style() ? style()->name() : QString();
    empreinte.addData(QByteArrayView(reinterpret_cast<const char*>(nomStyle.constData()), nomStyle.size() * 2));
    for (int i = 0; i < count(); ++i) {
        const QString texte = itemText(i);
        empreinte.addData(QByteArrayView(reinterpret_cast<const char*>(texte.constData()), texte.size() * 2));
        empreinte.addData(QByteArrayView("\0", 1));
    }
    const QByteArray cle = empreinte.result();
    static QHash<QByteArray, std::pair<QSize, QSize>> connues;
    if (const auto trouvee = connues.constFind(cle); trouvee != connues.cend()) {
        m_mesures = *trouvee;
        return *m_mesures;
    }
    // Without a minimum contents length, Qt's minimum is its size measured
    // the same way (and its own copy of it is kept from the first time it
    // was asked, the entries of that time).
    const QSize taille = QComboBox::sizeHint();
    m_mesures = std::pair(taille, minimumContentsLength() == 0 ? taille : QComboBox::minimumSizeHint());
    // A few lists at a time in practice; the table never grows without end.
    if (connues.size() >= 64)
        connues.clear();
    connues.insert(cle, *m_mesures);
    return *m_mesures;
}
