#pragma once

#include "documents/Attributions.h"

#include <QStyledItemDelegate>

// Draws the rows of the documents list (DocumentsListModel): per document its
// type symbol, name, creation date, extension badge, accommodation menu and
// its open and delete buttons, highlighted under the pointer; and the band of
// the documents without accommodation. Clicks are handed to the page.
class DocumentRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The accommodations the rows' menus offer (hébergementsAttribuables).
    void setHebergements(QList<attributions::GiteDocument> gites) { m_gites = std::move(gites); }
    const QList<attributions::GiteDocument>& hebergements() const { return m_gites; }

    static int hauteurLigne();
    static QRect rectSupprimer(const QRect& ligne);
    static QRect rectOuvrir(const QRect& ligne);
    // Empty when the rows have no menu.
    QRect rectMenu(const QRect& ligne) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    void ouvrir(const QString& chemin);
    void supprimer(const QString& chemin);
    // The menu's rectangle, in the viewport's coordinates.
    void menuDemande(int ligne, const QRect& rect);

private:
    QList<attributions::GiteDocument> m_gites;
};
