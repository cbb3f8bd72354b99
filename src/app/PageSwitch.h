#pragma once

#include "app/EnvironnementPage.h"
#include "app/Navigation.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// The right-hand column's page: built anew from its factory (Pages.h) each
// time the selection changes.
class PageSwitch : public QWidget
{
    Q_OBJECT
public:
    PageSwitch(const EnvironnementPage& environnement, QWidget* parent = nullptr);

    void afficher(std::optional<SidebarItem> item);
    std::optional<SidebarItem> item() const { return m_item; }
    QWidget* page() const { return m_page; }

private:
    EnvironnementPage m_environnement;
    std::optional<SidebarItem> m_item;
    QPointer<QWidget> m_page;
};
