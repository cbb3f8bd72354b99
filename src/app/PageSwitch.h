#pragma once

#include "app/EnvironnementPage.h"
#include "app/Navigation.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>

// The right-hand column's page, built from its factory (Pages.h) the first
// time its entry is chosen. A page that can start over (PageConservee) is
// kept, hidden, while another page is shown, and shown again when its entry
// is chosen again; any other page is built anew at each choice and let go
// when another one is chosen.
class PageSwitch : public QWidget
{
    Q_OBJECT
public:
    PageSwitch(const EnvironnementPage& environnement, QWidget* parent = nullptr);

    void afficher(std::optional<SidebarItem> item);
    std::optional<SidebarItem> item() const { return m_item; }
    QWidget* page() const { return m_page; }

    // Lets go of the pages kept hidden: each is built anew when next chosen.
    void oublierPagesConservees();

protected:
    // A page kept hidden is not told that a dialog blocks the window, nor
    // that it no longer does: Qt hands those to every widget of the window,
    // and the kept pages would make each dialog's opening and closing cost
    // their widgets.
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    QWidget* construire(std::optional<SidebarItem> item);

    EnvironnementPage m_environnement;
    std::optional<SidebarItem> m_item;
    QPointer<QWidget> m_page;
    std::map<SidebarItem, QPointer<QWidget>> m_conservees;
};
