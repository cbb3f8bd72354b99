#pragma once

class QListView;

// The lists of the pages whose delegate draws every row, cards included: no
// frame, no background, no selection nor focus, scrolled by the pixel with
// the thin scroll bar, and the pointer followed for the rows' hover.
namespace listevirtuelle {

void configurer(QListView& liste);

} // namespace listevirtuelle
