#pragma once

// A page of the main window that is built once and kept while other pages
// are shown: hidden, it keeps its widgets and models; chosen again, it
// starts over as a page just built would (scroll position, choices made on
// the page, fields being typed), from what it kept, bringing up to date only
// what changed while it was hidden.
class PageConservee
{
public:
    virtual ~PageConservee() = default;

    // Called while the page is still hidden, right before it is shown again.
    virtual void nouvelleVisite() = 0;

protected:
    PageConservee() = default;
    PageConservee(const PageConservee&) = default;
    PageConservee& operator=(const PageConservee&) = default;
};
