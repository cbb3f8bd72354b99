/*
 * Maps each sidebar entry to a function that builds its page, building nothing itself: the caller
 * runs the returned factory with an EnvironnementPage once the page is needed. The lambdas capture
 * nothing, so whatever a page works with comes from that environment. The settings and help
 * entries go through the two functions that also supply the separate windows, which keeps both
 * places on the same view class. No parent is passed to the new widgets, so whoever runs a factory
 * has to give the page a parent or delete it.
 */
#include "app/Pages.h"

#include "accommodations/HébergementsView.h"
#include "app/HelpView.h"
#include "documents/DocumentsView.h"
#include "invoices/FacturesView.h"
#include "reports/TaxeSejourView.h"
#include "reports/dashboard/DashboardView.h"
#include "reports/revenue/RevenusView.h"
#include "settings/SettingsView.h"
#include "stays/ClientsView.h"
#include "stays/ReservationsView.h"

// Each page's own issue replaces its "return {};" with its factory, e.g.
//     case SidebarItem::factures:
//         return [](const EnvironnementPage& e) { return new FacturesView(e.context, e.giteSelection); };

namespace pages {

FabriquePage fabriquePage(SidebarItem item)
{
    // Without a default label, a compiler that warns about enum switches can point out an entry of
    // SidebarItem that has no case here.
    switch (item) {
    case SidebarItem::dashboard:
        return [](const EnvironnementPage& e) { return new DashboardView(e.context, e.giteSelection); };

    case SidebarItem::reservations:
        return [](const EnvironnementPage& e) { return new ReservationsView(e.context, e.giteSelection); };

    case SidebarItem::clients:
        return [](const EnvironnementPage& e) { return new ClientsView(e.context, e.giteSelection); };

    case SidebarItem::hebergements:
        return [](const EnvironnementPage& e) { return new HébergementsView(e.context, e.giteSelection, e.defaults); };

    case SidebarItem::revenus:
        return [](const EnvironnementPage& e) { return new RevenusView(e.context, e.giteSelection); };

    case SidebarItem::taxeSejour:
        return [](const EnvironnementPage& e) { return new TaxeSejourView(e.context, e.giteSelection); };

    case SidebarItem::factures:
        return [](const EnvironnementPage& e) { return new FacturesView(e.context, e.giteSelection, e.defaults); };

    case SidebarItem::documents:
        return [](const EnvironnementPage& e) { return new DocumentsView(e.context, e.giteSelection); };

    case SidebarItem::settings:
        return fabriqueContenuParametres();

    case SidebarItem::help:
        return fabriqueContenuAide();
    }
    // Reached only by a value that matches none of the cases above.
    return {};
}

FabriquePage fabriqueContenuParametres()
{
    return [](const EnvironnementPage& e) { return new SettingsView(e.context, e.giteSelection, e.defaults); };
}

FabriquePage fabriqueContenuAide()
{
    return [](const EnvironnementPage& e) { return new HelpView(e.context, e.giteSelection); };
}

} // namespace pages
