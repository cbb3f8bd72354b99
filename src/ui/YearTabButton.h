#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>

#include <functional>
#include <optional>

class QBoxLayout;

class QVariantAnimation;

// One tab of a strip of years ("Toutes", "2026", "2025"…): the label centred
// in all the width it is given, 8 points above and below; a rounded fill of
// the accent when selected, of the accent at 8 % under the pointer (fading in
// and out over 0.12 s), nothing otherwise. A click anywhere in the rounded
// shape emits clicked(); the page decides what is selected.
//     auto* tab = new YearTabButton(QStringLiteral("2026"), annee == 2026, coral, this);
//     connect(tab, &QAbstractButton::clicked, …);
class YearTabButton : public QAbstractButton
{
    Q_OBJECT
public:
    YearTabButton(const QString& label, bool isSelected, const QColor& coralColor, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }
    // 0 without hover tint, 1 with it (animated).
    double hoverProgress() const { return m_progress; }

    // The fill behind the label as drawn now.
    QColor fill() const;
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void setHovered(bool hovered);

    bool m_selected = false;
    bool m_hovered = false;
    double m_progress = 0;
    QColor m_coral;
    QVariantAnimation* m_animation = nullptr;
};

// The strip of year tabs of a page: "Toutes", then one tab per year. The tabs
// are made again only when the years change, and the chosen one is marked.
class OngletsAnnees
{
public:
    // The tabs go into `rangee`, before its last `elementsApres` items, as
    // children of `parent`; a click calls `choisir` with its year (none for
    // "Toutes").
    void actualiser(QBoxLayout* rangee, QWidget* parent, const QColor& corail, const QList<int>& annees,
                    std::optional<int> choisie, const std::function<void(std::optional<int>)>& choisir,
                    int elementsApres = 0);

    const QList<YearTabButton*>& onglets() const { return m_onglets; }

private:
    QList<YearTabButton*> m_onglets;
    QList<int> m_annees;
};
