#include "ui/Prechauffage.h"

#include <QApplication>
#include <QLayout>
#include <QTimer>
#include <QWidget>

#include <utility>

Prechauffage::Prechauffage(std::vector<Fenetre> fenetres, QObject* parent)
    : QObject(parent), m_fenetres(std::move(fenetres)), m_minuterie(new QTimer(this))
{
    m_minuterie->setSingleShot(true);
    connect(m_minuterie, &QTimer::timeout, this, &Prechauffage::etape);
}

Prechauffage::~Prechauffage() = default;

void Prechauffage::demarrer(int delaiMs)
{
    if (std::exchange(m_demarre, true))
        return;
    suivante(delaiMs);
}

void Prechauffage::suivante(int delaiMs)
{
    m_minuterie->start(delaiMs);
}

void Prechauffage::abandonner()
{
    m_vue.reset();
    m_etape = 0;
}

void Prechauffage::recommencer()
{
    if (!m_demarre || m_termine || !m_vue)
        return;
    abandonner();
    suivante(kAttenteOccupeMs);
}

void Prechauffage::etape()
{
    if (m_termine)
        return;
    // The owner is busy with a dialog or a menu: what is drawn here would
    // only delay it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        abandonner();
        suivante(kAttenteOccupeMs);
        return;
    }
    if (m_index >= m_fenetres.size()) {
        m_termine = true;
        m_image = QImage();
        Q_EMIT fini();
        return;
    }
    // The steps: made, filled (when the window has something to fill), laid
    // out, drawn band after band, dropped.
    if (m_etape == 0) {
        m_vue = m_fenetres[m_index].fabrique();
        if (!m_vue) {
            ++m_index;
            suivante();
            return;
        }
        if (!m_fenetres[m_index].chargement)
            ++m_etape;
    } else if (m_etape == 1) {
        m_fenetres[m_index].chargement(*m_vue);
    } else if (m_etape == 2) {
        m_vue->ensurePolished();
        if (QLayout* disposition = m_vue->layout())
            disposition->activate();
    } else if (m_etape < 3 + kBandes) {
        // The image as the window's own frame would be, a band high.
        const int bande = m_etape - 3;
        const int hauteur = (m_vue->height() + kBandes - 1) / kBandes;
        const qreal ratio = qApp->devicePixelRatio();
        const QSize taille = QSize(m_vue->width(), hauteur) * ratio;
        if (m_image.size() != taille) {
            m_image = QImage(taille, QImage::Format_ARGB32_Premultiplied);
            m_image.setDevicePixelRatio(ratio);
        }
        m_vue->render(&m_image, QPoint(), QRegion(0, bande * hauteur, m_vue->width(), hauteur));
    } else {
        m_vue.reset();
        m_etape = 0;
        ++m_index;
        suivante();
        return;
    }
    ++m_etape;
    suivante();
}
