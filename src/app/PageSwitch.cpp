/*
 * Shows one page at a time, built when it is asked for. Pages that implement PageConservee stay in
 * m_conservees, hidden between visits, and are told of each new visit; the others are destroyed
 * when left. m_page is the page on screen, and both the event filter and the clean-up compare
 * against it.
 */
#include "app/PageSwitch.h"

#include "app/PagePlaceholder.h"
#include "app/Pages.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/PageConservee.h"
#include "ui/TextStyle.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

PageSwitch::PageSwitch(const EnvironnementPage& environnement, QWidget* parent)
    : QWidget(parent), m_environnement(environnement)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// Uses the entry's factory if it has one, else a placeholder; no item gives a prompt. The result
// has no parent until afficher adds it to the layout.
QWidget* PageSwitch::construire(std::optional<SidebarItem> item)
{
    QWidget* nouvelle = nullptr;
    if (!item) {
        auto* texte = new QLabel(QStringLiteral("Sélectionnez une section"));
        texte->setTextFormat(Qt::PlainText);
        texte->setAlignment(Qt::AlignCenter);
        texte->setFont(fonts::systeme(13));
        textstyle::colorer(texte, textstyle::secondaire());
        nouvelle = texte;
    } else if (const FabriquePage fabrique = pages::fabriquePage(*item)) {
        nouvelle = fabrique(m_environnement);
    } else {
        nouvelle = new PagePlaceholder(navigation::entree(*item).title);
    }
    nouvelle->setObjectName(QStringLiteral("page-") +
                            (item ? navigation::identifiant(*item) : QStringLiteral("aucune")));
    if (item && dynamic_cast<PageConservee*>(nouvelle)) {
        m_conservees[*item] = nouvelle;
        nouvelle->installEventFilter(this);
    }
    return nouvelle;
}

bool PageSwitch::eventFilter(QObject* objet, QEvent* event)
{
    // Hidden kept pages do not hear of modal windows opening or closing; only the page on screen
    // does.
    if ((event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) && objet != m_page)
        return true;
    return QWidget::eventFilter(objet, event);
}

// Asking for the current item again is not ignored: a kept page starts a new visit, any other is
// rebuilt.
void PageSwitch::afficher(std::optional<SidebarItem> item)
{
    m_item = item;
    QWidget* gardee = nullptr;
    if (item) {
        if (const auto it = m_conservees.find(*item); it != m_conservees.end())
            gardee = it->second;
    }
    if (m_page) {
        m_page->hide();
        // Later, not at once: the old page may be the one that asked for the change.
        if (!dynamic_cast<PageConservee*>(m_page.data()))
            m_page->deleteLater();
    }
    if (gardee)
        dynamic_cast<PageConservee*>(gardee)->nouvelleVisite();
    QWidget* nouvelle = gardee ? gardee : construire(item);
    m_page = nouvelle;
    // A kept page stays in the layout while hidden, so it is added only once.
    if (layout()->indexOf(nouvelle) < 0)
        layout()->addWidget(nouvelle);
    nouvelle->show();
}

// The page on screen survives and remains kept; the others are built anew at their next visit.
void PageSwitch::oublierPagesConservees()
{
    for (const auto& [item, page] : m_conservees) {
        if (page && page != m_page)
            page->deleteLater();
    }
    std::erase_if(m_conservees, [this](const auto& entree) { return entree.second != m_page; });
}
