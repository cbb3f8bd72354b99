#pragma once

#include "ui/YearTabButton.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class QToolButton;

// The year tabs of a report page ("Toutes", then the years, most recent
// first) in a strip that never asks for more width than the page gives it,
// however many years there are: the tabs that do not fit scroll, with an
// arrow at each end while there is more to see; the chosen tab is brought
// into view, and so is a tab reached with the keyboard.
//     auto* bandeau = new BandeauAnnees(corail, barre);
//     bandeau->actualiser(annees, choisie, [this](std::optional<int> a) { … });
class BandeauAnnees : public QWidget
{
    Q_OBJECT
public:
    explicit BandeauAnnees(const QColor& corail, QWidget* parent = nullptr);

    // The tabs are made again only when the years change; a click calls
    // `choisir` with its year (none for "Toutes").
    void actualiser(const QList<int>& annees, std::optional<int> choisie,
                    const std::function<void(std::optional<int>)>& choisir);

    const QList<YearTabButton*>& onglets() const { return m_onglets.onglets(); }
    // Towards "Toutes" and the recent years, towards the older ones.
    QToolButton* flecheRecentes() const { return m_recentes; }
    QToolButton* flecheAnciennes() const { return m_anciennes; }
    // Whether the whole tab is in view.
    bool ongletEnVue(const YearTabButton* onglet) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void defiler(int sens);
    void disposer();
    void montrerChoisi();

    QColor m_corail;
    QToolButton* m_recentes = nullptr;
    QToolButton* m_anciennes = nullptr;
    QScrollArea* m_vue = nullptr;
    QWidget* m_interieur = nullptr;
    QHBoxLayout* m_rangee = nullptr;
    OngletsAnnees m_onglets;
};
