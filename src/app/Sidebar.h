#pragma once

#include "app/Navigation.h"

#include <QHash>
#include <QWidget>

#include <optional>

class DarkSidebarNavItem;
class ExportButtonWithHover;
class QLabel;
class QBoxLayout;
class QScrollArea;
class SelecteurHebergement;

// The dark column on the left of the main window: the logo, the
// accommodation selector, the four groups of entries and, at its foot, the
// arrivals export button. 235 points wide. Every entry stays in sight above
// the footer: in a window lower than the column as drawn, its vertical
// spacings tighten, down to the tightest that keeps it readable, which sets
// the column's minimum height.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLargeur = 235;

    // The column's vertical spacings: around the logo, under the selector,
    // between the groups, between a group's entries, under a group's title,
    // above and below each entry's title, under the footer button.
    struct Espacements
    {
        int logoHaut;
        int logoBas;
        int selecteurBas;
        int entreGroupes;
        int entreEntrees;
        int sousTitre;
        int entree;
        int piedBas;

        bool operator==(const Espacements&) const = default;
    };
    static constexpr Espacements kDessines{36, 16, 16, 18, 4, 4, 10, 16};
    static constexpr Espacements kSerres{20, 10, 10, 10, 2, 2, 7, 10};

    // Takes the selector, built by the main view.
    explicit Sidebar(SelecteurHebergement* selecteur, QWidget* parent = nullptr);

    void setSelection(std::optional<SidebarItem> item);
    DarkSidebarNavItem* entree(SidebarItem item) const { return m_entrees.value(item); }
    ExportButtonWithHover* boutonExport() const { return m_export; }
    const Espacements& espacements() const { return m_espacements; }

Q_SIGNALS:
    void entreeChoisie(SidebarItem item);
    void exportDemande();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The spacings for the height given, the minimum height kept in step.
    void ajusterEspacements();
    void appliquer(const Espacements& e);

    QHash<SidebarItem, DarkSidebarNavItem*> m_entrees;
    ExportButtonWithHover* m_export = nullptr;
    Espacements m_espacements = kDessines;
    QWidget* m_logo = nullptr;
    QWidget* m_boiteSelecteur = nullptr;
    QWidget* m_groupes = nullptr;
    QWidget* m_pied = nullptr;
    QScrollArea* m_defilement = nullptr;
    QList<QBoxLayout*> m_blocs;
    QList<QLabel*> m_titres;
    bool m_ajustement = false;
};
