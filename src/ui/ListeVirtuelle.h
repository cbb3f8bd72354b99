#pragma once

class QListView;

// The lists of the pages whose delegate draws every row, cards included: no
// frame, no background, no selection nor focus, scrolled by the pixel with
// the thin scroll bar, and the pointer followed for the rows' hover. A
// window that becomes active or inactive leaves them as they are: Qt repaints
// every visible row of a list at each activation change (for the colours of
// a selection these lists never show), so each dialog's opening and closing
// would redraw the page behind it; with a palette whose active and inactive
// colours differ, they are repainted as Qt does.
namespace listevirtuelle {

void configurer(QListView& liste);

} // namespace listevirtuelle
