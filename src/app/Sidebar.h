#pragma once

#include "app/Navigation.h"

#include <QHash>
#include <QWidget>

#include <optional>

class DarkSidebarNavItem;
class ExportButtonWithHover;
class SelecteurHebergement;

// The dark column on the left of the main window: the logo, the
// accommodation selector, the four groups of entries and, at its foot, the
// arrivals export button. 235 points wide.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLargeur = 235;

    // Takes the selector, built by the main view.
    explicit Sidebar(SelecteurHebergement* selecteur, QWidget* parent = nullptr);

    void setSelection(std::optional<SidebarItem> item);
    DarkSidebarNavItem* entree(SidebarItem item) const { return m_entrees.value(item); }
    ExportButtonWithHover* boutonExport() const { return m_export; }

Q_SIGNALS:
    void entreeChoisie(SidebarItem item);
    void exportDemande();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHash<SidebarItem, DarkSidebarNavItem*> m_entrees;
    ExportButtonWithHover* m_export = nullptr;
};
