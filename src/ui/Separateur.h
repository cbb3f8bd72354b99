#pragma once

class QWidget;

// The thin horizontal line between the rows of a card.
namespace separateur {

QWidget* creer(QWidget* parent);

} // namespace separateur
