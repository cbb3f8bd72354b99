#pragma once

#include "ui/EntreesChoix.h"

#include <QComboBox>
#include <QFont>

#include <memory>
#include <optional>
#include <utility>

// The entries of a picker kept from one opening of its form to the next (a
// directory of every guest), shared by each box that shows them, with the
// width of their widest text: each text is measured once per font, whatever
// list holds it, so that a list made again after one guest changed measures
// that guest's name alone.
//     auto entrees = std::make_shared<const EntreesMesurees>(liste);
//     EntreesMesurees::mesurerEnAvance(entrees, fonts::systeme(13));
class EntreesMesurees
{
public:
    EntreesMesurees() = default;
    explicit EntreesMesurees(QList<EntreeChoix> entrees);

    const QList<EntreeChoix>& entrees() const { return m_entrees; }
    // The widest text's width in that font as a combo box measures its
    // entries (QFontMetrics::boundingRect); 0 without entries.
    int largeurTexte(const QFont& police) const;

    // Measures the texts not yet measured in that font on the event loop,
    // one slice of the work budget per turn, so that the first box to show
    // them finds their widths; a list no one holds any more is left.
    static void mesurerEnAvance(const std::shared_ptr<const EntreesMesurees>& entrees, const QFont& police);
    // Whether every text is measured in that font (tests).
    bool estMesuree(const QFont& police) const;

private:
    QList<EntreeChoix> m_entrees;
    // The widest width, by font key.
    mutable std::optional<std::pair<QString, int>> m_largeur;
    mutable bool m_mesureEnAvance = false;
};

// A combo box as wide as its longest entry (as with
// QComboBox::AdjustToContents) that never asks Qt to measure its entries:
// the width of each text is kept per font for every box, and the widest of
// shared entries with them. Either its items are its own (call
// entreesChangees() after changing them) or it shows shared entries
// (definirEntrees), which its list reads where they are kept. Its list is
// made when it first opens.
class ChoixMesureUneFois : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoixMesureUneFois(QWidget* parent = nullptr);

    void entreesChangees();
    // Shows these entries, unless they are the ones shown already; keeps
    // none of the box's own items. Reports nothing; the current entry is
    // then none.
    void definirEntrees(std::shared_ptr<const EntreesMesurees> entrees);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    const std::pair<QSize, QSize>& mesures() const;

    ModeleEntrees* m_modele = nullptr;
    std::shared_ptr<const EntreesMesurees> m_partagees;
    mutable std::optional<std::pair<QSize, QSize>> m_mesures;
};
