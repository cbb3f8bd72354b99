#pragma once

#include <QRectF>
#include <QStyledItemDelegate>

struct FactureSaisonniere;

// Draws each row of the invoices list (FacturesListModel): number, guest and
// period; the accommodation and status badges; the amount; the "PDF",
// "HTML" and "Mail" buttons, the edit and delete buttons; tinted in coral
// while the pointer is over it, a divider below. A click on a button, or a
// double click elsewhere on the row, asks for its action by the row's index;
// the page acts, the row never writes anything itself.
class FactureLigneDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where each part of a row lies, from the row's rectangle.
    struct Disposition
    {
        QRectF identite;
        QRectF gite;   // the 130-point slot of the accommodation badge
        QRectF statut; // the 90-point slot of the status badge
        QRectF montant;
        QRectF pdf;
        QRectF html;
        QRectF mail;
        QRectF separateur;
        QRectF editer;
        QRectF supprimer;
    };
    static Disposition disposer(const QRectF& ligne);
    // The row's height, its divider and the space below it included.
    static int hauteurLigne();

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

Q_SIGNALS:
    void pdf(int ligne);
    void html(int ligne);
    void mail(int ligne);
    void editer(int ligne);
    void supprimer(int ligne);
    void ouvrir(int ligne);
};

// The row of the invoices list, as the page builds it for each invoice.
using FactureLigneView = FactureLigneDelegate;
