#pragma once

#include <QPainterPath>
#include <QStyledItemDelegate>

class Client;
class ClientsListModel;

// Draws the rows of the directory list (ClientsListModel): the section
// headers, and one line per guest with its avatar, name, contacts, stays badge
// and its edit and delete buttons, highlighted under the pointer. A click on a
// button or a double click on the row asks for the action; the page acts.
class ClientRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kHauteurLigne = 40;

    // The two buttons of a guest row, from the row's rectangle.
    static QRect rectEditer(const QRect& ligne);
    static QRect rectSupprimer(const QRect& ligne);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The rounded card the list lies on, in the coordinates of the view's
    // viewport: row backgrounds stay inside its corners.
    static QPainterPath formeCarte(const QWidget* vue);

Q_SIGNALS:
    void editer(Client* client);
    void supprimer(Client* client);

private:
    void peindreClient(QPainter& painter, const QStyleOptionViewItem& option, const Client& client) const;
};
